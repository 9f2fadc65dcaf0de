#include "connection.h"

#include "dataset.h"
#include "db_error.h"
#include "engine_values.h"

#include <QFileInfo>

namespace zev {

namespace {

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

engine::Dialect Connection::dialect() const
{
    if (m_engine)
        return m_engine->dialect();
    return engine::isServerAddress(m_path) ? engine::Dialect::Postgres : engine::Dialect::Sqlite;
}

void Connection::open()
{
    if (isOpen())
        return;
    const bool server = engine::isServerAddress(m_path);
    if (!server && (m_path.isEmpty() || !QFileInfo(m_path).isFile()))
        throw DbError(QStringLiteral("Could not find file '%1'.").arg(m_path));
    // An engine closed before stays (statements it lent may still come back); another kind of
    // path gets its own.
    const engine::Dialect wanted = server ? engine::Dialect::Postgres : engine::Dialect::Sqlite;
    if (!m_engine || m_engine->dialect() != wanted)
        m_engine = engine::createEngine(m_path);
    m_engine->setClock([this] { return now(); });
    if (m_busyTimeoutMs >= 0)
        m_engine->setBusyTimeout(m_busyTimeoutMs);
    m_engine->open(m_path, m_password, m_readOnly);
    m_depth = 0;
    ++m_openings;
    emit opened();
}

void Connection::close()
{
    if (!isOpen())
        return;
    emit aboutToClose();
    if (m_depth > 0) {
        try {
            m_engine->execute(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
        }
    }
    m_depth = 0;
    m_enlisted.clear();  // their datasets have closed
    clearStatementCache();
    m_lent.clear();  // what comes back from this opening goes
    m_engine->close();
}

void Connection::setBusyTimeout(int ms)
{
    m_busyTimeoutMs = ms;
    if (m_engine)
        m_engine->setBusyTimeout(ms);
}

void Connection::reportError(const QString& title, const QString& text) const
{
    if (m_reporter)
        m_reporter(title, text);
}

const jet::Translation& Connection::translate(const QString& jetSql, const jet::Options& options)
{
    jet::Options o = options;
    o.dialect = dialect();
    QString key = QString::number(o.letterFreeParams);
    key.reserve(key.size() + 2 + jetSql.size());
    key += o.withRowId ? u'R' : u'-';
    key += o.dialect == engine::Dialect::Sqlite ? u'S' : u'P';
    key += jetSql;
    auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd())
        return *it;
    if (m_cache.size() >= kTranslationCacheSize)
        m_cache.clear();
    return *m_cache.insert(key, jet::translate(jetSql, o));
}

std::unique_ptr<engine::Cursor> Connection::takeStatement(const QByteArray& engineSql)
{
    if (!isOpen())
        return nullptr;
    std::unique_ptr<engine::Cursor> cursor;
    if (auto it = m_statements.find(engineSql); it != m_statements.end()) {
        cursor = std::move(it->second);
        m_statements.erase(it);
    } else {
        cursor = m_engine->prepare(engineSql);
    }
    if (cursor)
        m_lent.insert(cursor.get());
    return cursor;
}

void Connection::giveBack(std::unique_ptr<engine::Cursor> statement)
{
    if (!statement)
        return;
    // One lent before a close, or a text already kept by another copy, goes.
    if (!m_lent.remove(statement.get()) || !isOpen())
        return;
    statement->reset();
    const QByteArray& key = statement->sql();
    if (key.isEmpty() || m_statements.count(key))
        return;
    if (m_statements.size() >= size_t(kStatementCacheSize))
        clearStatementCache();
    m_statements.emplace(key, std::move(statement));
}

void Connection::clearStatementCache()
{
    m_statements.clear();
}

void Connection::executeEngineSql(const QString& sql)
{
    if (!isOpen())
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."), sql);
    if (!leavesSchema(sql))
        clearStatementCache();
    m_engine->execute(sql);
}

QVariant Connection::engineValue(const QString& sql)
{
    if (!isOpen())
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."), sql);
    engine::Statement s(*this, sql.toUtf8());
    if (!s)
        throw DbError(errorMessage(), sql);
    switch (s->step()) {
    case engine::StepResult::Row:
        return s->columnCount() > 0 ? engine::read(s->cell(0), schema::ColType::Memo, false) : QVariant();
    case engine::StepResult::Done:
        return {};
    case engine::StepResult::Error:
        break;
    }
    throw DbError(errorMessage(), sql);
}

QString Connection::errorMessage() const
{
    return m_engine ? m_engine->errorMessage() : QString();
}

bool Connection::inTransaction() const
{
    return isOpen() && m_engine->inTransaction();
}

qint64 Connection::lastInsertRowId() const
{
    return isOpen() ? m_engine->lastInsertId() : 0;
}

qint64 Connection::totalChanges() const
{
    return isOpen() ? m_engine->totalChanges() : -1;
}

qint64 Connection::dataVersion()
{
    return isOpen() ? m_engine->dataVersion() : -1;
}

int Connection::changes() const
{
    return isOpen() ? m_engine->changes() : 0;
}

void Connection::begin()
{
    if (m_depth == 0)
        executeEngineSql(m_engine ? m_engine->beginStatement() : QStringLiteral("BEGIN"));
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
            try {
                if (inTransaction())
                    m_engine->execute(QStringLiteral("ROLLBACK"));
            } catch (const DbError&) {
            }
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
    m_engine->lockForNewKey(table);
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
