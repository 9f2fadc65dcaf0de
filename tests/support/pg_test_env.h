#pragma once
// The throwaway PostgreSQL server of the tests (scripts/pg-test-server, started by scripts/test):
// its address and password come from ZEV_TEST_PG_URL and ZEV_TEST_PG_PASSWORD. Without them a
// test that needs the server is skipped, or, under CI=true, fails: CI never passes by skipping.
//
//     ZEV_REQUIRE_PG_TEST_SERVER(server);   // in a test function (or initTestCase)
//     ... server.url, server.password ...

#include <QString>
#include <QTest>
#include <optional>

namespace zev::test {

struct PgTestServer {
    QString url;       // a libpq address of the server's maintenance database "postgres"
    QString password;  // the login's password: never print or log it
};

inline bool runningInCi()
{
    const QString ci = qEnvironmentVariable("CI").trimmed().toLower();
    return !ci.isEmpty() && ci != QLatin1String("0") && ci != QLatin1String("false");
}

// The server, or nullopt after the current test was skipped (failed under CI); the caller returns.
inline std::optional<PgTestServer> pgTestServer(const char* file, int line)
{
    PgTestServer s{qEnvironmentVariable("ZEV_TEST_PG_URL"), qEnvironmentVariable("ZEV_TEST_PG_PASSWORD")};
    if (!s.url.isEmpty() && !s.password.isEmpty())
        return s;
    const char* why = "no test database server: ZEV_TEST_PG_URL and ZEV_TEST_PG_PASSWORD are not set "
                      "(scripts/test starts one)";
    if (runningInCi())
        QTest::qFail(why, file, line);
    else
        QTest::qSkip(why, file, line);
    return std::nullopt;
}

// The same address naming another database of the server.
inline QString pgDatabaseUrl(const QString& url, const QString& database)
{
    const qsizetype scheme = url.indexOf(QLatin1String("://"));
    const qsizetype path = url.indexOf(QLatin1Char('/'), scheme < 0 ? 0 : scheme + 3);
    if (scheme < 0 || path < 0)
        return url + QLatin1Char('/') + database;
    qsizetype end = url.indexOf(QLatin1Char('?'), path);
    if (end < 0)
        end = url.size();
    return url.left(path + 1) + database + url.mid(end);
}

}  // namespace zev::test

#define ZEV_REQUIRE_PG_TEST_SERVER(var)                                                               \
    const std::optional<zev::test::PgTestServer> var##_found = zev::test::pgTestServer(__FILE__, __LINE__); \
    if (!var##_found)                                                                                  \
        return;                                                                                        \
    const zev::test::PgTestServer& var = *var##_found

// A test that finds no server: skipped, or failed under CI (where the test command started one).
#define ZEV_PG_SKIP(why)                                                                          \
    do {                                                                                           \
        if (::zev::test::runningInCi())                                                            \
            QFAIL(why);                                                                            \
        QSKIP(why);                                                                                \
    } while (false)
