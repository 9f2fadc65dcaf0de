#include "body_measure_rules.h"

#include "measures.h"
#include "values.h"

#include <cmath>

namespace zev::course {

namespace {

using values::numberText;

struct MeasureTexts {
    const char* field;       // "Boy" in the limits message
    const char* questioned;  // "Boyu" in the bound questions
    const char* lowerWords;  // "cm'den küçük"
    const char* upperWords;  // "cm'den büyük"
    const char* unit;        // "cm"
    double lowerBound;
    double upperBound;
};

const MeasureTexts kHeight{"Boy", "Boyu", "cm'den küçük", "cm'den büyük", "cm", kHeightLowerBound, kHeightUpperBound};
const MeasureTexts kWeight{"Kilo", "Kilosu", "kg'dan küçük", "kg'dan büyük", "kg", kWeightLowerBound, kWeightUpperBound};

MeasureCheck check(const MeasureTexts& t, std::optional<double> value, MeasureLimits limits, double previous)
{
    MeasureCheck c;
    if (!value || !std::isfinite(*value)) {
        c.skip = true;
        return c;
    }
    const double v = *value;
    const QString field = QString::fromUtf8(t.field);
    if (v > 0 && measures::outsideLimits(v, limits.lower, limits.upper)) {
        c.limitMessage = measures::limitMessage(field, v, limits.lower, limits.upper);
        return c;
    }
    if (v == 0) {
        c.zero = true;
        return c;
    }
    const QString head = QStringLiteral("Hastanın ") + QString::fromUtf8(t.questioned) + QStringLiteral(" (")
                         + numberText(v) + QStringLiteral(") ");
    const QString tail = QStringLiteral(" işleme devam etmek istiyor musunuz?");
    if (v < t.lowerBound)
        c.boundQuestion = head + numberText(t.lowerBound) + QLatin1Char(' ') + QString::fromUtf8(t.lowerWords) + tail;
    else if (v > t.upperBound)
        c.boundQuestion = head + numberText(t.upperBound) + QLatin1Char(' ') + QString::fromUtf8(t.upperWords) + tail;
    const double difference = std::fabs(previous - v);
    if (previous > 0 && difference >= kMeasureDifference)
        c.differenceMessage = QStringLiteral("Bir Önceki ") + field + QStringLiteral(" Değeri (") + numberText(previous)
                              + QStringLiteral(") İle Girilen ") + field + QStringLiteral(" Değeri (") + numberText(v)
                              + QStringLiteral(") Arasında ") + numberText(difference) + QLatin1Char(' ')
                              + QString::fromUtf8(t.unit) + QStringLiteral(" Fark Vardır.");
    return c;
}

}  // namespace

MeasureCheck CheckHeight(std::optional<double> height, MeasureLimits limits, double previous)
{
    return check(kHeight, height, limits, previous);
}

MeasureCheck CheckWeight(std::optional<double> weight, MeasureLimits limits, double previous)
{
    return check(kWeight, weight, limits, previous);
}

BsaChangeCheck CheckBsaChange(std::optional<double> bsa, double previousBsa)
{
    BsaChangeCheck c;
    if (!(previousBsa > 0) || !bsa || !std::isfinite(*bsa) || *bsa == 0)
        return c;
    c.compared = true;
    const double v = *bsa;
    // A little slack so that a bound itself (1.89 for 1.80) is not questioned for its rounding.
    const double slack = previousBsa * 1e-9;
    if (v > previousBsa * 1.05 + slack || v < previousBsa * 0.95 - slack)
        c.question = QStringLiteral("Hastanın daha önceki VYA değeri ") + numberText(previousBsa)
                     + QStringLiteral(" iken şu anda ") + numberText(v) + QStringLiteral(" olarak belirlendi.")
                     + numberText(v) + QStringLiteral(" Vya ile Devam Edilsin Mi?");
    return c;
}

}  // namespace zev::course
