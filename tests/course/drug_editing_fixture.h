#pragma once
// The course window with course 101 (protocol 1, weight 80, BSA 1,96, GFR 78,5) being edited and
// three drugs in its table: protocol 1's DOKSORUBİSİN (line 11, level 4) and SİKLOFOSFAMİD (line
// 12, level 3) with the further drug MESNA (4018, level 0) between them. Premedication texts in
// use: SİKLOFOSFAMİD, MESNA and DOKSORUBİSİN, entered in that order after the delivered ones; the
// delivered texts of the two protocol drugs and an older MESNA text are not in use.

#include "course_fixture.h"

#include <QTest>

namespace zev::test {

inline const QString kCrLf = QStringLiteral("\r\n");

// The premedication note of protocol 1.
inline QString noteOfProtocol1(const QString& db)
{
    return readRows(db, QStringLiteral("SELECT ACIKLAMA FROM t_kur WHERE PROTOKOL_ID=1")).value(0);
}

inline course::DrugTableRow protocolRow(int id, double dose, const QString& unit, const QString& emesis)
{
    course::DrugTableRow r;
    r.drugId = id;
    r.dose = dose;
    r.protocolDose = dose;
    r.unit = unit;
    r.unit2 = QStringLiteral("mg");
    r.emesis = emesis;
    return r;
}

inline QList<int> drugIds(const course::TF_KurHazirlama& w)
{
    QList<int> ids;
    for (const course::DrugTableRow& r : w.drugRows())
        ids << r.drugId.toInt();
    return ids;
}

// Seeds the premedication texts; empty on success.
inline QString seedPremedicationTexts(const QString& db)
{
    return execSql(db, QString::fromUtf8(
        "UPDATE t_ilac_premedikasyon SET STATUS=0 WHERE ILAC_ADI IN ('DOKSORUBİSİN','SİKLOFOSFAMİD');"
        "INSERT INTO t_ilac_premedikasyon (ILAC_ADI,PREMEDIKASYON,STATUS) VALUES"
        " ('SİKLOFOSFAMİD','Ondansetron 8 mg',1),('MESNA','Hidrasyon 1000 ml',1),"
        " ('DOKSORUBİSİN','Deksametazon 8 mg',1),('MESNA','Eski metin',0);"));
}

// Course 101 in edit state with the three drugs; false when the course is not there.
inline bool editCourseWithThreeDrugs(CourseFixture& f)
{
    if (!f.select(101))
        return false;
    f.w->qHasta_Tedavi.edit();
    f.w->setDrugRows({protocolRow(11, 60, QStringLiteral("mg/m²"), QStringLiteral("4")),
                      protocolRow(4018, 400, QStringLiteral("mg/m²"), QStringLiteral("0")),
                      protocolRow(12, 600, QStringLiteral("mg/m²"), QStringLiteral("3"))});
    return true;
}

}  // namespace zev::test
