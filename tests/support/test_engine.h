#pragma once
// The engine the tests' databases live on: the file copy (the default) or, with
// ZEV_TEST_ENGINE=postgres, a fresh database of its own on the throwaway test server
// (ZEV_TEST_PG_URL, ZEV_TEST_PG_PASSWORD), made from a template that holds the delivered data.

#include <QString>

namespace zev {
class Connection;
}

namespace zev::test {

// True when ZEV_TEST_ENGINE asks for the server.
bool onServer();

// Skips the current test on the server engine, naming why (the test inspects the file itself).
#define ZEV_SKIP_ON_SERVER(why)                                                                   \
    do {                                                                                          \
        if (zev::test::onServer())                                                                \
            QSKIP("inspects the database file itself (" why "); the server has no such file");   \
    } while (false)

// A fresh server database copied from the process's template; dropped when the object goes.
class ServerDatabase {
public:
    ServerDatabase();   // exits the process (skip status, or failure under CI) without a server
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    bool isValid() const { return !m_name.isEmpty(); }
    QString url() const { return m_url; }
    QString error() const { return m_error; }

private:
    QString m_name;
    QString m_url;
    QString m_error;
};

// The password of the test server's login (empty on the file engine): never print it.
QString serverPassword();

}  // namespace zev::test
