#include "course_order.h"

#include "app_context.h"
#include "dialogs.h"
#include "dose_rules.h"
#include "form_texts.h"
#include "report_preview.h"
#include "schedule_rules.h"
#include "sql_exec.h"

#include <QLocale>

namespace zev::forms {

namespace {

const QString kCourseRows = QStringLiteral(
    "SELECT h.DOZ_REDUKSIYON, dr.UNVAN&' '&dr.AD&'  '&dr.SOYAD as doktor,ht.KURUM_ADI,ht.KURUM_ADRES,ht.KURUM_TELEFON,"
    "hd.*,h.*,kd.ILAC,t.ACIKLAMA,P.ACIKLAMA,k.K_ADI, k.GUNDIGER, k.GUN_SAYI\n"
    "FROM t_doktor_tanim dr,  t_hasta_kur h, t_hasta_kur_detay hd,t_kur k ,t_kur_detay kd, t_tani_icd t, t_plan p,"
    "t_hastane_tanim ht \n"
    "WHERE dr.ID=h.DOKTOR_ID  AND hd.HASTA_KUR_ID=h.Id AND k.PROTOKOL_ID=h.Kur_Id and t.ID=h.TANI_ICD and "
    "p.ID=h.Plan_Id AND hd.ILAC_ID=kd.ID AND h.ID=:Hasta_Id\n"
    "ORDER BY hd.SIRA_NO");
const QString kApplications =
    QStringLiteral("SELECT * FROM T_HASTA_KUR_UYGULAMA \nWHERE HASTA_KUR_ID=:KUR_NO ORDER BY ID");
// The monographs of the drugs in the course's drug list.
const QString kMonographs = QStringLiteral(
    "SELECT * FROM t_ilac WHERE ILAC_ADI IN (SELECT ILAC FROM t_kur_Detay WHERE ID IN "
    "(SELECT ILAC_ID FROM t_hasta_kur_detay WHERE HASTA_KUR_ID=:KUR_NO)) ORDER BY ILAC_ID");
const QString kCourse = QStringLiteral("SELECT * FROM t_hasta_kur WHERE ID=:ID");
const QString kHistopathology = QStringLiteral("SELECT * FROM t_tani_patoloji WHERE ID=:ID");
// The verification in force: a save that changes what was verified marks it no longer valid.
const QString kVerification = QStringLiteral(
    "SELECT DOKTOR_ADI, TARIH FROM t_kur_dogrulama WHERE HASTA_KUR_ID=:ID AND GECERLI<>0 ORDER BY ID DESC");
// The safety checks approvals and saves of the course went past, oldest first.
const QString kOverrides = QStringLiteral(
    "SELECT TARIH, KULLANICI, OLAY, DEGERLER, SEBEP FROM t_kur_istisna WHERE HASTA_KUR_ID=:ID ORDER BY Id");

QString sexCaption(const QString& code)
{
    return code == QLatin1String("K") ? kFemale : kMale;
}

QString armCaption(const Field& f)
{
    if (f.isNull())
        return {};
    switch (f.asInt()) {
    case 0: return kArmNone;
    case 1: return kArmRight;
    case 2: return kArmLeft;
    default: return {};
    }
}

// The drug rows with what the order prints beside the stored fields.
ReportTable courseRows(Dataset& q, const CourseOrderOptions& options)
{
    ReportTable t = ReportTable::fromDataset(q);
    const int dose = q.fieldIndex(QStringLiteral("HESAP_DOZ"));
    const int bsa = q.fieldIndex(QStringLiteral("Vya"));
    const int sex = q.fieldIndex(QStringLiteral("Cinsiyet"));
    const int port = q.fieldIndex(QStringLiteral("PORT"));
    const int arm = q.fieldIndex(QStringLiteral("YASAKLI_KOL"));
    auto field = [&](int row, int column) {
        return Field(q.fieldName(column), q.valueAt(row, column), q.fieldType(column));
    };
    for (int r = 0; r < t.rowCount(); ++r) {
        if (dose >= 0) {
            const Field d = field(r, dose);
            t.setValue(r, QStringLiteral("HESAP_DOZ"),
                       course::doseText(d.isNull() ? std::nullopt : std::optional<double>(d.asDouble()), options.noDecimals));
        }
        if (bsa >= 0) {
            const Field v = field(r, bsa);
            t.setValue(r, QStringLiteral("Vya"), v.isNull() ? QString() : course::bsaText(v.asDouble()));
        }
        t.setValue(r, QStringLiteral("CALCCINSIYET"), sexCaption(sex >= 0 ? field(r, sex).asString() : QString()));
        t.setValue(r, QStringLiteral("PORTCALCULATED"), port >= 0 && field(r, port).asBool() ? kPortYes : kPortNo);
        t.setValue(r, QStringLiteral("YASAKLIKOLCALCULATED"), arm >= 0 ? armCaption(field(r, arm)) : QString());
    }
    return t;
}

ReportTable applicationRows(Dataset& q)
{
    ReportTable t = ReportTable::fromDataset(q);
    const int status = q.fieldIndex(QStringLiteral("ONAY_DRM"));
    for (int r = 0; r < t.rowCount(); ++r) {
        const QVariant v = status >= 0 ? q.valueAt(r, status) : QVariant();
        t.setValue(r, QStringLiteral("CALC_ONAY_DRM"), v.isNull() ? QString() : course::PrintedApplicationStatusCaption(v.toInt()));
    }
    if (t.rowCount() == 0)
        t.addColumn(QStringLiteral("CALC_ONAY_DRM"));
    return t;
}

ReportTable overrideRows(Dataset& q)
{
    ReportTable t(QStringList{QStringLiteral("SATIR")});
    for (q.first(); !q.eof(); q.next())
        t.appendRow({kOverrideLine.arg(q.field(QStringLiteral("OLAY")).asString().trimmed(),
                                       q.field(QStringLiteral("DEGERLER")).asString().trimmed(),
                                       q.field(QStringLiteral("SEBEP")).asString().trimmed(),
                                       q.field(QStringLiteral("KULLANICI")).asString().trimmed(),
                                       QLocale().toString(q.field(QStringLiteral("TARIH")).asDateTime(),
                                                          QStringLiteral("dd.MM.yyyy HH:mm")))});
    return t;
}

void warnWithoutLogo(AppContext& context)
{
    if (!context.currentUser().hasLogo())
        context.dialogs().inform(kWarningTitle, kNoLogo);
}

}  // namespace

CourseOrder buildCourseOrder(AppContext& context, qint64 courseId, const CourseOrderOptions& options)
{
    CourseOrder out;
    out.failed = true;
    Connection& db = context.connection();
    Dataset qYazdir(db, QStringLiteral("qYazdir")), qKur_Uygulama(db, QStringLiteral("qKur_Uygulama")),
        qIlac(db, QStringLiteral("qIlac")), qKurs(db, QStringLiteral("qHasta_Tedavi")), qPatoloji(db, QStringLiteral("qPatoloji")),
        qDogrulama(db, QStringLiteral("qDogrulama")), qIstisna(db, QStringLiteral("qIstisna"));
    if (!ExecuteSql(qYazdir, kCourseRows, {{QStringLiteral("Hasta_Id"), courseId}})
        || !ExecuteSql(qKur_Uygulama, kApplications, {{QStringLiteral("KUR_NO"), courseId}})
        || !ExecuteSql(qIlac, kMonographs, {{QStringLiteral("KUR_NO"), courseId}})
        || !ExecuteSql(qKurs, kCourse, {{QStringLiteral("ID"), courseId}})
        || !ExecuteSql(qDogrulama, kVerification, {{QStringLiteral("ID"), courseId}})
        || !ExecuteSql(qIstisna, kOverrides, {{QStringLiteral("ID"), courseId}}))
        return out;
    QString histopathology;
    const Field histId = qKurs.field(QStringLiteral("HISTOPATOLOJI_ID"));
    if (!histId.isNull()) {
        if (!ExecuteSql(qPatoloji, kHistopathology, {{QStringLiteral("ID"), histId.asInteger()}}))
            return out;
        histopathology = qPatoloji.field(QStringLiteral("PATOLOJİ")).asString().trimmed();
    }
    out.failed = false;

    Report report(loadReportDefinition(context.reportsDir(), QStringLiteral("frxHasta_Rapor")));
    report.setDataset(QStringLiteral("frxYazdir"), courseRows(qYazdir, options));
    report.setDataset(QStringLiteral("frxKur_Uygulama"), applicationRows(qKur_Uygulama));
    report.setDataset(QStringLiteral("frxKur_Ilac"), ReportTable::fromDataset(qIlac));
    report.setDataset(QStringLiteral("frxKur_Istisna"), overrideRows(qIstisna));

    // How often the course is given: the protocol's number of days, or its own wording.
    const QString days = qYazdir.field(QStringLiteral("GUN_SAYI")).asString().trimmed();
    const QString otherDays = qYazdir.field(QStringLiteral("GUNDIGER")).asString().trimmed();
    const QString every = qYazdir.field(QStringLiteral("GUN_SAYI")).asInteger() > 0 ? days : otherDays;
    report.setLiteralText(QStringLiteral("GUN"), every.isEmpty() ? QString() : kScheduleBefore + every + kScheduleAfter);
    report.setBandVisible(QStringLiteral("MD_GUN"), !every.isEmpty());

    report.setLiteralText(QStringLiteral("memUygulama_Husus"), qKurs.field(QStringLiteral("UYG_DIK_HUS")).asString());
    if (context.currentUser().hasLogo()) {
        report.setPicture(QStringLiteral("Logo"), context.hospitalLogo);
        report.setPicture(QStringLiteral("Logo_1"), context.hospitalLogo);
    }

    // Dates and statuses only when the first application has a date.
    const bool dated = !qKur_Uygulama.isEmpty() && !qKur_Uygulama.field(QStringLiteral("TARIH")).isEmptyDate();
    report.setText(QStringLiteral("ONAY"), dated ? kApplicationWithStatus : QString());

    const Field reduction = qYazdir.field(QStringLiteral("DOZ_REDUKSIYON"));
    const bool reduced = !reduction.isNull() && reduction.asDouble() != 0;
    report.setLiteralText(QStringLiteral("DOZ_REDUKSIYON"), reduced ? kReductionBefore + reduction.asString() + kReductionAfter : QString());
    report.setBandVisible(QStringLiteral("MD_DOZREDUKSIYON"), reduced);

    report.setLiteralText(QStringLiteral("DOGRULAMA"),
                          qDogrulama.isEmpty()
                              ? kNotVerified
                              : kVerifiedBy + qDogrulama.field(QStringLiteral("DOKTOR_ADI")).asString().trimmed()
                                    + QStringLiteral(" (")
                                    + QLocale().toString(qDogrulama.field(QStringLiteral("TARIH")).asDateTime(),
                                                         QStringLiteral("dd.MM.yyyy HH:mm"))
                                    + QLatin1Char(')'));

    report.setBandVisible(QStringLiteral("MasterData5"), !qKurs.field(QStringLiteral("PREMEDIKASYON")).asString().trimmed().isEmpty());

    if (histopathology.isEmpty()) {
        report.setText(QStringLiteral("Ftani"), QStringLiteral(": ") + kDiagnosisTemplate);
    } else {
        report.setVariable(QStringLiteral("=Histopatoloji"), histopathology);
        report.setText(QStringLiteral("Ftani"), QStringLiteral(": ") + kDiagnosisTemplate + QStringLiteral(" / [=Histopatoloji]"));
    }
    report.prepare();
    out.report = std::move(report);
    return out;
}

void printCourseOrder(AppContext& context, qint64 courseId, const CourseOrderOptions& options, QWidget* parent)
{
    warnWithoutLogo(context);
    CourseOrder order = buildCourseOrder(context, courseId, options);
    if (order.report)
        showReportPreview(*order.report, context.dialogs(), context.reportsDir(), parent);
}

Report buildDrugUsageReport(AppContext& context, const DrugUsageReportFields& f)
{
    Report report(loadReportDefinition(context.reportsDir(), QStringLiteral("Report_kullanim_raporu")));
    if (context.currentUser().hasLogo())
        report.setPicture(QStringLiteral("Logo"), context.hospitalLogo);
    const std::pair<const char*, const QString*> texts[] = {
        {"frxKurumAdi", &f.hospital},        {"frxad", &f.name},
        {"frxtcno", &f.tcNo},                {"frxSosyalGuvence", &f.socialSecurity},
        {"frxkurumsicil", &f.registryNo},    {"frxtani", &f.diagnosis},
        {"frxklinikbilgi", &f.clinicalInfo}, {"frxdate", &f.examinationDate},
        {"frxbasvuruno", &f.applicationNo},  {"frxIlacMuafiyet", &f.exemptionNo},
        {"frxDosyaNo", &f.fileNo},           {"frxIlacBilgileri", &f.drugs},
        {"frxSure", &f.duration},            {"frxdoktor", &f.doctor},
    };
    for (const auto& [name, value] : texts)
        report.setLiteralText(QLatin1String(name), *value);
    report.prepare();
    return report;
}

void printDrugUsageReport(AppContext& context, const DrugUsageReportFields& fields, QWidget* parent)
{
    warnWithoutLogo(context);
    Report report = buildDrugUsageReport(context, fields);
    showReportPreview(report, context.dialogs(), context.reportsDir(), parent);
}

}  // namespace zev::forms
