#include "sql_quote.h"

#include <QRegularExpression>

namespace zev::sql {

QString quote(const QString& text)
{
    QString out = text;
    out.replace('\'', QStringLiteral("''"));
    return '\'' + out + '\'';
}

std::optional<QString> integer(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*-?\d{1,18}\s*$)"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    return QString::number(text.trimmed().toLongLong());
}

QString integer(qint64 v)
{
    return QString::number(v);
}

QString quotedList(const QStringList& texts)
{
    QStringList parts;
    parts.reserve(texts.size());
    for (const QString& t : texts)
        parts << quote(t);
    return parts.join(',');
}

std::optional<QString> integerList(const QStringList& numbers)
{
    QStringList parts;
    for (const QString& n : numbers) {
        auto v = integer(n);
        if (!v)
            return std::nullopt;
        parts << *v;
    }
    return parts.join(',');
}

QString identifier(const QString& name)
{
    return '"' + QString(name).replace('"', QStringLiteral("\"\"")) + '"';
}

}  // namespace zev::sql
