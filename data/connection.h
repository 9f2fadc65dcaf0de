#pragma once
// The one connection to the database: the file, or a server. Statements reach the engine only
// through here (Dataset uses it); it picks the engine from the path, translates the Jet dialect
// for it, and guards multi-statement writes with transactions.

#include "engine.h"
#include "jet/translator.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zev {

class Dataset;

class Connection : public QObject {
    Q_OBJECT
public:
    using ClockFn = std::function<QDateTime()>;
    // Shows a database error: title "Hata", text = a Turkish line, the engine's message and the
    // statement (errorBoxText). Set by the program; the data layer never opens a window itself.
    using ErrorReporter = std::function<void(const QString& title, const QString& text)>;

    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    // The database file to open, or a server's address ("postgresql://host/db"). A file must
    // exist: the program never creates a database.
    void setDatabasePath(const QString& path) { m_path = path; }
    const QString& databasePath() const { return m_path; }
    // The server login's password (a server address as the path); never logged or shown.
    void setPassword(const QString& password) { m_password = password; }
    // For a second connection to the same data source (a reader in a thread of its own).
    const QString& password() const { return m_password; }
    // Opens the file for reading only (a second connection that reads off the user-interface
    // thread): every write through it fails. Set before open().
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    // Opens the database; throws DbError when it cannot be opened or is no database of this
    // program.
    void open();
    void close();
    bool isOpen() const { return m_engine && m_engine->isOpen(); }
    // How long a statement waits for a lock another workstation holds (milliseconds); the
    // engine's own default until set. Kept across close and open.
    void setBusyTimeout(int ms);

    void setClock(ClockFn clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }

    void setErrorReporter(ErrorReporter r) { m_reporter = std::move(r); }
    void reportError(const QString& title, const QString& text) const;

    // Translates (with a cache) a Jet statement for this connection's engine (the options'
    // dialect is the engine's).
    const jet::Translation& translate(const QString& jetSql, const jet::Options& options);
    // How many translations the cache holds (it is emptied when full).
    int cachedTranslations() const { return int(m_cache.size()); }

    // Runs engine SQL directly (schema work of the builder, pragmas). Throws DbError.
    void executeEngineSql(const QString& sql);
    // The first value of the first row engine SQL gives (a setting: "PRAGMA cache_size"); null
    // when it gives no row. Throws DbError.
    QVariant engineValue(const QString& sql);
    // The engine's message about the last failure.
    QString errorMessage() const;
    // True while a transaction is open in the engine.
    bool inTransaction() const;
    // The engine's SQL dialect (the one the path names while closed).
    engine::Dialect dialect() const;
    // How often the file was opened: a count taken while open tells whether it was reopened since.
    quint64 openings() const { return m_openings; }
    // Rows changed through this connection since it opened, and the engine's count of changes
    // committed by other connections (PRAGMA data_version); -1 when closed. Both unchanged: the
    // file holds what it held.
    qint64 totalChanges() const;
    qint64 dataVersion();

    // Prepared statements kept for reuse, by their engine text. takeStatement lends an idle
    // prepared copy (or prepares one; nullptr on an engine error, which errorMessage tells);
    // while lent it is nobody else's, so a statement still stepping is never handed out twice.
    // giveBack resets it and keeps it for the next use (one lent before a close goes). The
    // cache is emptied on close and after schema work through executeEngineSql; the engine
    // re-prepares a kept statement by itself when another connection changed the schema.
    std::unique_ptr<engine::Cursor> takeStatement(const QByteArray& engineSql);
    void giveBack(std::unique_ptr<engine::Cursor> statement);
    void clearStatementCache();
    int cachedStatements() const { return int(m_statements.size()); }
    qint64 lastInsertRowId() const;
    int changes() const;

    // Transactions nest (the outermost is BEGIN IMMEDIATE, inner ones are savepoints). The rows
    // datasets post inside one hold only when the outermost commits: on a rollback each dataset
    // undoes them and returns to editing the record it posted.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }
    // Before a next key of `table` is computed (MAX + 1) inside a transaction: every other
    // workstation computing one waits until this transaction ends, so two never take the same
    // number. Throws DbError outside a transaction.
    void lockForNewKey(const QString& table);

    // A dataset that wrote rows inside the open transaction; told how it ends.
    void enlist(Dataset* dataset);

signals:
    void aboutToClose();  // every dataset on the connection closes itself
    void opened();

private:
    void endTransactionLevel(int depth, bool committed);

    QString m_path;
    QString m_password;
    bool m_readOnly = false;
    int m_busyTimeoutMs = -1;  // the engine's own
    std::unique_ptr<engine::Engine> m_engine;
    ClockFn m_clock;
    ErrorReporter m_reporter;
    int m_depth = 0;
    quint64 m_openings = 0;
    QHash<QString, jet::Translation> m_cache;
    std::unordered_map<QByteArray, std::unique_ptr<engine::Cursor>> m_statements;  // idle, reset, by engine text
    QSet<const engine::Cursor*> m_lent;                // taken since this opening, not given back
    std::vector<QPointer<Dataset>> m_enlisted;
};

// Rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Connection& c) : m_c(c) { m_c.begin(); }
    ~Transaction() { if (!m_done) { try { m_c.rollback(); } catch (...) {} } }
    void commit() { m_c.commit(); m_done = true; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& m_c;
    bool m_done = false;
};

}  // namespace zev
