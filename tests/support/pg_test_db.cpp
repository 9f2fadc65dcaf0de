#include "pg_test_db.h"

#include <QRandomGenerator>
#include <libpq-fe.h>
#include <vector>

namespace zev::test {

namespace {

PGconn* connectTo(const QString& database, QString* error)
{
    const QByteArray url = qgetenv("ZEV_TEST_PG_URL");
    const QByteArray password = qgetenv("ZEV_TEST_PG_PASSWORD");
    const QByteArray db = database.toUtf8();
    // The address first (expanded), then the database and password over it.
    std::vector<const char*> keys{"dbname", "password", "client_encoding"};
    std::vector<const char*> values{url.constData(), password.constData(), "UTF8"};
    if (!database.isEmpty()) {
        keys.push_back("dbname");
        values.push_back(db.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* c = PQconnectdbParams(keys.data(), values.data(), 1);
    if (PQstatus(c) != CONNECTION_OK) {
        *error = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQfinish(c);
        return nullptr;
    }
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    return c;
}

bool command(PGconn* c, const QString& sql, QString* error)
{
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        *error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    return ok;
}

// Type numbers of the server's built-in types.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;

}  // namespace

QString PgTestDb::unavailableReason()
{
    if (qEnvironmentVariableIsEmpty("ZEV_TEST_PG_URL") || qEnvironmentVariableIsEmpty("ZEV_TEST_PG_PASSWORD"))
        return QStringLiteral("No test server: ZEV_TEST_PG_URL and ZEV_TEST_PG_PASSWORD are not set "
                              "(scripts/pg-test-server start DIR sets them)");
    return {};
}

PgTestDb::PgTestDb()
{
    if (!unavailableReason().isEmpty()) {
        m_error = unavailableReason();
        return;
    }
    PGconn* admin = connectTo({}, &m_error);
    if (!admin)
        return;
    m_name = QStringLiteral("zev_test_%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
    const bool made = command(admin, QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(m_name), &m_error);
    PQfinish(admin);
    if (!made) {
        m_name.clear();
        return;
    }
    m_conn = connectTo(m_name, &m_error);
}

PgTestDb::~PgTestDb()
{
    if (m_conn)
        PQfinish(m_conn);
    if (m_name.isEmpty())
        return;
    QString error;
    if (PGconn* admin = connectTo({}, &error)) {
        command(admin, QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_name), &error);
        PQfinish(admin);
    }
}

QString PgTestDb::numbered(const QString& sql)
{
    QString out;
    QChar quote;
    int n = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            out += '$' + QString::number(++n);
            continue;
        }
        out += c;
    }
    return out;
}

PgTestDb::Result PgTestDb::run(const QString& sql, const QVariantList& params)
{
    Result res;
    if (!m_conn) {
        res.error = m_error;
        return res;
    }
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    texts.reserve(size_t(params.size()));
    for (const QVariant& v : params) {
        if (!v.isValid()) {
            texts.emplace_back();
            values.push_back(nullptr);
            continue;
        }
        if (v.typeId() == QMetaType::Double)
            texts.push_back(QByteArray::number(v.toDouble(), 'g', 17));
        else if (v.typeId() == QMetaType::Bool)
            texts.push_back(v.toBool() ? "1" : "0");
        else
            texts.push_back(v.toString().toUtf8());
        values.push_back(texts.back().constData());
    }
    PGresult* r = PQexecParams(m_conn, numbered(sql).toUtf8().constData(), int(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0);
    const ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        res.error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        m_error = res.error;
        PQclear(r);
        return res;
    }
    const int cols = PQnfields(r);
    for (int c = 0; c < cols; ++c)
        res.columns << QString::fromUtf8(PQfname(r, c));
    for (int row = 0; row < PQntuples(r); ++row) {
        QVariantList out;
        for (int c = 0; c < cols; ++c) {
            if (PQgetisnull(r, row, c)) {
                out << QVariant();
                continue;
            }
            const QByteArray v(PQgetvalue(r, row, c), PQgetlength(r, row, c));
            switch (PQftype(r, c)) {
            case kInt2: case kInt4: case kInt8: out << QVariant(v.toLongLong()); break;
            case kFloat4: case kFloat8: case kNumeric: out << QVariant(v.toDouble()); break;
            case kBool: out << QVariant(qint64(v == "t" ? 1 : 0)); break;
            default: out << QVariant(QString::fromUtf8(v)); break;
            }
        }
        res.rows << out;
    }
    PQclear(r);
    return res;
}

QString PgTestDb::prepare(const QString& sql)
{
    if (!m_conn)
        return m_error;
    PGresult* r = PQprepare(m_conn, "zev_check", numbered(sql).toUtf8().constData(), 0, nullptr);
    QString error;
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    if (error.isEmpty())
        command(m_conn, QStringLiteral("DEALLOCATE zev_check"), &error);
    return error;
}

bool PgTestDb::execute(const QStringList& statements)
{
    for (const QString& s : statements) {
        if (!m_conn || !command(m_conn, s, &m_error)) {
            m_error += QStringLiteral("\nin: ") + s.left(300);
            return false;
        }
    }
    return true;
}

}  // namespace zev::test
