// TF_Hasta, record page: new, edit, save, cancel and delete of a patient, and the patient's
// comorbidity rows.

#include "patient_window.h"

#include "app_context.h"
#include "binding_set.h"
#include "connection.h"
#include "db_error.h"
#include "date_edit.h"
#include "dialogs.h"
#include "editor_behaviours.h"
#include "lazy_list_model.h"
#include "patient_texts.h"
#include "record_edit_controller.h"
#include "sql_exec.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace zev::patients {

using namespace texts;

namespace {

// Every patient table that refers to the patient by number, in the order they are renamed.
const char* const kPatientTables[] = {"t_hasta_ekhastalik", "t_hasta_kur",       "t_hasta_kur_uygulama", "t_hasta_lab",
                                      "t_hasta_nukleer",    "t_hasta_radyoloji", "t_hasta_takip"};

}  // namespace

void TF_Hasta::setUpPatientEditing()
{
    ctlHasta = new ui::RecordEditController(qHasta, *m_prompter, bsHasta, this);
    ui::RecordEditController& c = *ctlHasta;
    c.setTitle(kWarning);
    c.setFirstField(cxTC_No);
    // The save commits what is being typed and passes the surname on its way to the number.
    c.setCommitFocus(cxSoyad);
    c.setCancelQuestion(kAskCancel);
    c.addCheck([this] {
        ui::revealAndFocus(cxTC_No);
        return true;
    });
    c.addRequired(QStringLiteral("TC_No"), kNeedTcNo, cxTC_No);
    c.addCheck([this] {
        if (qHasta.state() == Dataset::State::Insert)
            m_tcNoAtEditStart = qHasta.field(QStringLiteral("TC_No")).asString();
        return true;
    });
    c.addCheck([this] { return CheckIdentityNumberUnique(); });
    c.addRequired(QStringLiteral("Ad"), kNeedName, cxAd);
    c.addRequired(QStringLiteral("Soyad"), kNeedSurname, cxSoyad);
    c.addRequired(QStringLiteral("Cinsiyet"), kNeedSex, rbErkek);
    c.addRequired(QStringLiteral("DOGUM_TARIHI"), kNeedBirthDate, cxDOGUM_TARIHI);
    c.addRequired(QStringLiteral("Boy"), kNeedHeight, cxBoy);
    c.addRequired(QStringLiteral("Kilo"), kNeedWeight, cxKilo);
    c.addRequired(QStringLiteral("Tani_Id"), kNeedDiagnosis, cxTani_Id);
    c.setSaveQuestion([this] { return patientName() + kAskSave; });
    c.setPost([this] { postPatient(); });
    c.setCloseRefusal(kCompleteFirst, [this] { ctlHasta->save(); });
    c.guardClose(this);
    c.setUpdateActions([this] { updateActions(); });

    connect(ctlHasta, &ui::RecordEditController::saved, this, [this] {
        const QString tc = qHasta.field(QStringLiteral("TC_No")).asString();
        patientWritten(tc, m_hastaList->keyAt(m_hastaList->currentRow()));
        m_comorbiditiesOf.clear();
        showPage(pgList);
        emit patientSaved(tc);
    });
    connect(ctlHasta, &ui::RecordEditController::cancelled, this, [this] {
        m_comorbiditiesOf.clear();
        showPage(pgList);
    });
}

void TF_Hasta::runInsertCommand()
{
    if (isEditingPatient() || isEditingFollowUp())
        return;
    showPage(pgDetail);
    if (!ctlHasta->startInsert())
        return;
    for (const char* f : {"PORT", "Sigara_Drm", "Alkol_Drm"})
        qHasta.setField(QString::fromLatin1(f), false);
    pnlEkHastalik->clear();
    m_comorbiditiesOf.clear();
    lblAlkolToplam->clear();
    if (!cxTC_No->isEnabled())
        cxAd->setFocus(Qt::OtherFocusReason);
}

bool TF_Hasta::startPatientEdit()
{
    if (isEditingPatient() || isEditingFollowUp() || !qHasta.isOpen() || qHasta.isEmpty())
        return false;
    if (!m_ctx.dialogs().ask(kWarning, patientName() + kAskEdit))
        return false;
    showPage(pgDetail);
    if (!ctlHasta->startEdit())
        return false;
    m_tcNoAtEditStart = qHasta.field(QStringLiteral("TC_No")).asString();
    return true;
}

void TF_Hasta::postPatient()
{
    const QString tc = qHasta.field(QStringLiteral("TC_No")).asString();
    const bool renamed = qHasta.state() == Dataset::State::Edit && !m_tcNoAtEditStart.isEmpty() && m_tcNoAtEditStart != tc;
    if (renamed)
        m_prompter->inform(kWarning, kTcNoChanged);

    // One transaction: the related rows, the comorbidities, the follow-up snapshot and the patient
    // are written together or not at all; the record is posted last, so that on a failure it is
    // still being edited.
    Transaction transaction(m_ctx.connection());
    if (renamed) {
        for (const char* table : kPatientTables)
            ExecuteCommand(qYaz, QStringLiteral("UPDATE %1 SET TC_NO=:YENI WHERE TC_NO=:ESKI").arg(QLatin1String(table)),
                           {{QStringLiteral("YENI"), tc}, {QStringLiteral("ESKI"), m_tcNoAtEditStart}},
                           SqlErrors::Throw);
    }
    SavePatientComorbidities(tc, pnlEkHastalik->entries());

    const auto value = [this](const char* f) { return qHasta.field(QString::fromLatin1(f)).value(); };
    const QString doctor = m_ctx.currentUser().doctorNo();
    ExecuteCommand(qYaz,
        QStringLiteral("INSERT INTO t_hasta_takip (TC_NO,ISIM,TANI_ID,TANI_TARIHI,BOY,YAS,KILO,EK_HASTALIK,TARIH,"
                       "DOKTOR_ID) VALUES (:TC_NO,:ISIM,:TANI_ID,:TANI_TARIHI,:BOY,:YAS,:KILO,:EK_HASTALIK,:TARIH,"
                       ":DOKTOR_ID)"),
        {{QStringLiteral("TC_NO"), tc},
         {QStringLiteral("ISIM"), patientName()},
         {QStringLiteral("TANI_ID"), value("Tani_Id")},
         {QStringLiteral("TANI_TARIHI"), value("Tani_Tarihi")},
         {QStringLiteral("BOY"), value("Boy")},
         {QStringLiteral("YAS"), value("Yas")},
         {QStringLiteral("KILO"), value("Kilo")},
         {QStringLiteral("EK_HASTALIK"), value("Ek_Hastalik")},
         {QStringLiteral("TARIH"), visitTime()},
         {QStringLiteral("DOKTOR_ID"), doctor.isEmpty() ? QVariant() : QVariant(doctor.toLongLong())}},
        SqlErrors::Throw);

    qHasta.post();
    transaction.commit();
}

QDateTime TF_Hasta::visitTime() const
{
    const QDateTime now = m_ctx.now();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

void TF_Hasta::deletePatient()
{
    if (isEditingPatient() || !qHasta.isOpen() || qHasta.isEmpty())
        return;
    const QString tc = qHasta.field(QStringLiteral("TC_No")).asString();
    if (tc.isEmpty())
        return;
    const QString name = patientName();
    const std::pair<const char*, QString> guards[] = {
        {"t_hasta_kur", kHasCourse}, {"t_hasta_lab", kHasLab}, {"t_hasta_takip", kHasFollowUp}};
    for (const auto& [table, message] : guards) {
        if (!ExecuteSql(qKontrol, QStringLiteral("SELECT * FROM %1 WHERE TC_NO=:TC_NO").arg(QLatin1String(table)),
                        {{QStringLiteral("TC_NO"), tc}}))
            return;
        const bool found = qKontrol.field(QStringLiteral("ID")).asInteger() > 0;
        qKontrol.close();
        if (found) {
            m_prompter->inform(kWarning, name + message);
            return;
        }
    }
    if (!m_ctx.dialogs().ask(kWarning, name + kAskDeletePatient, Dialogs::Preselect::No))
        return;
    try {
        qHasta.deleteCurrent();
    } catch (const DbError& e) {
        m_ctx.connection().reportError(QStringLiteral("Hata"), errorBoxText(e.message(), e.statement()));
        return;
    }
    patientWritten(tc, tc);
    showPage(pgList);
}

// ---------------------------------------------------------------- comorbidity rows

void TF_Hasta::LoadPatientComorbidities(const QString& tcNo, ComorbidityPanel& panel)
{
    QList<ComorbidityPanel::Entry> entries;
    if (ExecuteSql(qKontrol, QStringLiteral("SELECT * FROM t_hasta_ekhastalik WHERE TC_NO=:TC_NO"),
                   {{QStringLiteral("TC_NO"), tcNo}})) {
        for (qKontrol.first(); !qKontrol.eof(); qKontrol.next())
            entries.push_back({qKontrol.field(QStringLiteral("ID")).value(),
                               qKontrol.field(QStringLiteral("ACIKLAMA")).asString(),
                               qKontrol.field(QStringLiteral("ICD_KOD")).asString()});
        qKontrol.close();
    }
    panel.setEntries(entries);
    if (&panel == pnlEkHastalik)
        m_comorbiditiesOf = tcNo;
}

void TF_Hasta::SavePatientComorbidities(const QString& tcNo, const QList<ComorbidityPanel::Entry>& entries)
{
    ExecuteCommand(qYaz, QStringLiteral("DELETE FROM t_hasta_ekhastalik WHERE TC_NO=:TC_NO"),
                   {{QStringLiteral("TC_NO"), tcNo}}, SqlErrors::Throw);
    for (const ComorbidityPanel::Entry& e : entries)
        ExecuteCommand(qYaz,
                       QStringLiteral("INSERT INTO t_hasta_ekhastalik (TC_NO,ICD_KOD,ACIKLAMA) "
                                      "VALUES (:TC_NO,:ICD_KOD,:ACIKLAMA)"),
                       {{QStringLiteral("TC_NO"), tcNo},
                        {QStringLiteral("ICD_KOD"), e.code},
                        {QStringLiteral("ACIKLAMA"), e.description}},
                       SqlErrors::Throw);
}

}  // namespace zev::patients
