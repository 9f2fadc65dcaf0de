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

    bool isEmpty() const { return !m_set; }
    // The database file.
    const QString& dataSource() const { return m_dataSource; }
    // The pieces joined, for an engine that takes the whole string. Never shown or logged.
    QString assembled() const;

private:
    bool m_set = false;
    QString m_dataSource;
    QString m_password;
};

// Writes the string with its password masked.
QDebug operator<<(QDebug debug, const ConnectionString& cs);

}  // namespace zev
