// TF_Hasta, follow-up page: new, edit, save, cancel and delete of a visit with its test records,
// and the main window's "Takip Ekranı" entry.
//
// A test record belongs to the visit with the same identity number and the same stored visit
// time: the new visit's time is taken to the second and copied into every test record stored
// with it. The day alone would not do: every patient save adds a follow-up row stamped with its
// own time, and on the day of a visit such a row would show, and on deletion take, the visit's
// tests.

#include "patient_window.h"

#include "app_context.h"
#include "binding_set.h"
#include "connection.h"
#include "db_error.h"
#include "dialogs.h"
#include "editor_behaviours.h"
#include "lazy_list_model.h"
#include "lookup_combo.h"
#include "patient_rules.h"
#include "patient_texts.h"
#include "record_edit_controller.h"
#include "schema.h"
#include "sql_exec.h"
#include "sql_quote.h"

#include <QLineEdit>
#include <QTabWidget>

namespace zev::patients {

using namespace texts;

namespace {

const char* const kRadiologyTexts[] = {"MRG", "USG", "BT", "DIGER"};
const char* const kNuclearTexts[] = {"PET_CT", "KM_SINTI", "OK_SINTI", "DEXA", "DIGER"};

}  // namespace

void TF_Hasta::setUpFollowUpEditing()
{
    ctlTakip = new ui::RecordEditController(qHastaTakip, *m_prompter, bsTakip, this);
    ui::RecordEditController& c = *ctlTakip;
    c.setTitle(kWarning);
    c.setFirstField(cxTakipTANI_ID);
    c.setCommitFocus(cxTakipTANI_ID);
    c.setCancelQuestion(kAskCancel);
    // A test value typed that cannot be stored stops the save in its field, as the visit's own do.
    c.addCheck([this] {
        for (ui::BindingSet* set : {bsLab, bsRadyoloji, bsNukleer})
            if (!set->commitAll()) {
                set->reportRejection(*m_prompter, kWarning);
                return false;
            }
        return true;
    });
    c.addRequired(QStringLiteral("TC_NO"), kNeedTcNo, cxTakipTC_NO);
    c.addRequired(QStringLiteral("YAS"), kNeedAge, cxTakipYAS);
    c.addRequired(QStringLiteral("BOY"), kNeedHeight, cxTakipBOY);
    c.addRequired(QStringLiteral("KILO"), kNeedWeight, cxTakipKILO);
    c.addRequired(QStringLiteral("TANI_ID"), kNeedDiagnosis, cxTakipTANI_ID);
    c.setSaveQuestion([this] { return followUpName() + kAskSave; });
    c.setPost([this] { postFollowUp(); });
    c.setUpdateActions([this] { updateActions(); });

    // What was typed into the test records is committed with the visit.
    connect(&qHastaTakip, &Dataset::aboutToPost, this, [this] {
        for (ui::BindingSet* set : {bsLab, bsRadyoloji, bsNukleer})
            set->commitAll();
    });
    connect(ctlTakip, &ui::RecordEditController::saved, this, [this] {
        const QVariant id = qHastaTakip.field(QStringLiteral("ID")).value();
        const QString tc = qHastaTakip.field(QStringLiteral("TC_NO")).asString();
        for (Dataset* test : {&qHastaLab, &qHastaRadyolji, &qHastaNukleer})
            test->cancel();
        readFollowUps();
        qHastaTakip.locate(QStringLiteral("ID"), id);
        PageControl2->setCurrentWidget(pgTakipList);
        emit followUpSaved(tc);
    });
    connect(ctlTakip, &ui::RecordEditController::cancelled, this, [this] {
        for (Dataset* test : {&qHastaLab, &qHastaRadyolji, &qHastaNukleer})
            test->cancel();
        PageControl2->setCurrentWidget(pgTakipList);
        fillTestLists();
    });
}

QString TF_Hasta::followUpName() const
{
    return qHastaTakip.isOpen() ? qHastaTakip.field(QStringLiteral("ISIM")).asString() : QString();
}

void TF_Hasta::openVisitTests(const QVariant& visitTime)
{
    const QString tc = qHastaTakip.isOpen() ? qHastaTakip.field(QStringLiteral("TC_NO")).asString() : QString();
    const std::pair<Dataset*, const char*> tests[] = {
        {&qHastaLab, "t_hasta_lab"}, {&qHastaRadyolji, "t_hasta_radyoloji"}, {&qHastaNukleer, "t_hasta_nukleer"}};
    for (const auto& [ds, table] : tests) {
        ExecuteSql(*ds, QStringLiteral("Select * From %1 where TC_NO=:TC_NO AND TARIH=:TARIH").arg(QLatin1String(table)),
                   {{QStringLiteral("TC_NO"), visitTime.isNull() ? QStringLiteral("-1") : tc},
                    {QStringLiteral("TARIH"), visitTime}});
    }
}

void TF_Hasta::startTestRecords(bool editExisting)
{
    const QString tc = qHastaTakip.field(QStringLiteral("TC_NO")).asString();
    for (Dataset* test : {&qHastaLab, &qHastaRadyolji, &qHastaNukleer}) {
        if (!test->isOpen() || test->isEditing())
            continue;
        if (editExisting && !test->isEmpty() && !test->field(QStringLiteral("TC_NO")).asString().isEmpty()) {
            test->edit();
        } else {
            // A visit without this record: one is started, and stored only if it gets a value.
            test->append();
            test->setField(QStringLiteral("TC_NO"), tc);
        }
        if (test == &qHastaLab) {
            // An unticked marker is "no", stored as such, not left empty.
            for (const char* marker : {"HBV", "HCV", "HIV"})
                if (qHastaLab.field(QString::fromLatin1(marker)).isNull())
                    qHastaLab.setField(QString::fromLatin1(marker), false);
        }
    }
}

void TF_Hasta::startFollowUp()
{
    if (isEditingPatient() || isEditingFollowUp() || !qHasta.isOpen() || qHasta.isEmpty())
        return;
    const QString tc = qHasta.field(QStringLiteral("TC_No")).asString();
    PageControl2->setCurrentWidget(pgTakipDetail);
    // The list edited here is the patient's, whatever follow-up was focused before.
    LoadPatientComorbidities(tc, *pnlTakipEkHastalik);
    if (!ctlTakip->startInsert())
        return;
    const auto patient = [this](const char* f) { return qHasta.field(QString::fromLatin1(f)).value(); };
    qHastaTakip.setField(QStringLiteral("TARIH"), visitTime());
    qHastaTakip.setField(QStringLiteral("TC_NO"), tc);
    qHastaTakip.setField(QStringLiteral("ISIM"), patientName());
    qHastaTakip.setField(QStringLiteral("TANI_ID"), patient("Tani_Id"));
    qHastaTakip.setField(QStringLiteral("TANI_TARIHI"), patient("Tani_Tarihi"));
    qHastaTakip.setField(QStringLiteral("BOY"), patient("Boy"));
    qHastaTakip.setField(QStringLiteral("YAS"), patient("Yas"));
    qHastaTakip.setField(QStringLiteral("KILO"), patient("Kilo"));
    qHastaTakip.setField(QStringLiteral("EK_HASTALIK"), patient("Ek_Hastalik"));

    const Field birth = qHasta.field(QStringLiteral("DOGUM_TARIHI"));
    const int age = birth.isEmptyDate() ? 0 : YearsSinceDate(birth.asDate(), m_ctx.now().date());
    if (age < 1) {
        m_prompter->inform(kWarning, kAgeError);
        return;
    }
    qHastaTakip.setField(QStringLiteral("YAS"), age);
    startTestRecords(false);
    const QDate today = m_ctx.now().date();
    for (const char* f : {"TARIH", "MRG_TARIH", "USG_TARIH", "BT_TARIH", "DIGER_TARIH"})
        qHastaRadyolji.setField(QString::fromLatin1(f), today);
    for (const char* f : {"PET_CT_TARIH", "KM_SINTI_TARIH", "OK_SINTI_TARIH", "DEXA_TARIH", "DIGER_TARIH"})
        qHastaNukleer.setField(QString::fromLatin1(f), today);
    ui::revealAndFocus(cxTakipTANI_ID);
}

bool TF_Hasta::startFollowUpEdit()
{
    if (isEditingPatient() || isEditingFollowUp() || !qHastaTakip.isOpen() || qHastaTakip.isEmpty())
        return false;
    if (!m_ctx.dialogs().ask(kWarning, followUpName() + kAskEdit))
        return false;
    PageControl2->setCurrentWidget(pgTakipDetail);
    // The visit's own records, also while the lists show all of the patient's.
    openVisitTests(qHastaTakip.field(QStringLiteral("TARIH")).value());
    if (!ctlTakip->startEdit())
        return false;
    startTestRecords(true);
    ui::revealAndFocus(cxTakipTANI_ID);
    return true;
}

bool TF_Hasta::testRecordHasValue(const Dataset& test) const
{
    QStringList columns;
    if (&test == &qHastaLab) {
        for (const schema::Column& c : schema::findTable(QStringLiteral("t_hasta_lab"))->columns)
            if (c.type == schema::ColType::Double)
                columns << c.name;  // the 30 results; the yes/no boxes alone do not count
    } else {
        if (&test == &qHastaRadyolji)
            for (const char* f : kRadiologyTexts)
                columns << QString::fromLatin1(f);
        else
            for (const char* f : kNuclearTexts)
                columns << QString::fromLatin1(f);
    }
    for (const QString& c : std::as_const(columns)) {
        const Field v = test.field(c);
        if (!v.isNull() && !v.asString().trimmed().isEmpty())
            return true;
    }
    return false;
}

void TF_Hasta::postFollowUp()
{
    const QString tc = qHastaTakip.field(QStringLiteral("TC_NO")).asString();
    const QVariant visit = qHastaTakip.field(QStringLiteral("TARIH")).value();
    const QString doctorNo = m_ctx.currentUser().doctorNo();
    const QVariant doctor = doctorNo.isEmpty() ? QVariant() : QVariant(doctorNo.toLongLong());

    // The tests with a value, the comorbidities and the visit: all or nothing. The visit is
    // posted last, so that on a failure it is still being edited.
    Transaction transaction(m_ctx.connection());
    for (Dataset* test : {&qHastaLab, &qHastaRadyolji, &qHastaNukleer}) {
        if (!test->isEditing() || test->field(QStringLiteral("TC_NO")).asString().isEmpty() || !testRecordHasValue(*test))
            continue;
        test->setField(QStringLiteral("TC_NO"), tc);
        test->setField(QStringLiteral("TARIH"), visit);
        test->setField(QStringLiteral("DOKTOR_ID"), doctor);
        test->post();
    }
    SavePatientComorbidities(tc, pnlTakipEkHastalik->entries());
    qHastaTakip.setField(QStringLiteral("DOKTOR_ID"), doctor);
    qHastaTakip.post();
    transaction.commit();
}

void TF_Hasta::cancelFollowUp()
{
    ctlTakip->cancel();
}

void TF_Hasta::deleteFollowUp()
{
    if (isEditingFollowUp() || !qHastaTakip.isOpen() || qHastaTakip.isEmpty())
        return;
    if (!m_ctx.dialogs().ask(kWarning, followUpName() + kAskDeleteFollowUp, Dialogs::Preselect::No))
        return;
    const QString tc = qHastaTakip.field(QStringLiteral("TC_NO")).asString();
    const QVariant visit = qHastaTakip.field(QStringLiteral("TARIH")).value();
    const QVariant id = qHastaTakip.field(QStringLiteral("ID")).value();
    try {
        Transaction transaction(m_ctx.connection());
        for (const char* table : {"t_hasta_lab", "t_hasta_radyoloji", "t_hasta_nukleer"})
            ExecuteCommand(qYaz,
                           QStringLiteral("DELETE FROM %1 WHERE TC_NO=:TC_NO AND TARIH=:TARIH").arg(QLatin1String(table)),
                           {{QStringLiteral("TC_NO"), tc}, {QStringLiteral("TARIH"), visit}}, SqlErrors::Throw);
        ExecuteCommand(qYaz, QStringLiteral("DELETE FROM t_hasta_takip WHERE ID=:ID"), {{QStringLiteral("ID"), id}},
                       SqlErrors::Throw);
        transaction.commit();
    } catch (const DbError& e) {
        m_ctx.connection().reportError(QStringLiteral("Hata"), errorBoxText(e.message(), e.statement()));
    }
    const int row = qHastaTakip.recNo();
    readFollowUps();
    if (row > 0)
        qHastaTakip.moveTo(qMin(row, qHastaTakip.recordCount() - 1));
    PageControl2->setCurrentWidget(pgTakipList);
}

// ---------------------------------------------------------------- the main window's entry

void TF_Hasta::showFollowUpFor(const QString& tcNo)
{
    if (isEditingPatient() || isEditingFollowUp()) {
        m_prompter->inform(kWarning, kCompleteFirst);
        return;
    }
    // The one patient, whether the list holds it or not.
    m_pinnedTcNo = tcNo;
    loadPatient(tcNo);
    m_hastaList->setCurrentRow(m_hastaList->rowOfKey(tcNo));

    Dataset& q = m_ctx.qTmp2;
    const bool ran =
        ExecuteSql(q, QStringLiteral("SELECT * from t_hasta_tanim where TC_No=:TC_NO"), {{QStringLiteral("TC_NO"), tcNo}});
    const bool found = ran && !q.isEmpty();
    q.close();
    q.clearParams();

    if (found) {
        ExecuteSql(qHastaTakip, QStringLiteral("SELECT * from t_hasta_takip where TC_No=:TC_NO"),
                   {{QStringLiteral("TC_NO"), tcNo}});
        showPage(pgTakip);
        PageControl1->setTabVisible(PageControl1->indexOf(pgList), false);
        PageControl1->setTabVisible(PageControl1->indexOf(pgDetail), false);
        return;
    }
    m_prompter->inform(kWarning, kTcNoNotFound);
    PageControl1->setTabVisible(PageControl1->indexOf(pgDetail), true);
    runInsertCommand();
    if (qHasta.state() == Dataset::State::Insert)
        qHasta.setField(QStringLiteral("TC_No"), tcNo.left(11));
}

}  // namespace zev::patients
