#pragma once
// A database of its own on the throwaway test server (ZEV_TEST_PG_URL, ZEV_TEST_PG_PASSWORD),
// reached through libpq directly: created empty, dropped again when the object goes.

#include <QString>
#include <QStringList>
#include <QVariant>

struct pg_conn;

namespace zev::test {

class PgTestDb {
public:
    // Empty when the server can be used; otherwise the reason (for QSKIP).
    static QString unavailableReason();

    PgTestDb();  // creates a new empty database and connects to it
    ~PgTestDb();
    PgTestDb(const PgTestDb&) = delete;
    PgTestDb& operator=(const PgTestDb&) = delete;

    bool isValid() const { return m_conn != nullptr; }
    QString error() const { return m_error; }  // why the last statement or the set-up failed

    struct Result {
        QString error;  // empty on success
        QStringList columns;
        QList<QVariantList> rows;  // NULL -> invalid QVariant; numbers as qint64 / double
    };

    // Runs one statement whose parameters are written as '?' (numbered here in order; quoted
    // texts and names are skipped). QString -> text, integers, doubles; invalid -> NULL.
    Result run(const QString& sql, const QVariantList& params = {});
    // Prepares a statement (its '?' markers numbered) without running it: empty, or the server's
    // message.
    QString prepare(const QString& sql);
    // Runs statements without parameters; false (error() tells why) at the first failure.
    bool execute(const QStringList& statements);

    // '?' markers renumbered as $1, $2, ...
    static QString numbered(const QString& sql);

private:
    pg_conn* m_conn = nullptr;
    QString m_name;
    QString m_error;
};

}  // namespace zev::test
