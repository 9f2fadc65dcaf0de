#include "patient_summary.h"

#include "app_context.h"
#include "dialogs.h"
#include "form_texts.h"
#include "report_preview.h"
#include "sql_exec.h"

namespace zev::forms {

namespace {

const QString kPatient = QStringLiteral("SELECT * FROM t_hasta_tanim WHERE TC_No=:Hasta_Id");
const QString kHospital = QStringLiteral("SELECT * FROM t_hastane_tanim");

const QString kFollowUps = QStringLiteral(
    "select h.*,p.patoloji from (SELECT dr.UNVAN&' '&dr.AD&'  '&dr.SOYAD as doktor,ht.KURUM_ADI,ht.KURUM_ADRES,"
    "ht.KURUM_TELEFON,t.ISIM,h.Cinsiyet,h.KAN_GRUP,i.ICD_GENEL&''&i.ACIKLAMA AS TANI, h.HISTOPATOLOJI_ID,\n"
    "h.Tani_Tarihi,h.TC_NO,t.EK_BILGI,t.TARIH\n"
    "FROM t_doktor_tanim dr,  t_hasta_tanim h , t_hasta_takip t ,t_hastane_tanim ht,t_tani_icd i\n"
    "WHERE dr.ID=t.DOKTOR_ID  AND h.TC_NO=t.TC_NO AND h.Tani_ID=i.ID AND h.TC_NO=:Hasta_Id ) h left outer join  "
    "t_tani_patoloji p on h.HISTOPATOLOJI_ID=p.ID");

const QString kApprovedCourses = QStringLiteral(
    "SELECT u.TARIH,h.Seri_No&' . Seri '&k.K_ADI AS ACIKLAMA,\n"
    "IIF(h.KT_DEGISIM_SEBEBI IS NOT NULL,h.KT_DEGISIM_SEBEBI&' Nedeni İle '&h.Seri_No&' . Seri ye Geçildi ','') AS SEBEP \n"
    "FROM t_hasta_kur_uygulama u,t_hasta_kur h,t_kur k WHERE u.ONAY_DRM=2  AND u.HASTA_KUR_ID=h.ID AND h.Kur_Id = "
    "k.PROTOKOL_ID  AND h.TC_NO=:Hasta_Id  ORDER BY u.ID,u.TARIH");

QString testsOf(const char* table)
{
    return QStringLiteral("Select * From %1 where TC_NO=:TC_NO ").arg(QLatin1String(table));
}

// Which sections print, from the first row of their data sets.
struct Section {
    const char* band;
    const char* dataset;
    const char* field;
};
constexpr Section kSections[] = {
    {"MD_KURLER", "frxHasta_Kur", "ACIKLAMA"},
    {"MD_LAB", "frxHastaLab", "TARIH"},
    {"MD_PET", "frxNukleer", "PET_CT"},
    {"MD_KEMIKSINTIG", "frxNukleer", "KM_SINTI"},
    {"MD_OKTREOTID", "frxNukleer", "OK_SINTI"},
    {"MD_DIGERNUKLEER", "frxNukleer", "DIGER"},
    {"MD_DEXA", "frxNukleer", "DEXA"},
    {"MD_MR", "frxRadyoloji", "MRG"},
    {"MD_BT", "frxRadyoloji", "BT"},
    {"MD_USG", "frxRadyoloji", "USG"},
    {"MD_DIGERRADYOLOJI", "frxRadyoloji", "DIGER"},
};

}  // namespace

PatientSummary buildPatientSummary(AppContext& context, const QString& tcNo, PatientTestQueries tests)
{
    PatientSummary out;
    out.failed = true;
    Connection& db = context.connection();
    Dataset ownLab(db, QStringLiteral("qHastaLab")), ownRad(db, QStringLiteral("qHastaRadyolji")),
        ownNuc(db, QStringLiteral("qHastaNukleer"));
    Dataset& lab = tests.laboratory ? *tests.laboratory : ownLab;
    Dataset& rad = tests.radiology ? *tests.radiology : ownRad;
    Dataset& nuc = tests.nuclear ? *tests.nuclear : ownNuc;
    const SqlValues patient{{QStringLiteral("TC_NO"), tcNo}};
    if (!ExecuteSql(rad, testsOf("t_hasta_radyoloji"), patient) || !ExecuteSql(lab, testsOf("t_hasta_lab"), patient)
        || !ExecuteSql(nuc, testsOf("t_hasta_nukleer"), patient))
        return out;

    Dataset qHasta(db, QStringLiteral("qHasta")), qYazdir(db, QStringLiteral("qYazdir")),
        qHasta_Kur(db, QStringLiteral("qHasta_Kur")), qHastane(db, QStringLiteral("qHastane"));
    const SqlValues id{{QStringLiteral("Hasta_Id"), tcNo}};
    if (!ExecuteSql(qYazdir, kFollowUps, id) || !ExecuteSql(qHasta_Kur, kApprovedCourses, id)
        || !ExecuteSql(qHasta, kPatient, id) || !ExecuteSql(qHastane, kHospital))
        return out;
    out.failed = false;
    if (qYazdir.isEmpty() && qHasta_Kur.isEmpty())
        return out;

    Report report(loadReportDefinition(context.reportsDir(), QStringLiteral("actepikriz")));
    report.setDataset(QStringLiteral("frxHastaBilgi"), ReportTable::fromDataset(qHasta));
    report.setDataset(QStringLiteral("frxYazdir"), ReportTable::fromDataset(qYazdir));
    report.setDataset(QStringLiteral("frxHasta_Kur"), ReportTable::fromDataset(qHasta_Kur));
    report.setDataset(QStringLiteral("frxHastaLab"), ReportTable::fromDataset(lab));
    report.setDataset(QStringLiteral("frxNukleer"), ReportTable::fromDataset(nuc));
    report.setDataset(QStringLiteral("frxRadyoloji"), ReportTable::fromDataset(rad));
    // The hospital's name stands in the title even for a patient without follow-ups.
    report.setDataset(QStringLiteral("frxHastane"), ReportTable::fromDataset(qHastane));
    report.setVariable(QStringLiteral("Date"), context.now().date().toString(QStringLiteral("dd.MM.yyyy")));
    if (context.currentUser().hasLogo())
        report.setPicture(QStringLiteral("Logo"), context.hospitalLogo);

    for (const Section& s : kSections) {
        const ReportTable* t = report.dataset(QLatin1String(s.dataset));
        report.setBandVisible(QLatin1String(s.band), t && !t->value(0, QLatin1String(s.field)).isEmpty());
    }
    report.prepare();
    out.report = std::move(report);
    return out;
}

void printPatientSummary(AppContext& context, const QString& tcNo, PatientTestQueries tests, QWidget* parent)
{
    if (!context.dialogs().ask(kWarningTitle, kSummaryQuestion))
        return;
    PatientSummary summary = buildPatientSummary(context, tcNo, tests);
    if (summary.failed)
        return;
    if (!summary.report) {
        context.dialogs().inform(kWarningTitle, kSummaryNoData);
        return;
    }
    showReportPreview(*summary.report, context.dialogs(), context.reportsDir(), parent);
}

}  // namespace zev::forms
