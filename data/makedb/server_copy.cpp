#include "server_copy.h"

#include "engine.h"
#include "schema.h"
#include "schema_postgres.h"
#include "schema_upgrade.h"
#include "sql_quote.h"
#include "sqlite_util.h"

#include <QFileInfo>
#include <QTextStream>
#include <charconv>
#include <cmath>
#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace zev::makedb {

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

// libpq reads the scheme in lower case only.
QByteArray libpqAddress(const QString& url)
{
    const qsizetype scheme = url.indexOf(QLatin1String("://"));
    return (url.left(scheme).toLower() + url.mid(scheme)).toUtf8();
}

struct ResultFree {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

// One server connection. Its messages never hold the password (libpq does not repeat it).
class Server {
public:
    explicit Server(const QString& url)
    {
        m_conn = PQconnectdb(libpqAddress(url).constData());
        if (!m_conn)
            fail(QStringLiteral("cannot connect to the server database: out of memory"));
        if (PQstatus(m_conn) != CONNECTION_OK)
            fail(QStringLiteral("cannot connect to the server database: ") + message());
        if (PQsetClientEncoding(m_conn, "UTF8") != 0)
            fail(QStringLiteral("the server does not take UTF-8 text: ") + message());
        exec(QStringLiteral("SET client_min_messages = warning"));
    }
    ~Server()
    {
        if (m_inTransaction)
            Result(PQexec(m_conn, "ROLLBACK"));
        PQfinish(m_conn);
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    QString message() const { return QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(); }

    // Statements without parameters and without rows.
    void exec(const QString& sql)
    {
        const Result r(PQexec(m_conn, sql.toUtf8().constData()));
        const ExecStatusType s = PQresultStatus(r.get());
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
            fail(resultMessage(r.get()) + QStringLiteral("\n") + sql);
    }

    // A query with text parameters.
    Result query(const QString& sql, const QList<QByteArray>& params = {})
    {
        std::vector<const char*> values;
        for (const QByteArray& p : params)
            values.push_back(p.constData());
        Result r(PQexecParams(m_conn, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(), nullptr,
                              nullptr, 0));
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
            fail(resultMessage(r.get()) + QStringLiteral("\n") + sql);
        return r;
    }

    static QString text(const Result& r, int row, int col)
    {
        return QString::fromUtf8(PQgetvalue(r.get(), row, col));
    }
    static bool isNull(const Result& r, int row, int col) { return PQgetisnull(r.get(), row, col) != 0; }

    void begin()
    {
        exec(QStringLiteral("BEGIN"));
        m_inTransaction = true;
    }
    // A transaction that failed answers COMMIT with ROLLBACK and no error: only "COMMIT" is success.
    void commit()
    {
        const Result r(PQexec(m_conn, "COMMIT"));
        m_inTransaction = false;
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK || qstrcmp(PQcmdStatus(r.get()), "COMMIT") != 0)
            fail(QStringLiteral("the server did not commit the copy: ") + resultMessage(r.get()));
    }

    void startCopy(const QString& sql)
    {
        const Result r(PQexec(m_conn, sql.toUtf8().constData()));
        if (PQresultStatus(r.get()) != PGRES_COPY_IN)
            fail(resultMessage(r.get()) + QStringLiteral("\n") + sql);
    }
    void putCopyData(const QByteArray& data)
    {
        if (PQputCopyData(m_conn, data.constData(), int(data.size())) != 1)
            fail(message());
    }
    // Ends the rows; the number the server stored.
    qint64 endCopy()
    {
        if (PQputCopyEnd(m_conn, nullptr) != 1)
            fail(message());
        const Result r(PQgetResult(m_conn));
        drain();
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
            fail(resultMessage(r.get()));
        return QByteArray(PQcmdTuples(r.get())).toLongLong();
    }
    // Ends the rows with an error: the server stores none of them.
    void abortCopy(const char* reason)
    {
        PQputCopyEnd(m_conn, reason);
        drain();
    }

private:
    QString resultMessage(PGresult* r) const
    {
        const QString m = r ? QString::fromUtf8(PQresultErrorMessage(r)).trimmed() : QString();
        return m.isEmpty() ? message() : m;
    }
    void drain()
    {
        while (PGresult* rest = PQgetResult(m_conn))
            PQclear(rest);
    }

    PGconn* m_conn = nullptr;
    bool m_inTransaction = false;
};

// The file, read-only, inside one read transaction: every table is read from the same state.
class SourceFile {
public:
    explicit SourceFile(const QString& path)
    {
        if (!QFileInfo(path).isFile())
            fail(QStringLiteral("%1: no such file").arg(path));
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            const QString why = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_close(m_db);
            m_db = nullptr;
            fail(QStringLiteral("%1: cannot be opened (%2)").arg(path, why));
        }
        sqlite3_busy_timeout(m_db, 10000);
        try {
            exec(m_db, QStringLiteral("BEGIN"));
            const int version = schema::fileVersion(m_db);
            if (version < 0)
                fail(QStringLiteral("%1 cannot be read as a database of this program (%2)").arg(path, QString::fromUtf8(sqlite3_errmsg(m_db))));
            if (version != schema::kSchemaVersion)
                fail(QStringLiteral("%1 is of schema version %2, this program's is %3: bring it up to date first "
                                    "(zev-makedb --update FILE)")
                         .arg(path)
                         .arg(version)
                         .arg(schema::kSchemaVersion));
            Statement check(m_db, QStringLiteral("PRAGMA quick_check"));
            if (!check.step() || check.text(0) != QLatin1String("ok"))
                fail(QStringLiteral("%1 is damaged (%2)").arg(path, check.text(0)));
        } catch (...) {
            sqlite3_close(m_db);
            throw;
        }
    }
    ~SourceFile() { sqlite3_close(m_db); }
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    sqlite3* db() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// One value in PostgreSQL's COPY text format.
void appendCell(QByteArray& out, sqlite3_stmt* st, int col)
{
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_NULL:
        out += "\\N";
        return;
    case SQLITE_INTEGER:
        out += QByteArray::number(sqlite3_column_int64(st, col));
        return;
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(st, col);
        if (std::isnan(d)) {
            out += "NaN";
        } else if (std::isinf(d)) {
            out += d > 0 ? "Infinity" : "-Infinity";
        } else {
            // The shortest text that reads back as the same double.
            char buf[64];
            const auto r = std::to_chars(buf, buf + sizeof buf, d);
            out.append(buf, int(r.ptr - buf));
        }
        return;
    }
    case SQLITE_BLOB: {
        // bytea's hex form; its backslash doubled for the copy format.
        const QByteArray bytes(static_cast<const char*>(sqlite3_column_blob(st, col)), sqlite3_column_bytes(st, col));
        out += "\\\\x";
        out += bytes.toHex();
        return;
    }
    default: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        const int n = sqlite3_column_bytes(st, col);
        for (int i = 0; i < n; ++i) {
            switch (p[i]) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += p[i];
            }
        }
        return;
    }
    }
}

qint64 fileCount(sqlite3* db, const schema::Table& t)
{
    Statement count(db, QStringLiteral("SELECT count(*) FROM %1").arg(sql::identifier(t.name)));
    count.step();
    return count.integer(0);
}

// Sends the table's rows; the number the server stored.
qint64 copyRows(sqlite3* db, Server& server, const schema::Table& t)
{
    QStringList cols;
    for (const schema::Column& c : t.columns)
        cols << sql::identifier(c.name);
    const QString table = sql::identifier(t.name);
    Statement rows(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(cols.join(','), table));
    server.startCopy(QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, cols.join(',')));
    const int n = int(t.columns.size());
    QByteArray buffer;
    try {
        while (rows.step()) {
            for (int i = 0; i < n; ++i) {
                if (i)
                    buffer += '\t';
                appendCell(buffer, rows.handle(), i);
            }
            buffer += '\n';
            if (buffer.size() >= (1 << 20)) {
                server.putCopyData(buffer);
                buffer.clear();
            }
        }
        if (!buffer.isEmpty())
            server.putCopyData(buffer);
    } catch (const std::exception& e) {
        server.abortCopy(e.what());
        throw;
    }
    return server.endCopy();
}

// Every numbered column of the table: its sequence continues past the largest value.
void advanceSequences(Server& server, const schema::Table& t)
{
    const QByteArray name = t.name.toUtf8();
    const Result seqs = server.query(
        QStringLiteral("SELECT a.attname, pg_get_serial_sequence(quote_ident($1), a.attname) FROM pg_attribute a "
                       "WHERE a.attrelid = quote_ident($1)::regclass AND a.attnum > 0 AND NOT a.attisdropped"),
        {name});
    for (int i = 0; i < PQntuples(seqs.get()); ++i) {
        if (Server::isNull(seqs, i, 1))
            continue;
        server.query(QStringLiteral("SELECT setval($1::regclass, (SELECT GREATEST(COALESCE(MAX(%1), 0), 0) + 1 FROM %2), false)")
                         .arg(sql::identifier(Server::text(seqs, i, 0)), sql::identifier(t.name)),
                     {Server::text(seqs, i, 1).toUtf8()});
    }
}

}  // namespace

QString serverAddressProblem(const QString& url)
{
    if (!engine::isServerAddress(url))
        // Not repeated: a mistyped argument may hold a password.
        return QStringLiteral("not a server address (postgresql://USER@HOST[:PORT]/DATABASE)");
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(libpqAddress(url).constData(), &error);
    if (!options) {
        // libpq's text may quote the address, and with it a password.
        PQfreemem(error);
        return QStringLiteral("the server address cannot be read (postgresql://USER@HOST[:PORT]/DATABASE)");
    }
    bool password = false;
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (qstrcmp(o->keyword, "password") == 0 && o->val && *o->val)
            password = true;
    PQconninfoFree(options);
    if (password)
        return QStringLiteral("the server address holds a password: give it through PGPASSWORD or the password "
                              "file instead, never on the command line");
    return {};
}

void copyToServer(const QString& file, const QString& url, QTextStream& log)
{
    const QString problem = serverAddressProblem(url);
    if (!problem.isEmpty())
        fail(problem);
    SourceFile source(file);
    Server server(url);
    server.begin();

    QStringList names{QStringLiteral("zev_schema_version")};
    for (const schema::Table& t : schema::tables())
        names << t.name;
    QStringList present;
    for (const QString& name : names) {
        const Result r = server.query(QStringLiteral("SELECT to_regclass(quote_ident($1)) IS NOT NULL"), {name.toUtf8()});
        if (Server::text(r, 0, 0) == QLatin1String("t"))
            present << name;
    }
    if (!present.isEmpty())
        fail(QStringLiteral("the server database already holds %1: a clinic's database is copied only into an empty "
                            "one; nothing was written")
                 .arg(present.size() > 5 ? QStringLiteral("%1 and %2 more of the tables")
                                               .arg(present.mid(0, 5).join(QStringLiteral(", ")))
                                               .arg(present.size() - 5)
                                         : present.join(QStringLiteral(", "))));

    for (const QString& stmt : schema::postgresCreateStatements()) {
        try {
            server.exec(stmt);
        } catch (const std::exception& e) {
            fail(QStringLiteral("creating the schema: %1\nnothing was written").arg(QString::fromUtf8(e.what())));
        }
    }

    QStringList report;
    for (const schema::Table& t : schema::tables()) {
        try {
            const qint64 inFile = fileCount(source.db(), t);
            const qint64 copied = copyRows(source.db(), server, t);
            advanceSequences(server, t);
            const Result r = server.query(QStringLiteral("SELECT count(*) FROM %1").arg(sql::identifier(t.name)));
            const qint64 onServer = Server::text(r, 0, 0).toLongLong();
            if (copied != inFile || onServer != inFile)
                fail(QStringLiteral("%1 rows in the file, %2 on the server").arg(inFile).arg(onServer));
            report << QStringLiteral("%1: %2 rows").arg(t.name).arg(onServer);
        } catch (const std::exception& e) {
            fail(QStringLiteral("%1: %2\nnothing was written").arg(t.name, QString::fromUtf8(e.what())));
        }
    }
    server.commit();
    for (const QString& line : report)
        log << line << "\n";
}

}  // namespace zev::makedb
