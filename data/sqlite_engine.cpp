#include "sqlite_engine.h"

#include "db_error.h"
#include "schema_upgrade.h"
#include "sql_functions.h"

#include <cstring>
#include <sqlite3.h>

namespace zev::engine {

namespace {

QString messageOf(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

// A view of a text the statement holds (column names and origins): valid until the statement
// is stepped again, which is all its callers need.
QByteArray view(const char* text)
{
    return text ? QByteArray::fromRawData(text, qsizetype(std::strlen(text))) : QByteArray();
}

class SqliteCursor final : public Cursor {
public:
    SqliteCursor(sqlite3_stmt* st, const QByteArray& sql) : m_st(st), m_sql(sql) {}
    ~SqliteCursor() override { sqlite3_finalize(m_st); }
    SqliteCursor(const SqliteCursor&) = delete;
    SqliteCursor& operator=(const SqliteCursor&) = delete;

    const QByteArray& sql() const override { return m_sql; }

    void bind(int pos, const QVariant& v) override
    {
        if (v.isNull() || !v.isValid()) {
            sqlite3_bind_null(m_st, pos);
            return;
        }
        switch (v.typeId()) {
        case QMetaType::Bool:
            sqlite3_bind_int(m_st, pos, v.toBool() ? 1 : 0);
            return;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            sqlite3_bind_int64(m_st, pos, v.toLongLong());
            return;
        case QMetaType::Double:
        case QMetaType::Float:
            sqlite3_bind_double(m_st, pos, v.toDouble());
            return;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(m_st, pos, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            return;
        }
        default: {
            const QByteArray u = v.toString().toUtf8();
            sqlite3_bind_text(m_st, pos, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            return;
        }
        }
    }

    StepResult step() override
    {
        switch (sqlite3_step(m_st)) {
        case SQLITE_ROW: return StepResult::Row;
        case SQLITE_DONE: return StepResult::Done;
        default: return StepResult::Error;
        }
    }

    int columnCount() const override { return sqlite3_column_count(m_st); }
    QByteArray columnName(int column) const override { return view(sqlite3_column_name(m_st, column)); }

    bool origin(int column, QByteArray* table, QByteArray* name) const override
    {
        const char* t = sqlite3_column_table_name(m_st, column);
        const char* n = sqlite3_column_origin_name(m_st, column);
        if (!t || !n)
            return false;
        if (table)
            *table = view(t);
        if (name)
            *name = view(n);
        return true;
    }

    // One engine call per cell: the value object answers the rest.
    Cell cell(int column) const override
    {
        sqlite3_value* v = sqlite3_column_value(m_st, column);
        Cell c;
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
            c.kind = Cell::Integer;
            c.integer = sqlite3_value_int64(v);
            break;
        case SQLITE_FLOAT:
            c.kind = Cell::Real;
            c.real = sqlite3_value_double(v);
            break;
        case SQLITE_BLOB: {
            c.kind = Cell::Blob;
            const void* p = sqlite3_value_blob(v);
            c.bytes = QByteArrayView(static_cast<const char*>(p), sqlite3_value_bytes(v));
            break;
        }
        default: {
            c.kind = Cell::Text;
            const unsigned char* p = sqlite3_value_text(v);
            c.bytes = QByteArrayView(reinterpret_cast<const char*>(p), sqlite3_value_bytes(v));
            break;
        }
        }
        return c;
    }

    void reset() override
    {
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
    }

private:
    sqlite3_stmt* m_st;
    QByteArray m_sql;
};

}  // namespace

SqliteEngine::~SqliteEngine()
{
    close();
}

void SqliteEngine::open(const QString& target, const QString& password, bool readOnly)
{
    (void)password;  // a file has no login
    if (m_db)
        return;
    sqlite3* db = nullptr;
    // One thread uses the connection: the engine's own locking is not needed.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(target.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        const QString msg = messageOf(db);
        sqlite3_close(db);
        throw DbError(msg);
    }
    m_db = db;
    try {
        sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
        // A double-quoted name that matches no column is an error, never a text.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        // A rollback journal (not WAL) stays correct on a network share; full sync keeps a
        // committed change on disk.
        // (A reader leaves the file's journal as the writers set it.)
        if (!readOnly)
            execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        execute(QStringLiteral("PRAGMA synchronous=FULL"));
        execute(QStringLiteral("PRAGMA cache_size=-32768"));  // 32 MiB of pages
        if (!schema::isOpenableVersion(schemaVersion()))
            throw DbError(QStringLiteral("Unrecognized database format '%1'.").arg(target));
        // A clinic's file of an older version gets the tables added since, its rows untouched.
        if (!readOnly)  // a reader leaves the file as it is
            upgradeSchema();
    } catch (...) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
    registerJetFunctions(m_db, m_clock);
}

void SqliteEngine::close()
{
    if (!m_db)
        return;
    sqlite3_finalize(m_dataVersion);
    m_dataVersion = nullptr;
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    // Keeps the planner's statistics of the tables this session searched current, reading a
    // bounded sample; never waits for a lock another workstation holds.
    sqlite3_busy_timeout(m_db, 0);
    sqlite3_exec(m_db, "PRAGMA analysis_limit=400; PRAGMA optimize", nullptr, nullptr, nullptr);
    // Statements still lent out keep the file open until they are finalized.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

std::unique_ptr<Cursor> SqliteEngine::prepare(const QByteArray& sql)
{
    if (!m_db)
        return nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK || !st) {
        sqlite3_finalize(st);
        return nullptr;
    }
    return std::make_unique<SqliteCursor>(st, sql);
}

void SqliteEngine::execute(const QString& sql)
{
    if (!m_db)
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."), sql);
    char* err = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(m_db));
        sqlite3_free(err);
        throw DbError(msg, sql);
    }
}

QString SqliteEngine::errorMessage() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("Operation is not allowed when the object is closed.");
}

int SqliteEngine::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

qint64 SqliteEngine::totalChanges() const
{
    return m_db ? sqlite3_total_changes64(m_db) : -1;
}

qint64 SqliteEngine::dataVersion()
{
    if (!m_db)
        return -1;
    if (!m_dataVersion && sqlite3_prepare_v2(m_db, "PRAGMA data_version", -1, &m_dataVersion, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_dataVersion);
        m_dataVersion = nullptr;
        return -1;
    }
    const qint64 v = sqlite3_step(m_dataVersion) == SQLITE_ROW ? sqlite3_column_int64(m_dataVersion, 0) : -1;
    sqlite3_reset(m_dataVersion);
    return v;
}

qint64 SqliteEngine::lastInsertId()
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool SqliteEngine::inTransaction() const
{
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

int SqliteEngine::schemaVersion()
{
    return m_db ? schema::fileVersion(m_db) : -1;
}

void SqliteEngine::upgradeSchema()
{
    if (!m_db)
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    schema::upgradeFile(m_db);
}

void SqliteEngine::setBusyTimeout(int ms)
{
    m_busyTimeoutMs = ms;
    if (m_db)
        sqlite3_busy_timeout(m_db, ms);
}

}  // namespace zev::engine
