#pragma once
// Rules of the patient records without widgets: the calendar-year age, the hospital's body-measure
// limits, the lifetime alcohol total and the TNM text.

#include <QDate>
#include <QString>

namespace zev::patients {

// Age in calendar years: this year minus the birth year; month and day play no part
// (born 31.12.1960, on 01.01.2024 the age is 64). 0 for an invalid birth date.
int YearsSinceDate(const QDate& birth, const QDate& today);

// Height and weight limits of the hospital; both ends belong to the range.
bool outsideLimits(double value, double lower, double upper);
// "Girilen Kilo 250 Değeri Hastane Tanımda Girilen Kilo 30 - 200 Değerleri Arasında Olmalıdır."
// `measure` is "Kilo" or "Boy"; numbers in plain decimal form with the regional separator.
QString limitMessage(const QString& measure, double value, double lower, double upper);

// The lifetime alcohol label: years × 365 ÷ days × drinks rounded to a whole number (0 shows as
// nothing), " Standart Alkol/", the years and " Yıl". Empty when the days are not above 0.
QString alcoholTotalText(const QString& yearsText, double years, double days, double drinks);

// T, N and M joined without separators: T2N1M0.
QString joinTnm(const QString& t, const QString& n, const QString& m);

}  // namespace zev::patients
