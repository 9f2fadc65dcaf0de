#pragma once
// A temporary program folder holding a fresh copy of the delivered database, one per test.
// Tests never use the clinic's zev_vt.mde in the program folder. With ZEV_TEST_ENGINE=postgres
// the fresh database is one of its own on the test server instead (test_engine.h), and
// databasePath() is its address.

#include "test_engine.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace zev {
class Connection;
}

namespace zev::test {

// The delivered database built by the build (zev_vt_teslim.mde), never the clinic's file.
QString builtDatabasePath();

class TempProgramDir {
public:
    TempProgramDir();  // copies the delivered database into a new temporary folder as zev_vt.mde
    ~TempProgramDir();
    bool isValid() const { return m_dir.isValid() && m_ok; }
    QString path() const { return m_dir.path(); }
    // <path>/zev_vt.mde, or the server database's address.
    QString databasePath() const;
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // Why the database could not be made (empty when isValid()).
    QString error() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ServerDatabase> m_server;
    bool m_ok = false;
};

// Points the connection at the folder's database, with the server login's password when the
// database is on the server.
void useDatabase(Connection& connection, const TempProgramDir& dir);

}  // namespace zev::test
