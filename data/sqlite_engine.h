#pragma once
// The embedded engine: one SQLite file, opened with the settings a shared folder needs (a busy
// timeout, a rollback journal, full sync), upgraded to this program's schema when it is older,
// with the functions and collations the translated SQL calls. Internal to the data layer.

#include "engine.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zev::engine {

class SqliteEngine final : public Engine {
public:
    SqliteEngine() = default;
    ~SqliteEngine() override;
    SqliteEngine(const SqliteEngine&) = delete;
    SqliteEngine& operator=(const SqliteEngine&) = delete;

    Dialect dialect() const override { return Dialect::Sqlite; }

    void open(const QString& target, const QString& password, bool readOnly) override;
    void close() override;
    bool isOpen() const override { return m_db != nullptr; }

    std::unique_ptr<Cursor> prepare(const QByteArray& sql) override;
    void execute(const QString& sql) override;
    QString errorMessage() const override;

    int changes() const override;
    qint64 totalChanges() const override;
    qint64 dataVersion() override;
    qint64 lastInsertId() override;
    bool inTransaction() const override;

    QString beginStatement() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    // BEGIN IMMEDIATE already holds the file's one write lock: nothing more to take.
    void lockForNewKey(const QString& table) override { (void)table; }

    int schemaVersion() override;
    void upgradeSchema() override;

    void setBusyTimeout(int ms) override;
    void setClock(std::function<QDateTime()> clock) override { m_clock = std::move(clock); }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_dataVersion = nullptr;  // PRAGMA data_version, kept prepared
    // The shared folder case: a second workstation waits for a lock instead of failing.
    int m_busyTimeoutMs = 10000;
    std::function<QDateTime()> m_clock;
};

}  // namespace zev::engine
