#include "server_clinic.h"

#include "connection.h"
#include "db_error.h"
#include "server_copy.h"
#include "sql_quote.h"
#include "timing.h"

#include <QTextStream>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace zev::bench {

namespace {

// A connection to the server's own database of `serverUrl`, for creating and dropping others.
void openAdmin(Connection& admin, const QString& serverUrl)
{
    admin.setDatabasePath(serverUrl);
    admin.setPassword(QString::fromUtf8(qgetenv("PGPASSWORD")));
    admin.open();
}

}  // namespace

QString withDatabase(const QString& serverUrl, const QString& database)
{
    const qsizetype scheme = serverUrl.indexOf(QLatin1String("://"));
    const qsizetype authority = scheme < 0 ? 0 : scheme + 3;
    qsizetype query = serverUrl.indexOf(QLatin1Char('?'), authority);
    if (query < 0)
        query = serverUrl.size();
    // The path starts at the first '/' before the query (a socket folder in the query has its own).
    const qsizetype path = serverUrl.indexOf(QLatin1Char('/'), authority);
    if (path < 0 || path > query)
        return serverUrl.left(query) + QLatin1Char('/') + database + serverUrl.mid(query);
    return serverUrl.left(path + 1) + database + serverUrl.mid(query);
}

bool dropServerDatabase(const QString& serverUrl, const QString& database)
{
    try {
        Connection admin;
        openAdmin(admin, serverUrl);
        admin.executeEngineSql(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(sql::identifier(database)));
        return true;
    } catch (const DbError&) {
        return false;
    }
}

QString copyClinicToServer(const QString& file, const QString& serverUrl, const QString& database, const char* tool)
{
    const QString problem = makedb::serverAddressProblem(serverUrl);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", tool, qPrintable(problem));
        return {};
    }
    try {
        Connection admin;
        openAdmin(admin, serverUrl);
        const QString name = sql::identifier(database);
        admin.executeEngineSql(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        admin.executeEngineSql(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name));
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s: cannot make the server database %s: %s\n", tool, qPrintable(database), qPrintable(e.message()));
        return {};
    }
    const QString url = withDatabase(serverUrl, database);
    QString log;
    QTextStream logStream(&log);
    const auto t0 = std::chrono::steady_clock::now();
    try {
        makedb::copyToServer(file, url, logStream);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: copying the clinic to the server failed: %s\n", tool, e.what());
        return {};
    }
    out() << "copied the clinic to the server database " << database << " in "
          << QString::number(msSince(t0) / 1000, 'f', 1) << " s (row counts checked)\n";
    out().flush();
    return url;
}

}  // namespace zev::bench
