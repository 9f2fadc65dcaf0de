#include "server_address.h"

#include <QRegularExpression>

namespace zev {

QString serverAddressUri(const QString& shareAddress)
{
    const QString typed = shareAddress.trimmed();
    for (const QLatin1String scheme : {QLatin1String("postgresql://"), QLatin1String("postgres://")})
        if (typed.startsWith(scheme, Qt::CaseInsensitive) && typed.size() > scheme.size())
            return typed;
    // [user@]host:port/database. A host of one letter would be a drive ("C:5432/zev" is a path
    // relative to drive C), and a path has a separator after the database part or no port.
    static const QRegularExpression shortForm(QStringLiteral(
        "^(?:([A-Za-z0-9_.\\-]+)@)?([A-Za-z0-9][A-Za-z0-9.\\-]+|\\[[0-9A-Fa-f:.]+\\]):([0-9]{1,5})/([A-Za-z0-9_\\-]+)$"));
    const QRegularExpressionMatch m = shortForm.match(typed);
    if (!m.hasMatch() || m.captured(3).toInt() < 1 || m.captured(3).toInt() > 65535)
        return {};
    const QString user = m.captured(1);
    return QStringLiteral("postgresql://") + (user.isEmpty() ? QString() : user + u'@') + m.captured(2) + u':'
           + m.captured(3) + u'/' + m.captured(4);
}

QString shownAddress(const QString& address)
{
    if (serverAddressUri(address).isEmpty())
        return address;
    QString shown = address.trimmed();
    // postgresql://user:secret@host/db
    static const QRegularExpression inUserPart(QStringLiteral("^([A-Za-z]+://[^/@:]*):[^/@]*@"));
    shown.replace(inUserPart, QStringLiteral("\\1:***@"));
    // ...?password=secret&...
    static const QRegularExpression inQuery(QStringLiteral("([?&]password=)[^&]*"), QRegularExpression::CaseInsensitiveOption);
    shown.replace(inQuery, QStringLiteral("\\1***"));
    return shown;
}

}  // namespace zev
