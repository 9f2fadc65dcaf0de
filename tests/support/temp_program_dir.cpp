#include "temp_program_dir.h"

#include <QFile>

namespace zev::test {

QString builtDatabasePath()
{
    return QStringLiteral(ZEV_TEMPLATE_DATABASE);
}

TempProgramDir::TempProgramDir()
{
    if (m_dir.isValid())
        m_ok = QFile::copy(builtDatabasePath(), databasePath())
               && QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
}

QString TempProgramDir::databasePath() const
{
    return m_dir.filePath(QStringLiteral("zev_vt.mde"));
}

}  // namespace zev::test
