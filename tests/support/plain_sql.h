#pragma once
// Plain SQL on a database file, outside the program: what tests seed and what is really stored.
// A server address runs it on the server database (server_sql.h).

#include <QString>
#include <QStringList>

namespace zev::test {

// Runs statements; returns the engine's error text, empty on success.
QString execSql(const QString& databasePath, const QString& sql);

// Rows of a query, fields joined with '|', NULL written as "<null>"; on an error one row
// "SQL error: <engine text>".
QStringList readRows(const QString& databasePath, const QString& sql);

}  // namespace zev::test
