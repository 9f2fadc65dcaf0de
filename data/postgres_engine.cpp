#include "postgres_engine.h"

#include "db_error.h"
#include "postgres_session.h"
#include "postgres_text.h"
#include "schema.h"
#include "schema_postgres.h"
#include "values.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

namespace zev::engine {

namespace {

// Type numbers of the server's built-in types (pg_type.oid), fixed since its first versions.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26,
              kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;

const char kSessionSettings[] =
    "SET datestyle = 'ISO, YMD'; SET extra_float_digits = 1; SET standard_conforming_strings = on; ";

// The server waits without end for a lock_timeout of 0; the file, given 0, does not wait.
QByteArray lockTimeoutSetting(int ms)
{
    return "SET lock_timeout = '" + QByteArray::number(std::max(ms, 1)) + "ms'";
}

QByteArray doubleText(double d)
{
    if (std::isnan(d))
        return QByteArrayLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
    return QString::number(d, 'g', QLocale::FloatingPointShortest).toLatin1();
}

double realOf(QByteArrayView text)
{
    if (text == "NaN")
        return std::nan("");
    if (text == "Infinity")
        return INFINITY;
    if (text == "-Infinity")
        return -INFINITY;
    return text.toDouble();
}

// A numeric's text: whole (digits, optionally followed by a point and zeros) within 64 bits.
std::optional<qint64> wholeNumeric(QByteArrayView text)
{
    qsizetype point = text.indexOf('.');
    QByteArrayView digits = point < 0 ? text : text.first(point);
    if (point >= 0)
        for (qsizetype i = point + 1; i < text.size(); ++i)
            if (text[i] != '0')
                return std::nullopt;
    bool ok = false;
    const qint64 v = digits.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

void ignoreNotice(void*, const char*) {}

}  // namespace

qint64 newKeyLockNumber(const QString& table)
{
    // FNV-1a (64 bits) of the lower-cased name's UTF-8: fixed, so every workstation agrees.
    quint64 h = 14695981039346656037ULL;
    for (const char c : table.toLower().toUtf8()) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return static_cast<qint64>(h);
}

// ---- cursor

PostgresCursor::PostgresCursor(std::shared_ptr<PgSession> session, QByteArray sql, QByteArray serverSql,
                               int parameterCount, QByteArray name, std::optional<PositionalInsert> positional)
    : m_session(std::move(session)), m_sql(std::move(sql)), m_serverSql(std::move(serverSql)),
      m_name(std::move(name)), m_positional(std::move(positional)), m_generation(m_session->generation),
      m_params(size_t(parameterCount))
{
}

PostgresCursor::~PostgresCursor()
{
    clearResult();
    if (m_session->conn && m_generation == m_session->generation && !m_name.isEmpty()) {
        m_session->unused.append(m_name);
        m_session->dropUnused();
    }
}

void PostgresCursor::bind(int position, const QVariant& v)
{
    if (position < 1 || size_t(position) > m_params.size())
        return;
    Param& p = m_params[size_t(position - 1)];
    p = Param();
    if (v.isNull() || !v.isValid())
        return;
    p.null = false;
    switch (v.typeId()) {
    case QMetaType::Bool:
        p.bytes = v.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        p.bytes = QByteArray::number(v.toLongLong());
        return;
    case QMetaType::ULongLong:
        p.bytes = QByteArray::number(v.toULongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        p.bytes = doubleText(v.toDouble());
        return;
    case QMetaType::QDateTime:
        p.bytes = values::toStorage(v.toDateTime()).toUtf8();
        return;
    case QMetaType::QDate:
        p.bytes = values::toStorage(v.toDate()).toUtf8();
        return;
    case QMetaType::QByteArray:
        p.bytes = v.toByteArray();
        p.binary = true;
        return;
    default:
        p.bytes = v.toString().toUtf8();
        // A text travels up to its first zero byte: one that holds one is refused, not cut.
        p.zeroInText = p.bytes.contains('\0');
        return;
    }
}

bool PostgresCursor::ensurePrepared()
{
    if (m_generation == m_session->generation && !m_name.isEmpty())
        return true;
    if (!m_session->conn) {
        m_session->error = QString::fromUtf8(kClosedMessage);
        return false;
    }
    // Prepared on a connection since closed: again on this one.
    m_fitChecked = false;
    m_name = m_session->prepareNamed(m_serverSql);
    m_generation = m_session->generation;
    return !m_name.isEmpty();
}

PGresult* PostgresCursor::execute()
{
    for (const Param& p : m_params) {
        if (p.zeroInText) {
            m_session->error = QStringLiteral("A text value holds a zero character, which the server cannot store.");
            m_session->sqlState.clear();
            return nullptr;
        }
    }
    const int n = int(m_params.size());
    std::vector<const char*> values(m_params.size());
    std::vector<int> lengths(m_params.size());
    std::vector<int> formats(m_params.size());
    for (size_t i = 0; i < m_params.size(); ++i) {
        const Param& p = m_params[i];
        values[i] = p.null ? nullptr : p.bytes.constData();
        lengths[i] = int(p.bytes.size());
        formats[i] = p.binary ? 1 : 0;
    }
    const bool guard = !controlsTransaction(m_sql);
    auto send = [&](PGconn* c) {
        return PQsendQueryPrepared(c, m_name.constData(), n, values.data(), lengths.data(), formats.data(), 0);
    };
    const bool wasOpen = PQtransactionStatus(m_session->conn) != PQTRANS_IDLE;
    Result r = m_session->run(send, guard);
    if (!r && m_session->sqlState == "0A000" && m_session->error.contains(QLatin1String("cached plan"))) {
        // The table's columns changed since it was prepared: prepared again, run once more.
        m_session->unused.append(m_name);
        m_name = m_session->prepareNamed(m_serverSql);
        if (!m_name.isEmpty())
            r = m_session->run(send, guard);
    }
    if (r && !guard && m_session->commitFailed(m_sql, wasOpen, r.get()))
        return nullptr;
    return r.release();
}

StepResult PostgresCursor::step()
{
    if (!m_ran) {
        clearResult();
        m_ran = true;
        if (!ensurePrepared())
            return StepResult::Error;
        if (m_positional && !std::exchange(m_fitChecked, false)
            && !m_session->valuesFit(m_positional->table, m_positional->values))
            return StepResult::Error;
        m_result = execute();
        if (!m_result)
            return StepResult::Error;
        m_rows = PQresultStatus(m_result) == PGRES_TUPLES_OK ? PQntuples(m_result) : 0;
        m_row = -1;
        const size_t columns = size_t(PQnfields(m_result));
        m_blobs.assign(columns, QByteArray());
        m_blobRead.assign(columns, false);
    }
    if (!m_result)
        return StepResult::Error;
    if (m_row + 1 < m_rows) {
        ++m_row;
        std::fill(m_blobRead.begin(), m_blobRead.end(), false);
        for (QByteArray& b : m_blobs)
            b.clear();
        return StepResult::Row;
    }
    m_row = m_rows;
    return StepResult::Done;
}

int PostgresCursor::columnCount() const
{
    return m_result ? PQnfields(m_result) : 0;
}

QByteArray PostgresCursor::columnName(int column) const
{
    if (!m_result || column < 0 || column >= PQnfields(m_result))
        return {};
    return QByteArray(PQfname(m_result, column));
}

bool PostgresCursor::origin(int column, QByteArray* table, QByteArray* name) const
{
    if (!m_result || column < 0 || column >= PQnfields(m_result))
        return false;
    const Oid t = PQftable(m_result, column);
    const int c = PQftablecol(m_result, column);
    if (t == InvalidOid || c <= 0)
        return false;
    return m_session->origin(t, c, table, name);
}

Cell PostgresCursor::cell(int column) const
{
    Cell cell;
    if (!m_result || m_row < 0 || m_row >= m_rows || column < 0 || column >= PQnfields(m_result))
        return cell;
    if (PQgetisnull(m_result, m_row, column))
        return cell;
    const QByteArrayView text(PQgetvalue(m_result, m_row, column), PQgetlength(m_result, m_row, column));
    bool ok = true;
    switch (PQftype(m_result, column)) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
        cell.kind = Cell::Integer;
        cell.integer = text.toLongLong(&ok);
        break;
    case kFloat4:
    case kFloat8:
        cell.kind = Cell::Real;
        cell.real = realOf(text);
        break;
    case kNumeric:
        if (const auto whole = wholeNumeric(text)) {
            cell.kind = Cell::Integer;
            cell.integer = *whole;
        } else {
            cell.kind = Cell::Real;
            cell.real = realOf(text);
        }
        break;
    case kBool:
        cell.kind = Cell::Integer;
        cell.integer = text.startsWith('t') ? 1 : 0;
        break;
    case kBytea: {
        const size_t c = size_t(column);
        if (!m_blobRead[c]) {
            size_t length = 0;
            unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text.data()), &length);
            m_blobs[c] = raw ? QByteArray(reinterpret_cast<const char*>(raw), qsizetype(length)) : QByteArray();
            PQfreemem(raw);
            m_blobRead[c] = true;
        }
        cell.kind = Cell::Blob;
        cell.bytes = m_blobs[c];
        break;
    }
    default:
        cell.kind = Cell::Text;
        cell.bytes = text;
        break;
    }
    if (!ok) {  // past 64 bits: as the server wrote it
        cell = Cell();
        cell.kind = Cell::Text;
        cell.bytes = text;
    }
    return cell;
}

void PostgresCursor::reset()
{
    clearResult();
    for (Param& p : m_params)
        p = Param();
}

void PostgresCursor::clearResult()
{
    if (m_result)
        PQclear(m_result);
    m_result = nullptr;
    m_ran = false;
    m_row = -1;
    m_rows = 0;
    m_blobs.clear();
    m_blobRead.clear();
}

// ---- engine

PostgresEngine::PostgresEngine() : m_session(std::make_shared<PgSession>()) {}

PostgresEngine::~PostgresEngine()
{
    close();
}

void PostgresEngine::open(const QString& target, const QString& password, bool readOnly)
{
    close();
    const QByteArray address = target.toUtf8();
    // A password in the address itself is as secret as the one given, even where the address
    // cannot be read (its text is then echoed in the message).
    m_session->secrets = {target, password};
    if (const qsizetype scheme = target.indexOf(QLatin1String("://")); scheme >= 0) {
        const QStringView rest = QStringView(target).mid(scheme + 3);
        qsizetype end = rest.indexOf(u'/');
        if (const qsizetype q = rest.indexOf(u'?'); q >= 0 && (end < 0 || q < end))
            end = q;
        const QStringView authority = end < 0 ? rest : rest.left(end);
        const qsizetype at = authority.lastIndexOf(u'@');
        const qsizetype colon = at < 0 ? -1 : authority.left(at).indexOf(u':');
        if (colon >= 0)
            m_session->secrets << authority.mid(colon + 1, at - colon - 1).toString();
    }
    m_shownTarget.clear();
    char* parseError = nullptr;
    if (PQconninfoOption* options = PQconninfoParse(address.constData(), &parseError)) {
        for (PQconninfoOption* o = options; o->keyword; ++o) {
            if (!o->val)
                continue;
            if (strcmp(o->keyword, "password") == 0) {
                const QByteArray inAddress(o->val);
                m_session->secrets << QString::fromUtf8(inAddress) << QString::fromLatin1(inAddress.toPercentEncoding());
            } else if (strcmp(o->keyword, "dbname") == 0) {
                m_shownTarget = QString::fromUtf8(o->val);
            }
        }
        PQconninfoFree(options);
    }
    PQfreemem(parseError);
    // The longest first, so that a password inside the address goes with the address.
    std::sort(m_session->secrets.begin(), m_session->secrets.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });

    const QByteArray secret = password.toUtf8();
    // The address's own settings override the timeout; the others hold whatever it says.
    std::vector<const char*> keys = {"connect_timeout", "dbname", "client_encoding", "application_name"};
    std::vector<const char*> values = {"10", address.constData(), "UTF8", "zev"};
    if (!password.isEmpty()) {
        keys.push_back("password");
        values.push_back(secret.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 1);
    if (!conn)
        throw DbError(QStringLiteral("out of memory"));
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString message = m_session->clean(QString::fromUtf8(PQerrorMessage(conn)));
        PQfinish(conn);
        throw DbError(message);
    }
    PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
    m_session->finish();
    m_session->conn = conn;
    m_session->changes = 0;
    m_session->totalChanges = 0;
    m_session->error.clear();
    QByteArray settings = kSessionSettings + lockTimeoutSetting(m_busyTimeoutMs);
    if (readOnly)
        settings += "; SET default_transaction_read_only = on";
    if (!m_session->runText(settings, false)) {
        const QString message = m_session->error;
        close();
        throw DbError(message);
    }
    // A database of another version of this program is refused, as a file is; one without a
    // version (an empty database the schema is being created in) opens. An older one is brought
    // up to date by a writing connection, as a clinic's file is.
    const int version = schemaVersion();
    const bool upgradable = version >= schema::kOldestServerVersion && version < schema::kSchemaVersion;
    if (version != schema::kSchemaVersion && !upgradable && versionTableExists()) {
        close();
        throw DbError(QStringLiteral("Unrecognized database format '%1'.").arg(m_shownTarget));
    }
    if (upgradable && !readOnly) {
        try {
            upgradeSchema();
        } catch (...) {
            close();
            throw;
        }
    }
}

bool PostgresEngine::versionTableExists()
{
    Result r = m_session->query("SELECT to_regclass('zev_schema_version') IS NOT NULL");
    return !r || PQntuples(r.get()) != 1 || PQgetvalue(r.get(), 0, 0)[0] == 't';
}

void PostgresEngine::setBusyTimeout(int ms)
{
    m_busyTimeoutMs = ms;
    if (m_session->conn)
        m_session->runText(lockTimeoutSetting(ms), true);
}

void PostgresEngine::close()
{
    if (m_session->conn)
        m_session->finish();
}

bool PostgresEngine::isOpen() const
{
    return m_session->conn && PQstatus(m_session->conn) == CONNECTION_OK;
}

std::unique_ptr<Cursor> PostgresEngine::prepare(const QByteArray& sql)
{
    if (!m_session->conn) {
        m_session->error = QString::fromUtf8(kClosedMessage);
        return nullptr;
    }
    m_session->dropUnused();
    // Checked before the server reads it, so that too many values are told in the same words.
    std::optional<PositionalInsert> positional = positionalInsert(sql);
    if (positional && !positional->query.isEmpty()) {
        positional->values = m_session->resultColumns(positional->query);
        if (positional->values < 0)
            positional.reset();  // the server's own message follows
    }
    if (positional && !m_session->valuesFit(positional->table, positional->values))
        return nullptr;
    int count = 0;
    QByteArray serverSql = numberedParameters(sql, &count);
    QByteArray name = m_session->prepareNamed(serverSql);
    if (name.isEmpty())
        return nullptr;
    return std::make_unique<PostgresCursor>(m_session, sql, std::move(serverSql), count, std::move(name),
                                            std::move(positional));
}

void PostgresEngine::execute(const QString& sql)
{
    if (!m_session->conn)
        throw DbError(QString::fromUtf8(kClosedMessage), sql);
    const QByteArray text = sql.toUtf8();
    const bool control = controlsTransaction(text);
    if (!control) {
        m_session->origins.clear();  // schema work may rename what they name
        m_session->columnCounts.clear();
    }
    const bool wasOpen = inTransaction();
    Result r = m_session->runText(text, !control);
    if (!r || (control && m_session->commitFailed(text, wasOpen, r.get())))
        throw DbError(m_session->error, sql);
    if (control)
        m_session->dropUnused();
}

QString PostgresEngine::errorMessage() const
{
    return m_session->error;
}

int PostgresEngine::changes() const
{
    return m_session->changes;
}

qint64 PostgresEngine::totalChanges() const
{
    return m_session->conn ? m_session->totalChanges : -1;
}

qint64 PostgresEngine::lastInsertId()
{
    if (!m_session->conn)
        return 0;
    // Before any numbered insert the server has none; that is no error of the caller's.
    const QString kept = m_session->error;
    Result r = m_session->query("SELECT lastval()");
    m_session->error = kept;
    if (!r || PQntuples(r.get()) != 1 || PQgetisnull(r.get(), 0, 0))
        return 0;
    return QByteArray(PQgetvalue(r.get(), 0, 0)).toLongLong();
}

bool PostgresEngine::inTransaction() const
{
    if (!m_session->conn)
        return false;
    const PGTransactionStatusType s = PQtransactionStatus(m_session->conn);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void PostgresEngine::lockForNewKey(const QString& table)
{
    const char sql[] = "SELECT pg_advisory_xact_lock($1::bigint)";
    if (!inTransaction())
        throw DbError(QStringLiteral("A new key of %1 is computed outside a transaction.").arg(table));
    const QByteArray number = QByteArray::number(newKeyLockNumber(table));
    if (!m_session->query(sql, number))
        throw DbError(m_session->error, QString::fromLatin1(sql).replace(QLatin1String("$1"), QString::fromLatin1(number)));
}

int PostgresEngine::schemaVersion()
{
    if (!m_session->conn)
        return -1;
    const QString kept = m_session->error;
    Result r = m_session->query("SELECT version FROM zev_schema_version");
    m_session->error = kept;
    // Exactly one row; anything else is no database of this program's.
    if (!r || PQntuples(r.get()) != 1 || PQnfields(r.get()) != 1 || PQgetisnull(r.get(), 0, 0))
        return -1;
    bool ok = false;
    const int v = QByteArray(PQgetvalue(r.get(), 0, 0)).toInt(&ok);
    return ok ? v : -1;
}

void PostgresEngine::upgradeSchema()
{
    int version = schemaVersion();
    if (version == schema::kSchemaVersion)
        return;
    if (version < schema::kOldestServerVersion || version > schema::kSchemaVersion)
        throw DbError(QStringLiteral("Unrecognized database format '%1'.").arg(m_shownTarget));
    // One workstation upgrades; another that opens meanwhile waits for it and finds it done.
    execute(QStringLiteral("BEGIN"));
    try {
        execute(QStringLiteral("LOCK TABLE \"zev_schema_version\" IN ACCESS EXCLUSIVE MODE"));
        version = schemaVersion();
        if (version != schema::kSchemaVersion) {
            const QStringList statements = schema::postgresUpgradeStatements(version);
            if (statements.isEmpty())
                throw DbError(QStringLiteral("Unrecognized database format '%1'.").arg(m_shownTarget));
            for (const QString& statement : statements)
                execute(statement);
        }
        execute(QStringLiteral("COMMIT"));
    } catch (...) {
        if (inTransaction())
            m_session->runText("ROLLBACK", false);
        throw;
    }
}

}  // namespace zev::engine
