#include "connection_string.h"

#include "server_address.h"

#include <QDebug>

namespace zev {

namespace {

const QString kProvider = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0");
const QString kPassword = QStringLiteral(";Jet OLEDB:Database Password=");
const QString kDataSource = QStringLiteral(";Data Source=");
const QString kSecurity = QStringLiteral(";Persist Security Info=False");

}  // namespace

ConnectionString ConnectionString::forFile(const QString& dataSource, const QString& databasePassword)
{
    ConnectionString cs;
    cs.m_set = true;
    cs.m_dataSource = dataSource;
    cs.m_password = databasePassword;
    return cs;
}

ConnectionString ConnectionString::forServer(const QString& uri, const QString& databasePassword)
{
    ConnectionString cs = forFile(uri, databasePassword);
    cs.m_server = true;
    return cs;
}

QString ConnectionString::serverUri(const QString& shareAddress)
{
    return serverAddressUri(shareAddress);
}

QString ConnectionString::shownAddress(const QString& address)
{
    return zev::shownAddress(address);
}

QString ConnectionString::assembled() const
{
    if (!m_set)
        return {};
    return kProvider + kPassword + m_password + kDataSource + m_dataSource + kSecurity;
}

QDebug operator<<(QDebug debug, const ConnectionString& cs)
{
    QDebugStateSaver saver(debug);
    if (cs.isEmpty())
        debug.nospace().noquote() << "ConnectionString()";
    else
        debug.nospace().noquote() << "ConnectionString(" << kProvider << kPassword << "***" << kDataSource
                        << ConnectionString::shownAddress(cs.dataSource()) << kSecurity << ')';
    return debug;
}

}  // namespace zev
