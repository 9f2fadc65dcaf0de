#include "server_address.h"

#include <QRegularExpression>
#include <QUrl>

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

namespace {

// Where a "scheme://" address keeps its password, read as the server's client (libpq) reads it:
// the user part runs to the first '@' met before any '/', its password from its first ':'; the
// options follow the first '?' after it, separated by '&'.
struct PasswordParts {
    qsizetype userPasswordStart = -1;  // the ':' before the password
    qsizetype userPasswordEnd = -1;    // the '@' after it
    qsizetype queryStart = -1;         // the '?'
};

bool isServerUriWithScheme(const QString& address, qsizetype* afterScheme)
{
    if (serverAddressUri(address).isEmpty())
        return false;
    const qsizetype scheme = address.indexOf(QLatin1String("://"));
    if (scheme < 0)
        return false;  // "host:port/database": no password can be written into it
    *afterScheme = scheme + 3;
    return true;
}

PasswordParts passwordParts(const QString& address, qsizetype start)
{
    PasswordParts parts;
    qsizetype p = start;
    while (p < address.size() && address[p] != u'@' && address[p] != u'/')
        ++p;
    qsizetype hostStart = start;
    if (p < address.size() && address[p] == u'@') {
        const qsizetype colon = address.indexOf(u':', start);
        if (colon >= 0 && colon < p) {
            parts.userPasswordStart = colon;
            parts.userPasswordEnd = p;
        }
        hostStart = p + 1;
    }
    parts.queryStart = address.indexOf(u'?', hostStart);
    return parts;
}

QString decoded(QStringView text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

bool isPasswordOption(QStringView option)
{
    const qsizetype eq = option.indexOf(u'=');
    return eq >= 0 && decoded(option.left(eq)).compare(QLatin1String("password"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString addressWithoutPassword(const QString& address)
{
    qsizetype start = 0;
    if (!isServerUriWithScheme(address, &start))
        return address;
    const PasswordParts parts = passwordParts(address, start);
    QString out = address;
    if (parts.queryStart >= 0) {
        QStringList kept;
        bool removed = false;
        for (const QString& option : address.mid(parts.queryStart + 1).split(u'&')) {
            if (isPasswordOption(option))
                removed = true;
            else
                kept << option;
        }
        if (removed)
            out = out.left(parts.queryStart) + (kept.isEmpty() ? QString() : u'?' + kept.join(u'&'));
    }
    // The user part lies before the options: cutting it leaves their position alone.
    if (parts.userPasswordStart >= 0)
        out.remove(parts.userPasswordStart, parts.userPasswordEnd - parts.userPasswordStart);
    return out;
}

QString passwordInAddress(const QString& address)
{
    qsizetype start = 0;
    if (!isServerUriWithScheme(address, &start))
        return {};
    const PasswordParts parts = passwordParts(address, start);
    QString password;
    if (parts.userPasswordStart >= 0)
        password = decoded(QStringView(address).mid(parts.userPasswordStart + 1,
                                                     parts.userPasswordEnd - parts.userPasswordStart - 1));
    if (parts.queryStart >= 0)
        for (const QString& option : address.mid(parts.queryStart + 1).split(u'&'))
            if (isPasswordOption(option))
                password = decoded(QStringView(option).mid(option.indexOf(u'=') + 1));
    return password;
}

}  // namespace zev
