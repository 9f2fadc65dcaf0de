#pragma once
// The schema on a PostgreSQL server: the same tables, types, lengths, checks, keys and indexes as
// the database file, and the functions the translated statements call there.

#include <QStringList>

namespace zev::schema {

// The statements that create a clinic database on an empty server database: the functions, the
// tables with their indexes, and the schema version.
QStringList postgresCreateStatements();

}  // namespace zev::schema
