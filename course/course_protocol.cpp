// TF_KurHazirlama: building a course from the protocol chosen in cxKur_Id (the drug table from the
// catalogue, the application rows, the cycle text, the warning note, the literature source, the
// premedication text and the emesis score), and the saved drug rows of a course shown.

#include "course_window.h"

#include "app_context.h"
#include "course_texts.h"
#include "drug_table_model.h"
#include "emesis_rules.h"
#include "lookup_combo.h"
#include "sql_exec.h"
#include "values.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeView>

namespace zev::course {

using namespace texts;

namespace {

// One drug line of the protocol's definition.
struct ProtocolLine {
    QVariant id;
    QVariant definition;  // t_kur_detay.KUR_ID
    QString drug;
    std::optional<double> dose;
    bool doseUnreadable = false;
    QString unit;
    QString unit2;
    QString administration;
    QString emesis;
};

// A number column that old files may hold as text: the engine's number, or the text read by the
// regional rules. `unreadable` tells a text that is no number from an empty value.
std::optional<double> storedNumber(const Field& f, bool* unreadable = nullptr)
{
    if (unreadable)
        *unreadable = false;
    const QVariant& v = f.value();
    if (v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString text = v.toString().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        const auto n = parseTypedDose(text);
        if (!n && unreadable)
            *unreadable = true;
        return n;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) {
        if (unreadable)
            *unreadable = true;
        return std::nullopt;
    }
    return d;
}

QDate storedDate(const Field& f)
{
    if (f.isEmptyDate())
        return {};
    return f.asDate();
}

}  // namespace

void TF_KurHazirlama::BuildCourseFromProtocol()
{
    if (!isEditingCourse())
        return;
    const QVariant protocol = qHasta_Tedavi.field(QStringLiteral("Kur_Id")).value();
    if (protocol.isNull() || protocol.toString().isEmpty()) {
        cxKur_Id->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!BsaConfirmed)
        ComputeBsa();
    RecalculateDoses();

    const SqlValues byProtocol{{QStringLiteral("PROTOKOL_ID"), protocol}};
    Dataset& q1 = m_ctx.qTmp1;
    Dataset& q2 = m_ctx.qTmp2;

    // The protocol's drug lines, in the catalogue's order.
    std::vector<ProtocolLine> lines;
    if (ExecuteSql(q1,
                   QStringLiteral("Select * From t_kur_detay Where KUR_ID IN (SELECT ID FROM t_kur WHERE PROTOKOL_ID=:PROTOKOL_ID) ORDER BY ID"),
                   byProtocol)) {
        for (q1.first(); !q1.eof(); q1.next()) {
            ProtocolLine l;
            l.id = q1.field(QStringLiteral("ID")).value();
            l.definition = q1.field(QStringLiteral("KUR_ID")).value();
            l.drug = q1.field(QStringLiteral("ILAC")).asString();
            l.dose = storedNumber(q1.field(QStringLiteral("DOZ")), &l.doseUnreadable);
            l.unit = q1.field(QStringLiteral("BIRIM_1")).asString();
            l.unit2 = q1.field(QStringLiteral("BIRIM_2")).asString();
            l.administration = q1.field(QStringLiteral("VERILIS")).asString();
            l.emesis = q1.field(QStringLiteral("EMEZIS")).asString();
            lines.push_back(std::move(l));
        }
    }
    q1.close();
    q1.clearParams();

    const QString tc = qHasta_Tedavi.field(QStringLiteral("TC_No")).asString();
    if (!tc.isEmpty() && !(fieldNumberOrZero(QStringLiteral("Vya")) > 0)) {
        cxVya->setFocus(Qt::OtherFocusReason);
        m_prompter->inform(kWarning, kNoBsa);
    }
    if (!(fieldNumberOrZero(QStringLiteral("Gfr")) > 0)
        && std::any_of(lines.begin(), lines.end(), [](const ProtocolLine& l) { return classifyUnit(l.unit) == DoseUnit::Auc; })) {
        cxGfr->setFocus(Qt::OtherFocusReason);
        m_prompter->inform(kWarning, kNoGfr);
    }

    qHasta_Tedavi.setField(QStringLiteral("PREMEDIKASYON"), QVariant());
    qHasta_Tedavi.setField(QStringLiteral("EMEZIS_TEDAVISI"), QVariant());
    lblbaslik->setText(cxKur_Id->currentText().isEmpty() ? kEmptyLabel : cxKur_Id->currentText());

    // The drug rows: each dose by the unit rule and the reduction ("gy/gün" is never reduced).
    const DoseMeasures m = currentMeasures();
    const int percent = currentReduction();
    DrugRows rows;
    rows.reserve(lines.size());
    for (const ProtocolLine& l : lines) {
        DrugTableRow row;
        row.drugId = l.id;
        // A line without a dose shows 0; one whose stored dose cannot be read stays empty.
        row.dose = l.doseUnreadable ? std::nullopt : std::optional<double>(l.dose.value_or(0.0));
        row.protocolDose = row.dose;
        row.unit = l.unit;
        row.computed = PatientDose(l.unit, row.dose, m, percent);
        row.unit2 = l.unit2;
        row.administration = l.administration;
        row.emesis = l.emesis;
        row.sequence = 1;

        // The administration times: the first row decides whether the value is shown beside the
        // label; a row without label and value ends them.
        if (ExecuteSql(q2, QStringLiteral("Select * From t_kur_gun Where KUR_ID=:KUR_ID AND ILAC_ID=:ILAC_ID ORDER BY ID"),
                       SqlValues{{QStringLiteral("KUR_ID"), l.definition}, {QStringLiteral("ILAC_ID"), l.id}})) {
            bool withValue = false;
            int cell = 0;
            for (q2.first(); !q2.eof() && cell < kDayCellCount; q2.next()) {
                const QString label = q2.field(QStringLiteral("ACIKLAMA")).asString();
                const QString value = q2.field(QStringLiteral("DEGER")).asString();
                if (cell == 0)
                    withValue = !value.isEmpty();
                if (label.isEmpty() && value.isEmpty())
                    break;
                row.days[size_t(cell++)] = withValue ? label + QStringLiteral(" ( ") + value + QStringLiteral(" ) ") : label;
            }
        }
        q2.close();
        q2.clearParams();
        rows.push_back(std::move(row));
    }
    m_drugModel->setNoDecimals(chkondalik->isChecked());
    setDrugRows(std::move(rows));
    layoutDrugTable();
    updatePremedicationAndEmesis();

    // The application rows: the patient's saved rows of this protocol when the series goes on,
    // the protocol's template otherwise (and always without a patient).
    ApplicationRows applications;
    if (!lines.empty()) {
        const QVariant definition = lines.front().definition;
        if (CourseEntryMode == 1 && !tc.isEmpty()) {
            if (ExecuteSql(q2, QStringLiteral("Select * From t_hasta_kur_uygulama Where KUR_ID=:KUR_ID AND TC_NO=:TC_NO ORDER BY ID"),
                           SqlValues{{QStringLiteral("KUR_ID"), protocol}, {QStringLiteral("TC_NO"), tc}}))
                for (q2.first(); !q2.eof(); q2.next()) {
                    ApplicationTableRow a;
                    a.label = q2.field(QStringLiteral("ACIKLAMA")).asString();
                    a.date = storedDate(q2.field(QStringLiteral("TARIH")));
                    a.status = q2.field(QStringLiteral("ONAY_DRM")).asInt();
                    a.approvalDate = storedDate(q2.field(QStringLiteral("ONAY_TARIHI")));
                    a.id = q2.field(QStringLiteral("ID")).asInteger();
                    a.courseId = q2.field(QStringLiteral("HASTA_KUR_ID")).value();
                    applications.push_back(std::move(a));
                }
        } else if (ExecuteSql(q2, QStringLiteral("Select * from t_kur_uygulama Where KUR_ID=:KUR_ID ORDER BY ID"),
                              SqlValues{{QStringLiteral("KUR_ID"), definition}})) {
            const QVariant course = qHasta_Tedavi.field(QStringLiteral("Id")).value();
            for (q2.first(); !q2.eof(); q2.next()) {
                ApplicationTableRow a;
                a.label = q2.field(QStringLiteral("ACIKLAMA")).asString();
                a.status = StatusPlanned;
                a.id = 0;
                a.courseId = course;
                applications.push_back(std::move(a));
            }
        }
        q2.close();
        q2.clearParams();
    }
    setApplicationRows(std::move(applications));

    // The cycle text, the warning note and the literature source.
    qHasta_Tedavi.setField(QStringLiteral("UYG_DIK_HUS"), showProtocolTexts(protocol, q2));

    if (!cxKur_Id->currentText().isEmpty())
        PageControl1->setTabEnabled(PageControl1->indexOf(pgResources), true);
}

QVariant TF_KurHazirlama::showProtocolTexts(const QVariant& protocol, Dataset& q)
{
    const SqlValues byProtocol{{QStringLiteral("PROTOKOL_ID"), protocol}};
    QString cycle = kEmptyLabel;
    QVariant note;
    if (ExecuteSql(q, QStringLiteral("Select GUN_SAYI,NOT_1, GUNDIGER From t_kur Where PROTOKOL_ID=:PROTOKOL_ID"), byProtocol)
        && !q.isEmpty()) {
        const QString days = q.field(QStringLiteral("GUN_SAYI")).asString();
        const QString other = q.field(QStringLiteral("GUNDIGER")).asString();
        if (!days.isEmpty())
            cycle = kCyclePrefix + days + QLatin1Char(' ') + kCycleSuffix;
        else if (!other.isEmpty())
            cycle = other;
        note = q.field(QStringLiteral("NOT_1")).value();
    }
    setCycleLabel(cycle);
    memKaynak->clear();
    if (ExecuteSql(q, QStringLiteral("Select * From t_kaynak where KUR_ID=(SELECT ID FROM t_kur WHERE PROTOKOL_ID=:PROTOKOL_ID)"),
                   byProtocol)
        && !q.isEmpty())
        memKaynak->setPlainText(q.field(QStringLiteral("KAYNAK")).asString());
    q.close();
    q.clearParams();
    return note;
}

double TF_KurHazirlama::fieldNumberOrZero(const QString& name) const
{
    if (!qHasta_Tedavi.isOpen())
        return 0;
    return qHasta_Tedavi.field(name).asDouble();
}

void TF_KurHazirlama::updatePremedicationAndEmesis()
{
    const DrugRows& rows = m_drugModel->rows();
    QStringList names;
    QStringList levels;
    for (int r = 0; r < int(rows.size()); ++r) {
        names << m_drugModel->drugName(r);
        levels << rows[size_t(r)].emesis;
    }
    names.removeAll(QString());
    if (!names.isEmpty()) {
        Dataset& q = m_ctx.qtmp_premedikasyon;
        QString note;
        const QVariant protocol = qHasta_Tedavi.field(QStringLiteral("Kur_Id")).value();
        if (ExecuteSql(q, QStringLiteral("SELECT ACIKLAMA FROM t_kur WHERE PROTOKOL_ID=:PROTOKOL_ID"),
                       SqlValues{{QStringLiteral("PROTOKOL_ID"), protocol}})
            && !q.isEmpty())
            note = q.field(QStringLiteral("ACIKLAMA")).asString();
        QList<PremedicationText> texts;
        if (ExecuteSql(q, QStringLiteral("SELECT ILAC_ADI,PREMEDIKASYON FROM t_ilac_premedikasyon WHERE STATUS=1 ORDER BY ID"),
                       SqlValues{}))
            for (q.first(); !q.eof(); q.next())
                texts.push_back({q.field(QStringLiteral("ILAC_ADI")).asString(),
                                 q.field(QStringLiteral("PREMEDIKASYON")).asString()});
        q.close();
        if (const auto text = BuildPremedicationText(names, texts, note))
            qHasta_Tedavi.setField(QStringLiteral("PREMEDIKASYON"), *text);
    }
    const EmesisScore score = ComputeEmesisScore(levels, m_lastEmesisScore);
    if (score.blankLevel)
        m_prompter->inform(kWarning, EmesisBlankLevelMessage());
    if (score.remember)
        m_lastEmesisScore = score.score;
    qHasta_Tedavi.setField(QStringLiteral("EMEZIS_TEDAVISI"), QString::number(score.score));
}

void TF_KurHazirlama::showSavedDrugRows()
{
    DrugRows rows;
    Dataset& q = qHasta_Tedavi_Detay;
    if (q.isOpen())
        for (q.first(); !q.eof(); q.next()) {
            DrugTableRow row;
            row.drugId = q.field(QStringLiteral("ILAC_ID")).value();
            bool unreadable = false;
            row.computed.value = storedNumber(q.field(QStringLiteral("HESAP_DOZ")), &unreadable);
            // A stored dose that is no number is shown empty and marked, never guessed.
            if (unreadable)
                row.computed.missing = MissingInput::ReferenceDose;
            row.dose = storedNumber(q.field(QStringLiteral("DOZ")));
            row.protocolDose = row.dose;
            row.unit = q.field(QStringLiteral("BIRIM_1")).asString();
            row.unit2 = q.field(QStringLiteral("BIRIM_2")).asString();
            row.administration = q.field(QStringLiteral("VERILIS_SEKLI")).asString();
            row.emesis = q.field(QStringLiteral("EMESIZ")).asString();
            for (int d = 0; d < kDayCellCount; ++d)
                row.days[size_t(d)] = q.field(QStringLiteral("GUN_") + QString::number(d + 1)).asString();
            row.sequence = q.field(QStringLiteral("SIRA_NO")).asInt();
            rows.push_back(std::move(row));
        }
    setDrugRows(std::move(rows));
    layoutDrugTable();
}

}  // namespace zev::course
