#pragma once
// Plain SQL of the tests on a server database, outside the program: the statements the tests
// write for the file (names as the schema spells them, in any case), run on the test server with
// the names quoted as the server's tables have them, and rows read back in the file's text forms.

#include <QString>
#include <QStringList>

struct pg_conn;

namespace zev::test {

// The test server's address naming `database` (the maintenance database when empty).
QString serverUrl(const QString& database);

// Functions of the file's engine that the tests' own SQL calls (typeof, group_concat, hex), in a
// schema of their own that only the tests' plain SQL reads.
QStringList sqliteFunctionStatements();

// Runs statements without rewriting them; false with the server's message in *error.
bool serverCommand(const QString& url, const QString& sql, QString* error);

// Bare names of the schema's tables and columns quoted as the schema spells them.
QString serverSpelling(const QString& sql);

// The file's refusing triggers ("CREATE TRIGGER t BEFORE ... ON table [WHEN c] BEGIN SELECT
// RAISE(ABORT, 'text'); END", "DROP TRIGGER t") written as the server's trigger functions.
QString serverTriggers(const QString& sql);

// As execSql and readRows of plain_sql.h, on a server database.
QString serverExecSql(const QString& url, const QString& sql);
QStringList serverReadRows(const QString& url, const QString& sql);

// A second workstation's session on a server database, kept open (a transaction held across the
// program's statements). Statements are spelled as serverExecSql spells them.
class ServerSession {
public:
    explicit ServerSession(const QString& url);
    ~ServerSession();
    ServerSession(const ServerSession&) = delete;
    ServerSession& operator=(const ServerSession&) = delete;
    bool isValid() const { return m_conn != nullptr; }
    // The server's message, empty on success.
    QString exec(const QString& sql);

private:
    ::pg_conn* m_conn = nullptr;
};

}  // namespace zev::test
