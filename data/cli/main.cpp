// zev-sql: runs statements in the program's SQL dialect on the clinic database, through the same
// Connection and Dataset the windows use, and writes results as tab-separated lines.
//
//   zev-sql [--db FILE|ADDRESS] [--param NAME=VALUE ...] [--translate] [STATEMENT]
//
// ADDRESS names a database server ("postgresql://host/db" or "host:port/db"); its login's password
// comes from the PGPASSWORD environment variable or the program's database password setting,
// never from the command line.
//
// Without STATEMENT, one statement per line is read from standard input. Exit status: 0 on
// success, 1 when a statement failed, 2 on wrong usage or a database that cannot be opened.

#include "cli_format.h"
#include "connection.h"
#include "dataset.h"
#include "db_error.h"
#include "jet/translator.h"
#include "schema.h"
#include "server_address.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QTextStream>
#include <cstdio>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

using namespace zev;

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "Usage: zev-sql [--db FILE|ADDRESS] [--param NAME=VALUE ...] [--translate] [STATEMENT]\n"
    "Runs STATEMENT on the clinic database, or one statement per line read from standard input\n"
    "(a line ending in \\ continues on the next; empty lines are skipped).\n"
    "  --db FILE           the database file (default: zev_vt.mde beside zev-sql)\n"
    "  --db ADDRESS        a database server: postgresql://[user@]host[:port]/database or\n"
    "                      [user@]host:port/database; the password is taken from PGPASSWORD or\n"
    "                      the program's database password setting\n"
    "  --param NAME=VALUE  the value bound to :NAME (repeatable)\n"
    "  --translate         print the engine SQL of each statement, run nothing\n"
    "  -h, --help          show this text\n";

using Params = std::vector<std::pair<QString, QString>>;

void write(std::FILE* to, const QString& text)
{
    const QByteArray u = text.toUtf8();
    std::fwrite(u.constData(), 1, size_t(u.size()), to);
}

void writeLine(const QString& text)
{
    write(stdout, text + u'\n');
}

void reportError(const QString& message, const QString& statement)
{
    std::fflush(stdout);
    write(stderr, QStringLiteral("zev-sql: %1\n  statement: %2\n").arg(message, statement));
    std::fflush(stderr);
}

int usageError(const QString& message)
{
    write(stderr, QStringLiteral("zev-sql: %1\n").arg(message));
    write(stderr, QString::fromUtf8(kUsage));
    return kExitUsage;
}

// The server login's password: PGPASSWORD, else the program's own setting of the signed-in user.
QString serverPassword()
{
    const QByteArray env = qgetenv("PGPASSWORD");
    if (!env.isEmpty())
        return QString::fromUtf8(env);
    return QSettings(QStringLiteral("ZEV"), QStringLiteral("ZEV")).value(QStringLiteral("K_DB_PASS")).toString();
}

bool hasParam(const Params& params, const QString& name)
{
    for (const auto& p : params)
        if (schema::sameName(p.first, name))
            return true;
    return false;
}

void writeResult(const Dataset& q)
{
    QStringList fields;
    for (int c = 0; c < q.fieldCount(); ++c)
        fields << cli::escapeText(q.fieldName(c));
    writeLine(fields.join(u'\t'));
    for (int r = 0; r < q.recordCount(); ++r) {
        fields.clear();
        for (int c = 0; c < q.fieldCount(); ++c)
            fields << cli::fieldText(q.valueAt(r, c));
        writeLine(fields.join(u'\t'));
    }
}

// Runs one statement and writes its result or the number of rows it changed. Returns false
// after writing the error.
bool runStatement(Connection& conn, const QString& statement, const Params& params)
{
    Dataset q(conn, QStringLiteral("zevSql"));
    try {
        q.setSql(statement);
        for (const auto& [name, value] : params)
            q.setParam(name, value);
        // A copy: the connection's translation cache may move its entries while the query runs.
        const jet::Translation t = conn.translate(statement, {});
        for (const QString& name : t.paramNames)
            if (!hasParam(params, name))
                throw DbError(QStringLiteral("No value given for parameter :%1.").arg(name), statement);
        if (t.kind == jet::StatementKind::Select) {
            q.open();
            writeResult(q);
        } else {
            writeLine(QString::number(q.execute()));
        }
    } catch (const DbError& e) {
        reportError(e.message(), e.statement().isEmpty() ? statement : e.statement());
        return false;
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()), statement);
        return false;
    }
    std::fflush(stdout);
    return true;
}

bool translateStatement(const QString& statement)
{
    try {
        writeLine(cli::singleLine(jet::translate(statement).sql));
    } catch (const DbError& e) {
        reportError(e.message(), e.statement().isEmpty() ? statement : e.statement());
        return false;
    }
    std::fflush(stdout);
    return true;
}

// Feeds each statement of standard input to `run`: a line ending in '\' continues on the next
// (joined with a space), empty lines are skipped. Returns false when any statement failed.
bool forEachInputStatement(const std::function<bool(const QString&)>& run)
{
    QTextStream in(stdin);
    bool ok = true;
    QString pending;
    bool continued = false;
    QString line;
    while (in.readLineInto(&line)) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.endsWith(u'\\')) {
            line.chop(1);
            pending += line + u' ';
            continued = true;
            continue;
        }
        const QString statement = (pending + line).trimmed();
        pending.clear();
        continued = false;
        if (!statement.isEmpty())
            ok = run(statement) && ok;
    }
    if (continued && !pending.trimmed().isEmpty())
        ok = run(pending.trimmed()) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zev-sql"));
    // Regional dates and numbers in statements and parameters read as the program reads them.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));

    QCommandLineParser parser;
    const QCommandLineOption dbOption(QStringLiteral("db"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption paramOption(QStringLiteral("param"), QString(), QStringLiteral("NAME=VALUE"));
    const QCommandLineOption translateOption(QStringLiteral("translate"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({dbOption, paramOption, translateOption, helpOption});
    parser.addPositionalArgument(QStringLiteral("statement"), QString(), QStringLiteral("[STATEMENT]"));
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    if (parser.isSet(helpOption)) {
        write(stdout, QString::fromUtf8(kUsage));
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return usageError(QStringLiteral("give one statement (quote it), or none to read standard input."));

    Params params;
    for (const QString& p : parser.values(paramOption)) {
        const qsizetype eq = p.indexOf(u'=');
        QString name = eq < 0 ? QString() : p.left(eq).trimmed();
        if (name.startsWith(u':'))
            name.remove(0, 1);
        if (name.isEmpty())
            return usageError(QStringLiteral("--param needs NAME=VALUE, got '%1'.").arg(p));
        params.emplace_back(name, p.mid(eq + 1));
    }

    std::function<bool(const QString&)> run;
    Connection conn;
    if (parser.isSet(translateOption)) {
        run = translateStatement;
    } else {
        const QString db = parser.isSet(dbOption)
                               ? parser.value(dbOption)
                               : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zev_vt.mde"));
        // A server's address goes to the connection as it is; only a file's path is shown the
        // platform's way.
        const QString server = serverAddressUri(db);
        conn.setDatabasePath(server.isEmpty() ? db : server);
        QString password;
        if (!server.isEmpty()) {
            password = serverPassword();
            conn.setPassword(password);
        }
        try {
            conn.open();
        } catch (const DbError& e) {
            QString why = e.message();
            const QString shown = server.isEmpty() ? QDir::toNativeSeparators(db) : shownAddress(server);
            if (!server.isEmpty())
                why.replace(server, shown);
            if (!password.isEmpty())
                why.replace(password, QStringLiteral("***"));
            write(stderr, QStringLiteral("zev-sql: cannot open the database '%1': %2\n").arg(shown, why));
            return kExitUsage;
        }
        run = [&](const QString& s) { return runStatement(conn, s, params); };
    }

    const bool ok = positional.isEmpty() ? forEachInputStatement(run) : run(positional.first());
    return ok ? 0 : kExitFailed;
}
