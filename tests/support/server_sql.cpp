#include "server_sql.h"

#include "pg_test_env.h"
#include "schema.h"

#include <QHash>
#include <QRegularExpression>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <vector>

namespace zev::test {

namespace {

PGconn* connectTo(const QString& url, QString* error)
{
    const QByteArray address = url.toUtf8();
    const QByteArray password = qgetenv("ZEV_TEST_PG_PASSWORD");
    const char* keys[] = {"dbname", "password", "client_encoding", nullptr};
    const char* values[] = {address.constData(), password.constData(), "UTF8", nullptr};
    PGconn* c = PQconnectdbParams(keys, values, 1);
    if (PQstatus(c) != CONNECTION_OK) {
        *error = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQfinish(c);
        return nullptr;
    }
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    return c;
}

// Names are matched as the engines match them: without regard to case, Turkish letters included.
QString folded(QStringView name)
{
    QString out = name.toString();
    out.replace(QChar(0x130), QLatin1Char('i')).replace(QChar(0x131), QLatin1Char('i')).replace(QLatin1Char('I'), QLatin1Char('i'));
    return out.toLower();
}

struct Spellings {
    QHash<QString, const schema::Table*> tables;
    Spellings()
    {
        for (const schema::Table& t : schema::tables())
            tables.insert(folded(t.name), &t);
    }
};

const Spellings& spellings()
{
    static const Spellings s;
    return s;
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Type numbers of the server's built-in types.
constexpr Oid kBool = 16, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;

// A real number as the file's engine writes it as text ("80.0", "144.5").
QString fileReal(double d)
{
    char* s = sqlite3_mprintf("%!.15g", d);
    const QString out = QString::fromUtf8(s);
    sqlite3_free(s);
    return out;
}

}  // namespace

QString serverUrl(const QString& database)
{
    const QString url = qEnvironmentVariable("ZEV_TEST_PG_URL");
    return database.isEmpty() ? url : pgDatabaseUrl(url, database);
}

bool serverCommand(const QString& url, const QString& sql, QString* error)
{
    PGconn* c = connectTo(url, error);
    if (!c)
        return false;
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        *error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    PQfinish(c);
    return ok;
}

QString serverSpelling(const QString& given)
{
    // A column a test adds is named as written.
    static const QRegularExpression added(QStringLiteral(R"(\bADD\s+COLUMN\s+(\w+))"), QRegularExpression::CaseInsensitiveOption);
    const QString sql = QString(given).replace(added, QStringLiteral("ADD COLUMN \"\\1\""));
    // The statement's tables first: a column name is spelled as the first of them that has it.
    struct Word {
        qsizetype at, length;
        int statement;
    };
    int statement = 0;
    std::vector<Word> words;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < sql.size() && sql[j] != c)
                ++j;
            i = j + 1;
        } else if (c == u';') {
            ++statement;
            ++i;
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            while (i < sql.size() && sql[i] != u'\n')
                ++i;
        } else if (isWordChar(c)) {
            qsizetype j = i;
            while (j < sql.size() && isWordChar(sql[j]))
                ++j;
            if (!c.isDigit())
                words.push_back({i, j - i, statement});
            i = j;
        } else {
            ++i;
        }
    }
    std::vector<std::vector<const schema::Table*>> named(size_t(statement) + 1);
    for (const Word& w : words)
        if (const schema::Table* t = spellings().tables.value(folded(QStringView(sql).mid(w.at, w.length))))
            named[size_t(w.statement)].push_back(t);
    QString out;
    qsizetype done = 0;
    for (const Word& w : words) {
        const QStringView word = QStringView(sql).mid(w.at, w.length);
        QString spelled;
        if (const schema::Table* t = spellings().tables.value(folded(word))) {
            spelled = t->name;
        } else {
            for (const schema::Table* t : named[size_t(w.statement)])
                if (const schema::Column* col = t->column(word)) {
                    spelled = col->name;
                    break;
                }
            if (spelled.isEmpty() && folded(word) == QLatin1String("zev_schema_version"))
                spelled = QStringLiteral("zev_schema_version");
        }
        // The file's LIKE ignores the case of ASCII letters.
        if (spelled.isEmpty() && word.compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0) {
            out += QStringView(sql).mid(done, w.at - done);
            out += QLatin1String("ILIKE");
            done = w.at + w.length;
            continue;
        }
        if (spelled.isEmpty())
            continue;
        out += QStringView(sql).mid(done, w.at - done);
        out += u'"' + spelled + u'"';
        done = w.at + w.length;
    }
    out += QStringView(sql).mid(done);
    return out;
}

QString serverTriggers(const QString& sql)
{
    static const QRegularExpression create(
        QStringLiteral(R"(CREATE\s+TRIGGER\s+(\w+)\s+(BEFORE|AFTER)\s+(.*?)\s+ON\s+(\w+)\s+(?:WHEN\s+(.*?)\s+)?)"
                       R"(BEGIN\s+SELECT\s+RAISE\s*\(\s*ABORT\s*,\s*('(?:[^']|'')*')\s*\)\s*;\s*END\s*;?)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression drop(QStringLiteral(R"(DROP\s+TRIGGER\s+(?:IF\s+EXISTS\s+)?(\w+)\s*(;|$))"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    for (;;) {
        const QRegularExpressionMatch m = create.match(out);
        if (!m.hasMatch())
            break;
        const QString fn = QStringLiteral("zev_refuse_") + m.captured(1);
        const QString when = m.captured(5).isEmpty() ? QString() : QStringLiteral(" WHEN (%1)").arg(m.captured(5));
        out.replace(m.capturedStart(), m.capturedLength(),
                    QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $zev$BEGIN RAISE EXCEPTION "
                                   "'%', %2; END$zev$; CREATE TRIGGER %3 %4 %5 ON %6 FOR EACH ROW%7 EXECUTE FUNCTION %1();")
                        .arg(fn, m.captured(6), m.captured(1), m.captured(2), m.captured(3), m.captured(4), when));
    }
    out.replace(drop, QStringLiteral("DROP FUNCTION IF EXISTS zev_refuse_\\1() CASCADE\\2"));
    return out;
}

QString serverExecSql(const QString& url, const QString& sql)
{
    QString error;
    serverCommand(url, serverSpelling(serverTriggers(sql)), &error);
    return error;
}

QStringList serverReadRows(const QString& url, const QString& sql)
{
    QString error;
    PGconn* c = connectTo(url, &error);
    if (!c)
        return {QStringLiteral("SQL error: ") + error};
    PGresult* r = PQexec(c, serverSpelling(serverTriggers(sql)).toUtf8().constData());
    QStringList out;
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
        for (int row = 0; row < PQntuples(r); ++row) {
            QStringList f;
            for (int col = 0; col < PQnfields(r); ++col) {
                if (PQgetisnull(r, row, col)) {
                    f << QStringLiteral("<null>");
                    continue;
                }
                const QByteArray v(PQgetvalue(r, row, col), PQgetlength(r, row, col));
                switch (PQftype(r, col)) {
                case kBool:
                    f << (v == "t" ? QStringLiteral("1") : QStringLiteral("0"));
                    break;
                case kFloat4:
                case kFloat8:
                    f << fileReal(v.toDouble());
                    break;
                case kNumeric:
                    f << (v.contains('.') ? fileReal(v.toDouble()) : QString::fromLatin1(v));
                    break;
                default:
                    f << QString::fromUtf8(v);
                }
            }
            out << f.join('|');
        }
    } else if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        out << QStringLiteral("SQL error: ") + QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    }
    PQclear(r);
    PQfinish(c);
    return out;
}

ServerSession::ServerSession(const QString& url)
{
    QString error;
    m_conn = connectTo(url, &error);
}

ServerSession::~ServerSession()
{
    if (m_conn)
        PQfinish(m_conn);
}

QString ServerSession::exec(const QString& sql)
{
    if (!m_conn)
        return QStringLiteral("no connection");
    PGresult* r = PQexec(m_conn, serverSpelling(serverTriggers(sql)).toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    const QString error = ok ? QString() : QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    return error;
}

}  // namespace zev::test
