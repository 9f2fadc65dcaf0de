#pragma once
// The connection string of the database: provider, database password, data source and the
// security switch, in this order and with no separators but their own. It holds the database
// password, so nothing in the program shows or logs it: the engine takes only the data source,
// and debug output leaves the password out.

#include <QString>

class QDebug;

namespace zev {

class ConnectionString {
public:
    // No connection string: connecting fails.
    ConnectionString() = default;
    // The string for a database file (an empty file name gives a string that cannot connect).
    static ConnectionString forFile(const QString& dataSource, const QString& databasePassword);
    // The string for a database server at `uri` (see serverUri); the password is the server
    // login's.
    static ConnectionString forServer(const QString& uri, const QString& databasePassword);

    // A share address that names a database server, as the address to connect to:
    // "postgresql://…" and "postgres://…" as typed, or "[kullanıcı@]sunucu:port/veritabanı"
    // (e.g. "10.0.0.5:5432/zev") written as such an address. Empty for anything else: a file path.
    static QString serverUri(const QString& shareAddress);
    // The address or path as it may be shown: a password written into a server address is masked.
    static QString shownAddress(const QString& address);

    bool isEmpty() const { return !m_set; }
    bool isServer() const { return m_server; }
    // The database file, or the server's address.
    const QString& dataSource() const { return m_dataSource; }
    // For the connection's login only; never shown or logged.
    const QString& databasePassword() const { return m_password; }
    // The pieces joined, for an engine that takes the whole string. Never shown or logged.
    QString assembled() const;

private:
    bool m_set = false;
    bool m_server = false;
    QString m_dataSource;
    QString m_password;
};

// Writes the string with its password masked.
QDebug operator<<(QDebug debug, const ConnectionString& cs);

}  // namespace zev
