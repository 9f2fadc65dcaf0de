#pragma once
// Rules about a patient's age and body measures that the patient and course windows share.

#include <QDate>
#include <QString>

namespace zev::measures {

// Age in completed years on the day: born 31.12.1960, the age is 65 on 25.12.2026 and 66 from
// 31.12.2026. One born on 29 February has the birthday on 28 February in other years. Negative
// for a birth date after today, 0 below the first birthday and for an invalid birth date. The
// age enters the GFR and through it the doses: it is never rounded up.
int YearsSinceDate(const QDate& birth, const QDate& today);

// Height and weight limits of the hospital; both ends belong to the range.
bool outsideLimits(double value, double lower, double upper);
// "Girilen Kilo 250 Değeri Hastane Tanımda Girilen Kilo 30 - 200 Değerleri Arasında Olmalıdır."
// `measure` is "Kilo" or "Boy"; numbers in plain decimal form with the regional separator.
QString limitMessage(const QString& measure, double value, double lower, double upper);

}  // namespace zev::measures
