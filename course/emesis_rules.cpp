#include "emesis_rules.h"

#include "turkish.h"

#include <QSet>

namespace zev::course {

QString EmesisBlankLevelMessage()
{
    return QStringLiteral("Emezis Alanı Boş Bırakılmış.Düzeltiniz");
}

EmesisScore ComputeEmesisScore(const QStringList& levels, int lastScore)
{
    EmesisScore out;
    if (levels.isEmpty()) {
        out.score = lastScore;
        return out;
    }
    int top = 0, c2 = 0, c3 = 0, c4 = 0;
    for (const QString& level : levels) {
        const QString t = level.trimmed();
        if (t.isEmpty() || t == QLatin1String("0"))
            continue;
        bool isNumber = false;
        const int v = t.toInt(&isNumber);
        // Only levels 1..5 count: a mistyped "7" must not turn a cisplatin course into score 1.
        if (!isNumber || v > 5)
            continue;
        if (v < 1) {
            if (top == 0) {
                out.blankLevel = true;
                return out;
            }
            continue;
        }
        top = qMax(top, v);
        c2 += v == 2;
        c3 += v == 3;
        c4 += v == 4;
    }
    switch (top) {
    case 5: out.score = 5; break;
    case 4: out.score = c4 >= 2 || c3 >= 1 || c2 >= 3 ? 5 : 4; break;
    case 3: out.score = c3 >= 3 || (c3 == 2 && c2 >= 3) ? 5 : c2 >= 3 ? 4 : 3; break;
    case 2: out.score = c2 >= 4 ? 3 : 2; break;
    default: out.score = 1; break;
    }
    out.remember = true;
    return out;
}

bool NoteOwnsPremedication(const QString& note, const QString& drug)
{
    return !drug.isEmpty() && note.contains(drug + QLatin1Char(':'), Qt::CaseSensitive);
}

std::optional<QString> BuildPremedicationText(const QStringList& names,
                                              const QList<PremedicationText>& texts,
                                              const QString& note)
{
    if (names.isEmpty())
        return std::nullopt;
    QSet<QString> named;
    for (const QString& n : names)
        named.insert(turkish::fold(n));

    const QString crlf = QStringLiteral("\r\n");
    QString out = note;
    for (const PremedicationText& r : texts) {
        if (!named.contains(turkish::fold(r.drug)) || NoteOwnsPremedication(note, r.drug))
            continue;
        const QString part = QStringLiteral("*** ") + r.drug + QStringLiteral(" Adlı İlacın Premedikasyonu;")
            + crlf + r.text;
        if (note.isEmpty())
            out += part;
        else
            out = QStringLiteral("*** ") + out + crlf + part;
    }
    return out;
}

}  // namespace zev::course
