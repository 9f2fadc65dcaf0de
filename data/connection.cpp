#include "connection.h"

#include "schema_upgrade.h"

#include "dataset.h"
#include "db_error.h"
#include "schema.h"
#include "sql_functions.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace zev {

namespace {

// The shared folder case: a second workstation waits for a lock instead of failing.
constexpr int kBusyTimeoutMs = 10000;
constexpr int kTranslationCacheSize = 512;
constexpr int kStatementCacheSize = 128;

// Transaction control and pragmas leave the schema as it is.
bool leavesSchema(const QString& sql)
{
    static const char* const kinds[] = {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE", "PRAGMA"};
    const QString t = sql.trimmed();
    for (const char* k : kinds)
        if (t.startsWith(QLatin1String(k), Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace

Connection::Connection(QObject* parent) : QObject(parent) {}

Connection::~Connection()
{
    close();
}

void Connection::open()
{
    if (m_db)
        return;
    if (m_path.isEmpty() || !QFileInfo(m_path).isFile())
        throw DbError(QStringLiteral("Could not find file '%1'.").arg(m_path));
    sqlite3* db = nullptr;
    // One thread uses the connection: the engine's own locking is not needed.
    const int flags = (m_readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(m_path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw DbError(msg);
    }
    m_db = db;
    try {
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
        // A double-quoted name that matches no column is an error, never a text.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        // A rollback journal (not WAL) stays correct on a network share; full sync keeps a
        // committed change on disk.
        // (A reader leaves the file's journal as the writers set it.)
        if (!m_readOnly)
            executeEngineSql(QStringLiteral("PRAGMA journal_mode=DELETE"));
        executeEngineSql(QStringLiteral("PRAGMA synchronous=FULL"));
        executeEngineSql(QStringLiteral("PRAGMA cache_size=-32768"));  // 32 MiB of pages
        if (!schema::isOpenableVersion(schema::fileVersion(m_db)))
            throw DbError(QStringLiteral("Unrecognized database format '%1'.").arg(m_path));
        // A clinic's file of an older version gets the tables added since, its rows untouched.
        if (!m_readOnly)  // a reader leaves the file as it is
            schema::upgradeFile(m_db);
    } catch (...) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
    registerJetFunctions(m_db, [this] { return now(); });
    m_depth = 0;
    ++m_openings;
    emit opened();
}

void Connection::close()
{
    if (!m_db)
        return;
    emit aboutToClose();
    if (m_depth > 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_depth = 0;
    m_enlisted.clear();  // their datasets have closed
    clearStatementCache();
    // Keeps the planner's statistics of the tables this session searched current, reading a
    // bounded sample; never waits for a lock another workstation holds.
    sqlite3_busy_timeout(m_db, 0);
    sqlite3_exec(m_db, "PRAGMA analysis_limit=400; PRAGMA optimize", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void Connection::reportError(const QString& title, const QString& text) const
{
    if (m_reporter)
        m_reporter(title, text);
}

const jet::Translation& Connection::translate(const QString& jetSql, const jet::Options& options)
{
    const QString key = QString::number(options.letterFreeParams) + (options.withRowId ? u'R' : u'-') + jetSql;
    auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd())
        return *it;
    if (m_cache.size() >= kTranslationCacheSize)
        m_cache.clear();
    return *m_cache.insert(key, jet::translate(jetSql, options));
}

sqlite3_stmt* Connection::takeStatement(const QByteArray& engineSql)
{
    if (!m_db)
        return nullptr;
    if (auto it = m_statements.find(engineSql); it != m_statements.end()) {
        sqlite3_stmt* st = it.value();
        m_statements.erase(it);
        return st;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, engineSql.constData(), int(engineSql.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return nullptr;
    }
    return st;
}

void Connection::giveBack(sqlite3_stmt* statement)
{
    if (!statement)
        return;
    // One of a connection closed meanwhile, or a text already kept by another copy, goes.
    if (!m_db || sqlite3_db_handle(statement) != m_db) {
        sqlite3_finalize(statement);
        return;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    const char* text = sqlite3_sql(statement);
    const QByteArray key(text ? text : "");
    if (key.isEmpty() || m_statements.contains(key)) {
        sqlite3_finalize(statement);
        return;
    }
    if (m_statements.size() >= kStatementCacheSize)
        clearStatementCache();
    m_statements.insert(key, statement);
}

void Connection::clearStatementCache()
{
    for (sqlite3_stmt* st : std::as_const(m_statements))
        sqlite3_finalize(st);
    m_statements.clear();
}

void Connection::executeEngineSql(const QString& sql)
{
    if (!m_db)
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."), sql);
    if (!leavesSchema(sql))
        clearStatementCache();
    char* err = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(m_db));
        sqlite3_free(err);
        throw DbError(msg, sql);
    }
}

qint64 Connection::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

qint64 Connection::totalChanges() const
{
    return m_db ? sqlite3_total_changes64(m_db) : -1;
}

qint64 Connection::dataVersion()
{
    sqlite3_stmt* st = takeStatement(QByteArrayLiteral("PRAGMA data_version"));
    const qint64 v = st && sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    giveBack(st);
    return v;
}

int Connection::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

void Connection::begin()
{
    if (m_depth == 0)
        executeEngineSql(QStringLiteral("BEGIN IMMEDIATE"));
    else
        executeEngineSql(QStringLiteral("SAVEPOINT sp%1").arg(m_depth));
    ++m_depth;
}

void Connection::commit()
{
    if (m_depth <= 0)
        return;
    if (m_depth == 1) {
        try {
            executeEngineSql(QStringLiteral("COMMIT"));
        } catch (...) {
            // A commit that fails (a lock held elsewhere) must not leave the work half-applied.
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            m_depth = 0;
            endTransactionLevel(0, false);
            throw;
        }
        m_depth = 0;
        endTransactionLevel(0, true);
        return;
    }
    executeEngineSql(QStringLiteral("RELEASE sp%1").arg(m_depth - 1));
    --m_depth;
    endTransactionLevel(m_depth, true);
}

void Connection::rollback()
{
    if (m_depth <= 0)
        return;
    --m_depth;
    // The datasets follow the database back even when the engine reports an error here.
    struct Follow {
        Connection& c;
        ~Follow()
        {
            try {
                c.endTransactionLevel(c.m_depth, false);
            } catch (...) {
            }
        }
    } follow{*this};
    if (m_depth == 0) {
        executeEngineSql(QStringLiteral("ROLLBACK"));
    } else {
        executeEngineSql(QStringLiteral("ROLLBACK TO sp%1").arg(m_depth));
        executeEngineSql(QStringLiteral("RELEASE sp%1").arg(m_depth));
    }
}

void Connection::lockForNewKey(const QString& table)
{
    if (m_depth <= 0)
        throw DbError(QStringLiteral("A new key of %1 is computed outside a transaction.").arg(table));
    // The file's outermost transaction (BEGIN IMMEDIATE) already holds the one write lock.
}

void Connection::enlist(Dataset* dataset)
{
    for (const QPointer<Dataset>& d : m_enlisted)
        if (d == dataset)
            return;
    m_enlisted.emplace_back(dataset);
}

void Connection::endTransactionLevel(int depth, bool committed)
{
    // Latest first: a dataset enlisted later may hold rows an earlier one's slots read.
    std::vector<QPointer<Dataset>> enlisted = m_enlisted;
    if (depth == 0)
        m_enlisted.clear();
    for (auto it = enlisted.rbegin(); it != enlisted.rend(); ++it) {
        Dataset* d = it->data();
        if (!d)
            continue;
        if (!committed)
            d->transactionRolledBack(depth);
        else if (depth == 0)
            d->transactionCommitted();
        else
            d->transactionReleased(depth);
    }
}

}  // namespace zev
