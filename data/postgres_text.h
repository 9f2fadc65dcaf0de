#pragma once
// Statement texts as the server engine reads them: its quoted texts, quoted names and comments
// are passed over, so that a '?' or a keyword inside one is left alone. Internal to the data layer.

#include <QByteArray>

namespace zev::engine {

// The statement text with its '?' marks (outside quoted texts, quoted names and comments)
// written as $1..$n; `count` is n.
QByteArray numberedParameters(const QByteArray& sql, int* count);

// True when one of the statements opens, ends or marks a transaction: those run as they are,
// never under a savepoint of their own.
bool controlsTransaction(const QByteArray& sql);

}  // namespace zev::engine
