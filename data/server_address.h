#pragma once
// How a database server's address may be written where a database file's path is asked for (the
// login's share address, zev-sql's --db), and how such an address is shown.

#include <QString>

namespace zev {

// The address to connect to when `typed` names a database server: "postgresql://…" and
// "postgres://…" as typed, or "[kullanıcı@]sunucu:port/veritabanı" (e.g. "10.0.0.5:5432/zev")
// written as such an address. Empty for anything else: a file path.
QString serverAddressUri(const QString& typed);

// The address or path as it may be shown: a password written into a server address is masked.
QString shownAddress(const QString& address);

}  // namespace zev
