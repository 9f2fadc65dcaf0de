#include "temp_program_dir.h"

#include "connection.h"

#include <QFile>

namespace zev::test {

QString builtDatabasePath()
{
    return QStringLiteral(ZEV_TEMPLATE_DATABASE);
}

TempProgramDir::TempProgramDir()
{
    if (!m_dir.isValid())
        return;
    if (onServer()) {
        m_server = std::make_unique<ServerDatabase>();
        m_ok = m_server->isValid();
        return;
    }
    m_ok = QFile::copy(builtDatabasePath(), databasePath())
           && QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
}

TempProgramDir::~TempProgramDir() = default;

QString TempProgramDir::databasePath() const
{
    return m_server ? m_server->url() : m_dir.filePath(QStringLiteral("zev_vt.mde"));
}

QString TempProgramDir::error() const
{
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder: ") + m_dir.errorString();
    if (m_server)
        return m_server->error();
    return m_ok ? QString() : QStringLiteral("the delivered database was not copied");
}

void useDatabase(Connection& connection, const TempProgramDir& dir)
{
    connection.setDatabasePath(dir.databasePath());
    connection.setPassword(serverPassword());
}

}  // namespace zev::test
