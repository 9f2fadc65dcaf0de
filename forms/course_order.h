#pragma once
// The documents of the course window: the course order "frxHasta_Rapor" (two A4 pages for the
// ward: measures, premedication, drugs with their doses, schedule, points of attention; then each
// drug's side effects above the consent line) and the drug usage report "Report_kullanim_raporu".
// Both are read from the saved course and shown in the preview.

#include "report_engine.h"

#include <QString>
#include <optional>

class QWidget;

namespace zev {
class AppContext;
}

namespace zev::forms {

struct CourseOrderOptions {
    bool noDecimals = false;  // "Ondalık Yok": computed doses as whole numbers
};

struct CourseOrder {
    std::optional<Report> report;  // prepared
    bool failed = false;           // a query failed, and the "Hata" box has been shown
};

// The course order of the saved course record `courseId` (t_hasta_kur.Id). A course whose rows
// are missing prints its fixed texts with empty values.
CourseOrder buildCourseOrder(AppContext& context, qint64 courseId, const CourseOrderOptions& options = {});

// "Seçili Kürü Yazdır": the warning when the hospital logo is not registered, then the preview.
void printCourseOrder(AppContext& context, qint64 courseId, const CourseOrderOptions& options = {},
                      QWidget* parent = nullptr);

// What the page "İlaç Kullanım Raporu" puts into the drug usage report.
struct DrugUsageReportFields {
    QString hospital;         // lblKurum
    QString name;             // cxAd
    QString tcNo;             // cxTcno
    QString socialSecurity;   // cxSosyalGuvence
    QString registryNo;       // cxKurumSicil
    QString diagnosis;        // cxTani
    QString clinicalInfo;     // cxKlinikBilgi
    QString examinationDate;  // cxDate, as shown
    QString applicationNo;    // cxBasvuruNo
    QString exemptionNo;      // cxIlacMuafiyet
    QString fileNo;           // cxDosyaNo
    QString drugs;            // cxIlacBilgileri
    QString duration;         // cxSure
    QString doctor;           // cxDoktor
};

Report buildDrugUsageReport(AppContext& context, const DrugUsageReportFields& fields);
// "YAZDIR": the warning when the hospital logo is not registered, then the preview.
void printDrugUsageReport(AppContext& context, const DrugUsageReportFields& fields, QWidget* parent = nullptr);

}  // namespace zev::forms
