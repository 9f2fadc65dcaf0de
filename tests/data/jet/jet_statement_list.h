#pragma once
// The statements the windows run (jet_statements.txt), with their run-time values filled in.

#include "values.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace zev::test {

// Values put in for the placeholders of the statement list.
inline QString filled(QString s, const QString& table)
{
    static const QRegularExpression re(QStringLiteral("\\{([^}]*)\\}"));
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(s);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString before = s.mid(last, m.capturedStart() - last);
        out += before;
        const bool quoted = out.count(u'\'') % 2 == 1;
        const QString name = m.captured(1);
        QString v;
        if (quoted) {
            if (name.contains(QLatin1String("number")) || name == "TC_No")
                v = QStringLiteral("12345678901");
            else if (name == "Doz" || name == "Hesaplanan")
                v = QStringLiteral("144,5");
            else if (name == "date")
                v = QStringLiteral("23.12.2026");
            else if (name == "approval date")
                v = zev::values::emptyDateText();
            else if (name == "S")
                v = QStringLiteral("_2_7_1_14");
            else if (name == "UserName")
                v = QStringLiteral("Ayşe.Işık");
            else
                v = QStringLiteral("Çağrı Işık");
        } else if (name == "list" || name == "ids" || name == "keys") {
            v = QStringLiteral("1,2,3");
        } else if (name == "names") {
            v = QStringLiteral("'Ondansetron','İlaç'");
        } else if (name.startsWith(QLatin1String("quoted"))) {
            v = QStringLiteral("'Hasta''nın ilacı'");
        } else if (name == "table") {
            v = table;
        } else if (name == "D" && m.capturedEnd() == s.trimmed().size()) {
            // The statement ends here: the rest of the row, dose to position.
            v = QStringLiteral("144.5,150,'mg','mg','iv',2,'1','','','','','','','',1)");
        } else {
            v = QStringLiteral("7");
        }
        out += v;
        last = m.capturedEnd();
    }
    return out + s.mid(last);
}

inline QStringList statementList()
{
    QFile f(QFINDTESTDATA("jet_statements.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    bool multi = false;
    QString block;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.startsWith(u'#')) {
            multi = multi || line == QLatin1String("# multi-line");
            continue;
        }
        if (!multi) {
            if (!line.trimmed().isEmpty())
                out << line;
        } else if (line.trimmed().isEmpty()) {
            if (!block.isEmpty())
                out << block;
            block.clear();
        } else {
            block += (block.isEmpty() ? QString() : QStringLiteral("\n")) + line;
        }
    }
    if (!block.isEmpty())
        out << block;
    return out;
}

}  // namespace zev::test
