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
    // The file's functions the tests' own SQL calls (sqliteFunctionStatements) come after the
    // database's own names; the program's connections never see them.
    const char* keys[] = {"dbname", "password", "client_encoding", "options", nullptr};
    const char* values[] = {address.constData(), password.constData(), "UTF8", "-c search_path=public,sqlite_like",
                            nullptr};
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

QStringList sqliteFunctionStatements()
{
    return {
        QStringLiteral("CREATE SCHEMA sqlite_like"),
        QStringLiteral("CREATE FUNCTION sqlite_like.typeof(v anyelement) RETURNS text LANGUAGE sql IMMUTABLE AS $$ "
                       "SELECT CASE WHEN v IS NULL THEN 'null' "
                       "WHEN pg_typeof(v) IN ('double precision'::regtype, 'real'::regtype, 'numeric'::regtype) THEN 'real' "
                       "WHEN pg_typeof(v) IN ('integer'::regtype, 'smallint'::regtype, 'bigint'::regtype) THEN 'integer' "
                       "WHEN pg_typeof(v) = 'bytea'::regtype THEN 'blob' ELSE 'text' END $$"),
        QStringLiteral("CREATE FUNCTION sqlite_like.group_concat_step(acc text, v anyelement) RETURNS text LANGUAGE sql "
                       "IMMUTABLE AS $$ SELECT CASE WHEN v IS NULL THEN acc WHEN acc IS NULL THEN v::text "
                       "ELSE acc || ',' || v::text END $$"),
        QStringLiteral("CREATE AGGREGATE sqlite_like.group_concat(anyelement) (SFUNC = sqlite_like.group_concat_step, "
                       "STYPE = text)"),
        QStringLiteral("CREATE FUNCTION sqlite_like.ifnull(v anyelement, otherwise anyelement) RETURNS anyelement "
                       "LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(v, otherwise) $$"),
        QStringLiteral("CREATE FUNCTION sqlite_like.hex(v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ "
                       "SELECT upper(encode(convert_to(v, 'UTF8'), 'hex')) $$"),
    };
}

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

// The file takes a sub-query in FROM without a name; this server wants one.
QString namedSubqueries(const QString& sql)
{
    static const QRegularExpression from(QStringLiteral(R"(\bFROM\s*\(\s*SELECT\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression after(QStringLiteral(R"(^\s*(\w*))"));
    static const QStringList clauses{"WHERE", "GROUP", "ORDER", "UNION", "LIMIT", "HAVING", "JOIN", "INNER", "LEFT", "RIGHT", ""};
    QString out = sql;
    qsizetype pos = 0;
    for (;;) {
        const QRegularExpressionMatch m = from.match(out, pos);
        if (!m.hasMatch())
            return out;
        qsizetype i = out.indexOf(u'(', m.capturedStart());
        int depth = 0;
        for (; i < out.size(); ++i) {
            const QChar c = out[i];
            if (c == u'\'' || c == u'"') {
                const qsizetype close = out.indexOf(c, i + 1);
                i = close < 0 ? out.size() : close;
            } else if (c == u'(') {
                ++depth;
            } else if (c == u')' && --depth == 0) {
                break;
            }
        }
        if (i >= out.size())
            return out;
        const QString next = after.match(QStringView(out).mid(i + 1)).captured(1).toUpper();
        if (clauses.contains(next))
            out.insert(i + 1, QLatin1String(" AS zev_sub"));
        pos = m.capturedStart() + 4;
    }
}

QString serverSpelling(const QString& given)
{
    // A column a test adds is named as written.
    static const QRegularExpression added(QStringLiteral(R"(\bADD\s+COLUMN\s+(\w+))"), QRegularExpression::CaseInsensitiveOption);
    // The file's blob literal X'0A1B' is the server's '\x0A1B'::bytea.
    static const QRegularExpression blob(QStringLiteral(R"(\bX'([0-9A-Fa-f]*)')"));
    QString text = QString(given).replace(added, QStringLiteral("ADD COLUMN \"\\1\""));
    for (QRegularExpressionMatch m = blob.match(text); m.hasMatch(); m = blob.match(text, m.capturedStart() + 1)) {
        const QString bytes = QStringLiteral("'\\x") + m.captured(1) + QStringLiteral("'::bytea");
        text.replace(m.capturedStart(), m.capturedLength(), bytes);
    }
    const QString sql = namedSubqueries(text);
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
    struct Named {
        const schema::Table* table;
        qsizetype at;
        int statement;
    };
    std::vector<Named> named;
    for (const Word& w : words)
        if (const schema::Table* t = spellings().tables.value(folded(QStringView(sql).mid(w.at, w.length))))
            named.push_back({t, w.at, w.statement});
    // A column belongs to the nearest table of its statement named after it (the FROM after a
    // select list), else to the nearest one before it.
    const auto columnOf = [&](const Word& w) -> const schema::Column* {
        const QStringView word = QStringView(sql).mid(w.at, w.length);
        for (const Named& n : named)
            if (n.statement == w.statement && n.at > w.at)
                if (const schema::Column* c = n.table->column(word))
                    return c;
        for (auto n = named.rbegin(); n != named.rend(); ++n)
            if (n->statement == w.statement && n->at < w.at)
                if (const schema::Column* c = n->table->column(word))
                    return c;
        return nullptr;
    };
    QString out;
    qsizetype done = 0;
    for (const Word& w : words) {
        const QStringView word = QStringView(sql).mid(w.at, w.length);
        QString spelled;
        if (const schema::Table* t = spellings().tables.value(folded(word))) {
            spelled = t->name;
        } else {
            if (const schema::Column* col = columnOf(w))
                spelled = col->name;
            if (spelled.isEmpty() && folded(word) == QLatin1String("zev_schema_version"))
                spelled = QStringLiteral("zev_schema_version");
        }
        // The file's char(n) is the server's chr(n).
        if (spelled.isEmpty() && word.compare(QLatin1String("char"), Qt::CaseInsensitive) == 0
            && w.at + w.length < sql.size() && sql[w.at + w.length] == u'(') {
            out += QStringView(sql).mid(done, w.at - done);
            out += QLatin1String("chr");
            done = w.at + w.length;
            continue;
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
