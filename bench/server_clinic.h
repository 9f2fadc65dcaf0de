#pragma once
// A benchmark's generated clinic on a database server: the clinic file copied, with the server
// copy of zev-makedb, into a database made fresh for the run.

#include <QString>

namespace zev::bench {

// `serverUrl` with its database replaced by `database` (the rest of the address kept).
QString withDatabase(const QString& serverUrl, const QString& database);

// Drops `database` on the server of `serverUrl` when it is there, creates it empty (UTF-8) and
// copies the clinic file `file` into it. The login's password comes from PGPASSWORD. Returns the
// new database's address; on a failure reports it naming `tool` and returns an empty string.
QString copyClinicToServer(const QString& file, const QString& serverUrl, const QString& database, const char* tool);

// Drops `database` on the server of `serverUrl`; false (and nothing reported) when it could not.
bool dropServerDatabase(const QString& serverUrl, const QString& database);

}  // namespace zev::bench
