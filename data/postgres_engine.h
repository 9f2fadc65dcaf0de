#pragma once
// The database server engine: PostgreSQL through libpq. Statements are prepared on the server
// with their '?' marks renumbered as $1..$n; values travel as text (blobs as binary bytea).
// Inside a transaction every statement runs under a savepoint of its own, so that a failing one
// undoes only itself and the transaction stays usable, as on the file. Internal to the data layer.

#include "engine.h"
#include "postgres_text.h"

#include <memory>
#include <vector>

typedef struct pg_result PGresult;

namespace zev::engine {

struct PgSession;

// The advisory lock number of a table: the same on every workstation (FNV-1a, 64 bits, of the
// lower-cased name's UTF-8).
qint64 newKeyLockNumber(const QString& table);

class PostgresCursor : public Cursor {
public:
    PostgresCursor(std::shared_ptr<PgSession> session, QByteArray sql, QByteArray serverSql,
                   int parameterCount, QByteArray name, std::optional<PositionalInsert> positional);
    ~PostgresCursor() override;
    PostgresCursor(const PostgresCursor&) = delete;
    PostgresCursor& operator=(const PostgresCursor&) = delete;

    const QByteArray& sql() const override { return m_sql; }
    void bind(int position, const QVariant& value) override;
    StepResult step() override;
    int columnCount() const override;
    QByteArray columnName(int column) const override;
    bool origin(int column, QByteArray* table, QByteArray* name) const override;
    Cell cell(int column) const override;
    void reset() override;

private:
    struct Param {
        QByteArray bytes;
        bool null = true;
        bool binary = false;
        bool zeroInText = false;
    };

    bool ensurePrepared();
    PGresult* execute();
    void clearResult();

    std::shared_ptr<PgSession> m_session;
    QByteArray m_sql;        // as given, with '?' marks
    QByteArray m_serverSql;  // with $1..$n
    QByteArray m_name;       // the server's name of the prepared statement
    std::optional<PositionalInsert> m_positional;
    bool m_fitChecked = true;  // prepare() has just checked the positional values
    quint64 m_generation = 0;  // of the connection it was prepared on
    std::vector<Param> m_params;
    PGresult* m_result = nullptr;
    bool m_ran = false;
    int m_row = -1;
    int m_rows = 0;
    // Unescaped bytea cells of the current row, by column.
    mutable std::vector<QByteArray> m_blobs;
    mutable std::vector<bool> m_blobRead;
};

class PostgresEngine : public Engine {
public:
    PostgresEngine();
    ~PostgresEngine() override;
    PostgresEngine(const PostgresEngine&) = delete;
    PostgresEngine& operator=(const PostgresEngine&) = delete;

    Dialect dialect() const override { return Dialect::Postgres; }
    void open(const QString& target, const QString& password, bool readOnly) override;
    void close() override;
    bool isOpen() const override;

    std::unique_ptr<Cursor> prepare(const QByteArray& sql) override;
    void execute(const QString& sql) override;
    QString errorMessage() const override;

    int changes() const override;
    qint64 totalChanges() const override;
    qint64 dataVersion() override { return -1; }
    qint64 lastInsertId() override;
    bool inTransaction() const override;

    QString beginStatement() const override { return QStringLiteral("BEGIN"); }
    void lockForNewKey(const QString& table) override;

    int schemaVersion() override;
    void upgradeSchema() override;

    // The server's lock_timeout; 10 seconds, as on the file, until set.
    void setBusyTimeout(int ms) override;

private:
    bool versionTableExists();

    int m_busyTimeoutMs = 10000;
    std::shared_ptr<PgSession> m_session;
    QString m_shownTarget;  // the database's name, for messages
};

}  // namespace zev::engine
