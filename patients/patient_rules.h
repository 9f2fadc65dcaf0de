#pragma once
// Rules of the patient records without widgets: the age, the hospital's body-measure limits, the
// lifetime alcohol total and the TNM text.

#include "measures.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace zev::patients {

// The age and the hospital's height and weight limits, shared with the course window.
using measures::YearsSinceDate;
using measures::outsideLimits;
using measures::limitMessage;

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
