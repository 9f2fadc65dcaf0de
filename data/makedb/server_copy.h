#pragma once
// A clinic's database on a PostgreSQL server: a database file copied, table by table, into an
// empty server database, in one server transaction.

#include <QString>

class QTextStream;

namespace zev::makedb {

// Why a server address given on the command line cannot be used (not a "postgresql://" address,
// a password written into it, not readable); empty when it can. The password comes from libpq's
// own PGPASSWORD or password file, never from the command line.
QString serverAddressProblem(const QString& url);

// Copies every table of the schema from the database file `file` (opened read-only, left as it
// was) into the empty server database `url`: creates the schema, copies the rows as stored,
// moves every numbered key's sequence past the largest key and compares each table's row count
// with the file's. Writes "table: N rows" per table to `log`. Everything or nothing: on any
// failure the server transaction is rolled back and std::runtime_error names the table.
void copyToServer(const QString& file, const QString& url, QTextStream& log);

}  // namespace zev::makedb
