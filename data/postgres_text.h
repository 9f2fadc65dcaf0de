#pragma once
// Statement texts as the server engine reads them: its quoted texts, quoted names and comments
// are passed over, so that a '?' or a keyword inside one is left alone. Internal to the data layer.

#include <QByteArray>
#include <optional>

namespace zev::engine {

// The statement text with its '?' marks (outside quoted texts, quoted names and comments)
// written as $1..$n; `count` is n.
QByteArray numberedParameters(const QByteArray& sql, int* count);

// True when one of the statements opens, ends or marks a transaction: those run as they are,
// never under a savepoint of their own.
bool controlsTransaction(const QByteArray& sql);

// An insert that names no columns, as the front end writes it (INSERT INTO "t" VALUES (...) with
// one row, or INSERT INTO "t" SELECT ...): the values bind to the table's columns by position.
struct PositionalInsert {
    QByteArray table;  // the name inside the quotes
    int values = 0;    // of the VALUES row; for a SELECT, its columns (once known)
    QByteArray query;  // the SELECT; empty for VALUES
};
std::optional<PositionalInsert> positionalInsert(const QByteArray& sql);

}  // namespace zev::engine
