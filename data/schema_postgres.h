#pragma once
// The schema on a PostgreSQL server: the same tables, types, lengths, checks, keys and indexes as
// the database file, and the functions the translated statements call there.

#include <QStringList>

namespace zev::schema {

// The statements that create a clinic database on an empty server database: the functions, the
// tables with their indexes, and the schema version.
QStringList postgresCreateStatements();

// The first schema version a server database was created at; an older one is not brought up.
constexpr int kOldestServerVersion = 3;
// The statements that bring a server database of `fromVersion` up to kSchemaVersion: the indexes
// added since (an index already there is kept), then the new version. Rows are not touched.
QStringList postgresUpgradeStatements(int fromVersion);

}  // namespace zev::schema
