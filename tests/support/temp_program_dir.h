#pragma once
// A temporary program folder holding a fresh copy of the delivered database, one per test.
// Tests never use the clinic's zev_vt.mde in the program folder.

#include <QString>
#include <QTemporaryDir>

namespace zev::test {

// The delivered database built by the build (zev_vt_teslim.mde), never the clinic's file.
QString builtDatabasePath();

class TempProgramDir {
public:
    TempProgramDir();  // copies the delivered database into a new temporary folder as zev_vt.mde
    bool isValid() const { return m_dir.isValid() && m_ok; }
    QString path() const { return m_dir.path(); }
    QString databasePath() const;  // <path>/zev_vt.mde
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

}  // namespace zev::test
