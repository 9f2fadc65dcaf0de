#include "measures.h"

#include "values.h"

namespace zev::measures {

int YearsSinceDate(const QDate& birth, const QDate& today)
{
    if (!birth.isValid() || !today.isValid())
        return 0;
    if (birth > today)
        return -(YearsSinceDate(today, birth) + 1);
    int years = today.year() - birth.year();
    // The birthday this year; 29 February falls on 28 February outside leap years.
    QDate birthday(today.year(), birth.month(), birth.day());
    if (!birthday.isValid())
        birthday = QDate(today.year(), birth.month(), birth.day() - 1);
    if (today < birthday)
        --years;
    return years;
}

bool outsideLimits(double value, double lower, double upper)
{
    return value < lower || value > upper;
}

QString limitMessage(const QString& measure, double value, double lower, double upper)
{
    return QStringLiteral("Girilen ") + measure + QLatin1Char(' ') + values::numberText(value)
           + QStringLiteral(" Değeri Hastane Tanımda Girilen ") + measure + QLatin1Char(' ')
           + values::numberText(lower) + QStringLiteral(" - ") + values::numberText(upper)
           + QStringLiteral(" Değerleri Arasında Olmalıdır.");
}

}  // namespace zev::measures
