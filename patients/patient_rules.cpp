#include "patient_rules.h"

#include "values.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace zev::patients {

QString alcoholTotalText(const QString& yearsText, double years, double days, double drinks)
{
    if (!(days > 0))
        return {};
    const double total = years * 365.0 / days * drinks;
    const long long rounded = std::llround(total);
    const QString number = rounded == 0 ? QString() : QString::number(rounded);
    return number + QStringLiteral(" Standart Alkol/") + yearsText + QStringLiteral(" Yıl");
}

QString joinTnm(const QString& t, const QString& n, const QString& m)
{
    return t + n + m;
}

namespace {

// (group, the stage's number, its letters, its sub-number); group 0 occult, 1 a stage, 2 other.
std::tuple<int, int, QString, int> stageKey(const QString& stage)
{
    static const QRegularExpression prefix(QStringLiteral("^\\s*evre\\s+"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression form(QStringLiteral("^(0|IV|III|II|I)([A-Za-z]*)(\\d*)$"));
    QString s = stage.trimmed();
    s.remove(prefix);
    if (s.startsWith(QStringLiteral("Okült"), Qt::CaseInsensitive) || s.startsWith(QStringLiteral("OKÜLT")))
        return {0, 0, QString(), 0};
    const auto m = form.match(s);
    if (!m.hasMatch())
        return {2, 0, QString(), 0};
    static const QStringList numerals{QStringLiteral("0"), QStringLiteral("I"), QStringLiteral("II"),
                                      QStringLiteral("III"), QStringLiteral("IV")};
    return {1, int(numerals.indexOf(m.captured(1))), m.captured(2).toLower(), m.captured(3).toInt()};
}

}  // namespace

QStringList sortStages(QStringList stages)
{
    std::stable_sort(stages.begin(), stages.end(), [](const QString& a, const QString& b) {
        const auto ka = stageKey(a);
        const auto kb = stageKey(b);
        if (std::get<0>(ka) == 2 || std::get<0>(kb) == 2)
            return std::get<0>(ka) < std::get<0>(kb);
        return ka < kb;
    });
    return stages;
}

}  // namespace zev::patients
