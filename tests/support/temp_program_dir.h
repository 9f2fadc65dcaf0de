#pragma once
// A temporary program folder holding a fresh copy of the delivered database, one per test.

#include <QString>
#include <QTemporaryDir>

namespace zev::test {

// The database built by the build, beside the program.
QString builtDatabasePath();

class TempProgramDir {
public:
    TempProgramDir();  // copies the built database into a new temporary folder
    bool isValid() const { return m_dir.isValid() && m_ok; }
    QString path() const { return m_dir.path(); }
    QString databasePath() const;  // <path>/zev_vt.mde
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

}  // namespace zev::test
