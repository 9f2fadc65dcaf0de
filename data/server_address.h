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

// The address as it may be stored: a server address without the password written into it (in
// its user part, "user:secret@", and as "password=" options); anything else unchanged.
QString addressWithoutPassword(const QString& address);
// The password written into a server address, decoded as the server's client reads it (the last
// one written counts); empty when there is none.
QString passwordInAddress(const QString& address);

}  // namespace zev
