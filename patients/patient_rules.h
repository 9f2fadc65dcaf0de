#pragma once
// Rules of the patient records without widgets: the age, the hospital's body-measure limits, the
// lifetime alcohol total and the TNM text.

#include <QDate>
#include <QString>
#include <QStringList>

namespace zev::patients {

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

// The lifetime alcohol label: years × 365 ÷ days × drinks rounded to a whole number (0 shows as
// nothing), " Standart Alkol/", the years and " Yıl". Empty when the days are not above 0.
QString alcoholTotalText(const QString& yearsText, double years, double days, double drinks);

// T, N and M joined without separators: T2N1M0.
QString joinTnm(const QString& t, const QString& n, const QString& m);

// Stages in the order of the staging tables: occult carcinoma, 0, 0a, 0is, I, IA, IA1 … IB, II,
// IIA … IV, IVA, IVB, IVC; an "Evre " in front is passed over. Texts that are no stage follow,
// in their given order.
QStringList sortStages(QStringList stages);

}  // namespace zev::patients
