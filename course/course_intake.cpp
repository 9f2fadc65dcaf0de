// TF_KurHazirlama, intake and the course record's life cycle: "Yeni Kür (F4)", the identity number
// with the patient look-up and the series number, the change-reason panel, the diagnosis group
// narrowing the protocol list, edit, cancel and delete, and the way to the patient window.

#include "course_window.h"

#include "app_context.h"
#include "binding_set.h"
#include "change_reason_panel.h"
#include "connection.h"
#include "course_texts.h"
#include "db_error.h"
#include "dialogs.h"
#include "editor_behaviours.h"
#include "field_binding.h"
#include "lookup_combo.h"
#include "lookup_model.h"
#include "measures.h"
#include "record_edit_controller.h"
#include "sql_exec.h"
#include "sql_quote.h"
#include "values.h"
#include "window_registry.h"

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

namespace zev::course {

using namespace texts;

namespace {

const QString kNewCourseCaption = QStringLiteral(" Yeni Kür Detayı");
const QString kTcNoEmpty = QStringLiteral("T.C. No Boş Geçilmemeli!!!");
const QString kNoPatientQuestion =
    QStringLiteral("Sisteme kayıtlı bir hasta bulunamadı. Bu dosya no ile yeni hasta eklensin mi?");
const QString kContinueQuestion = QStringLiteral(
    "Daha önceki tedavi protokolünden devam etmek için eveti tıklayınız\r\nYeni sıra tedavisi değilse lütfen "
    "\"Hayır\" a tıklayın");
const QString kFirstSeriesQuestion = QStringLiteral(
    "Yeni bir sıra no atansın mı?\r\nKaydedeceğiniz tedavi yeni bir sıra tedavisi değilse lütfen \"Hayır\" a "
    "tıklayın");
const QString kNoNumberForGroup = QStringLiteral(
    "Dosya No alanı boş olarak geçilirse sadece kürler incelenebilir ve favori kür oluşturabilirsiniz. Hasta "
    "adına kayıt için önce Dosya No giriniz");
const QString kEditQuestionSuffix = QStringLiteral(" Bilgileri Düzenlesin Mi?");
const QString kApprovedCourseQuestion = QStringLiteral(
    "Bu kür hasta adına daha önceden onaylanmıştır. Doz değişimi yapıldığında önceki onaylanan kürlerin dozları "
    "da değişir!!\r\nDoz düzenlemesi yaparak sonraki kürleri vermek istiyorsanız onaylanması planlanan tarih "
    "üzerinde sağ tıklayıp\r\n\"DOZ DÜZENLENEREK KÜRÜ YENİDEN KAYDEDİNİZ\" e tıklayınız\r\nYine de devam etmek "
    "istiyor musunuz?");
const QString kDeleteQuestion =
    QStringLiteral("Seçili Kür Kayıtı İle İlgili Tüm Bilgiler Silinecektir. Onaylıyor Musunuz?");
const QString kDeleted = QStringLiteral("Seçili Kür Kayıtı Tamamen Silinmiştir.");
const QString kInformation = QStringLiteral("Bilgi");
const QString kAllCourses = QStringLiteral("SELECT k.*  FROM t_hasta_kur k");
// The diagnosis group whose protocols are the favourites saved meanwhile.
constexpr int kFavouriteGroup = 35;
constexpr int kApproved = 2;

// The number and group fields' own keys and leaving.
class IntakeKeys : public QObject {
public:
    using Step = std::function<bool(QObject* watched, QEvent* event)>;
    IntakeKeys(Step step, QObject* parent) : QObject(parent), m_step(std::move(step)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return m_step(watched, event); }

private:
    Step m_step;
};

bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

void TF_KurHazirlama::setUpIntake()
{
    pnlDegisim = new ChangeReasonPanel(this);
    pnlDegisim->hide();
    if (auto* l = qobject_cast<QVBoxLayout*>(layout()))
        l->insertWidget(0, pnlDegisim, 0, Qt::AlignLeft);
    pnlDegisim->setMinimumWidth(560);
    pnlDegisim->setMaximumWidth(760);
    connect(pnlDegisim->btnkaydet_kur, &QPushButton::clicked, this, &TF_KurHazirlama::confirmChangeReason);

    // A protocol that is not in the list narrowed to the chosen group is still named.
    cxKur_Id->setMissingKeyText([this](const QVariant& key) { return m_protocolTextModel->textForKey(key); });
    cxKur_Id->setBeforePopup([this] { beforeProtocolList(); });
    connect(cxTani_Id, &ui::LookupCombo::keyChosen, this, &TF_KurHazirlama::onGroupChosen);
    connect(cxTC_No, &QLineEdit::textEdited, this, &TF_KurHazirlama::onTcNoEdited);

    auto* keys = new IntakeKeys(
        [this](QObject* watched, QEvent* event) {
            if (watched == cxTC_No && isEnter(event)) {
                onTcNoEntered();
                return true;
            }
            if (watched == cxTani_Id && isEnter(event)) {
                onGroupEnter();
                return true;
            }
            if (watched == cxTani_Id && event->type() == QEvent::FocusOut) {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                    onGroupLeft();
            }
            return false;
        },
        this);
    cxTC_No->installEventFilter(keys);
    cxTani_Id->installEventFilter(keys);

    connect(actInsert, &QAction::triggered, this, &TF_KurHazirlama::runInsertCourse);
    connect(actEdit, &QAction::triggered, this, &TF_KurHazirlama::runEditCourse);
    connect(actcancel, &QAction::triggered, this, &TF_KurHazirlama::runCancelCourse);
    connect(actDelete, &QAction::triggered, this, &TF_KurHazirlama::runDeleteCourse);
    connect(actList, &QAction::triggered, this, &TF_KurHazirlama::runPatientList);
    connect(acttakip, &QAction::triggered, this, &TF_KurHazirlama::runFollowUp);
    for (QAction* a : {actInsert, actEdit, actcancel, actDelete})
        m_notBuilt.remove(a);

    connect(&qHasta_Tedavi, &Dataset::dataChanged, this, &TF_KurHazirlama::onCourseRecordChanged);
    connect(&qHasta_Tedavi, &Dataset::scrolled, this, &TF_KurHazirlama::onCourseRecordChanged);
    connect(&qHasta_Tedavi, &Dataset::stateChanged, this, &TF_KurHazirlama::onCourseRecordChanged);
    ApplyCourseEnabling();
}

void TF_KurHazirlama::setWindowRegistry(WindowRegistry* registry)
{
    m_registry = registry;
    // The commands that lead to the patient window need one to lead to.
    for (QAction* a : {actList, acttakip}) {
        if (m_registry && m_registry->canOpenPatientPage())
            m_notBuilt.remove(a);
        else
            m_notBuilt.insert(a);
    }
    ApplyCourseEnabling();
}

void TF_KurHazirlama::onCourseRecordChanged()
{
    DateUpdateAnswer = QStringLiteral("H");
    FavoriteColumnMark = 0;
    if (!isEditingCourse()) {
        // The sex and the diagnosis are chosen only while a course is being prepared, and the
        // list is open again once it is saved or given up.
        m_sexChoiceOn = false;
        m_diagnosisChoiceOn = false;
        lockCoursePages(false);
        if (pnlDegisim->isVisible())
            setChangeReasonShown(false);
        bsKur->applyState();
    }
}

void TF_KurHazirlama::lockCoursePages(bool locked)
{
    if (locked == m_pagesLocked)
        return;
    m_pagesLocked = locked;
    const int resources = PageControl1->indexOf(pgResources);
    if (locked)
        m_resourcesTabOn = PageControl1->isTabEnabled(resources);
    PageControl1->setTabEnabled(PageControl1->indexOf(pgList), !locked);
    PageControl1->setTabEnabled(resources, !locked && m_resourcesTabOn);
}

void TF_KurHazirlama::setChangeReasonShown(bool shown)
{
    if (shown)
        pnlDegisim->reset();
    pnlDegisim->setVisible(shown);
    PageControl1->setEnabled(!shown);
    tbGenel->setVisible(!shown);
    if (shown)
        pnlDegisim->chk_degisim->setFocus(Qt::OtherFocusReason);
}

void TF_KurHazirlama::emptyCourseChoice()
{
    for (const char* f : {"Tani_Id", "Plan_Id", "Kur_Id"})
        qHasta_Tedavi.setField(QString::fromLatin1(f), QVariant());
}

// --- "Yeni Kür (F4)" ---

void TF_KurHazirlama::runInsertCourse()
{
    if (isEditingCourse())
        return;
    showPage(pgDetail);
    ClearCourseTables();
    setCycleLabel(kEmptyLabel);
    if (!ctlKur->startInsert())
        return;
    // The doctor signed in and the time of creation.
    const QString doctor = m_ctx.currentUser().doctorNo();
    qHasta_Tedavi.setField(QStringLiteral("Doktor_Id"), doctor.isEmpty() ? QVariant() : QVariant(doctor.toLongLong()));
    qHasta_Tedavi.setField(QStringLiteral("Tarih"), m_ctx.now());
    DateUpdateAnswer = QStringLiteral("H");
    PageControl1->setTabText(PageControl1->indexOf(pgDetail), kNewCourseCaption);
    BsaConfirmed = false;
    lockCoursePages(true);
    m_sexChoiceOn = true;
    lblbaslik->setText(kEmptyLabel);
    bsKur->applyState();
    cxTC_No->setFocus(Qt::OtherFocusReason);
}

void TF_KurHazirlama::startCourseFor(const QString& tcNo)
{
    if (isEditingCourse()) {
        m_ctx.dialogs().inform(kWarning, kCompleteFirst);
        return;
    }
    runInsertCourse();
    if (!isInsertingCourse())
        return;
    cxTC_No->setText(tcNo.left(11));
    onTcNoEntered();
}

// --- the identity number ---

void TF_KurHazirlama::onTcNoEdited(const QString& text)
{
    if (!isEditingCourse())
        return;
    if (text.isEmpty()) {
        for (const char* f : {"TC_No", "Isim", "Tani_Id", "Cinsiyet"})
            qHasta_Tedavi.setField(QString::fromLatin1(f), QVariant());
        for (const char* f : {"Kilo", "Boy", "Yas"})
            qHasta_Tedavi.setField(QString::fromLatin1(f), 0);
    }
    // The sex comes from the look-up.
    m_sexChoiceOn = false;
    bsKur->applyState();
}

void TF_KurHazirlama::onTcNoEntered()
{
    // The number is typed only into a new course; a saved one keeps its patient.
    if (!isInsertingCourse() || cxTC_No->text().isEmpty())
        return;
    const QString typed = cxTC_No->text();
    if (ui::FieldBinding* b = bsKur->bindingOf(cxTC_No))
        b->commit();
    if (qHasta_Tedavi.field(QStringLiteral("TC_No")).asString() != typed)
        qHasta_Tedavi.setField(QStringLiteral("TC_No"), typed);
    LookUpPatient(typed);
    // The look-up may have cancelled the course, or emptied a number that no patient has.
    if (!isEditingCourse() || qHasta_Tedavi.field(QStringLiteral("TC_No")).asString().isEmpty())
        return;
    if (!BsaConfirmed)
        ComputeBsa();
    if (cxTani_Id->isEnabled())
        cxTani_Id->setFocus(Qt::OtherFocusReason);
    askSeries();
}

void TF_KurHazirlama::askSeries()
{
    const QString tc = qHasta_Tedavi.field(QStringLiteral("TC_No")).asString();
    Dataset& q = m_ctx.qTmp2;
    QVariant latestSeries;
    QVariant latestId;
    QDate latestDate;
    if (ExecuteSql(q, QStringLiteral("SELECT ID,KUR_TARIHI,Seri_No from t_hasta_kur where TC_No=:TC_NO ORDER BY Seri_No DESC"),
                   {{QStringLiteral("TC_NO"), tc}})
        && !q.isEmpty()) {
        latestSeries = q.field(QStringLiteral("Seri_No")).value();
        latestId = q.field(QStringLiteral("ID")).value();
        latestDate = q.field(QStringLiteral("KUR_TARIHI")).asDate();
    }
    q.close();
    q.clearParams();

    Dialogs& dialogs = m_ctx.dialogs();
    if (!latestSeries.isNull()) {
        const int series = latestSeries.toInt();
        const QString date = latestDate.isValid() && !values::isEmptyDate(latestDate)
                                 ? QLocale().toString(latestDate, values::shortDateFormat())
                                 : QString();
        const QString question = qHasta_Tedavi.field(QStringLiteral("Isim")).asString() + QStringLiteral(" Adlı Hasta ")
                                 + QString::number(series) + QStringLiteral(". sıra") + date
                                 + QStringLiteral(" Tarihli kür protokolünü almaktadır ") + QString::number(series + 1)
                                 + QStringLiteral(". sıra kemoterapi protokolüne başlansın Mı?");
        if (dialogs.ask(kWarning, question, Dialogs::Preselect::No)) {
            // A new series: its reason is asked before anything else.
            qHasta_Tedavi.setField(QStringLiteral("Seri_No"), series + 1);
            startNumberedCourse();
            setChangeReasonShown(true);
            return;
        }
        if (dialogs.ask(kWarning, kContinueQuestion)) {
            continuePreviousCourse(latestId);
            return;
        }
        if (!isEditingCourse())
            return;
        // A course outside the series numbering.
        qHasta_Tedavi.setField(QStringLiteral("Seri_No"), 0);
        startNumberedCourse();
        cxTani_Id->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!isEditingCourse())
        return;
    if (!tc.isEmpty())
        qHasta_Tedavi.setField(QStringLiteral("Seri_No"), dialogs.ask(kWarning, kFirstSeriesQuestion) ? 1 : 0);
    startNumberedCourse();
    cxTani_Id->setFocus(Qt::OtherFocusReason);
}

void TF_KurHazirlama::startNumberedCourse()
{
    ClearCourseTables();
    setCycleLabel(kEmptyLabel);
    lblbaslik->setText(kEmptyLabel);
    CourseEntryMode = 2;
    emptyCourseChoice();
    grpKur->setTitle(qHasta_Tedavi.field(QStringLiteral("Seri_No")).asString() + kNoteCaptionSuffix);
    m_diagnosisChoiceOn = true;
    lockCoursePages(true);
    bsKur->applyState();
}

void TF_KurHazirlama::continuePreviousCourse(const QVariant& id)
{
    qHasta_Tedavi.cancel();
    if (!qHasta_Tedavi.locate(QStringLiteral("Id"), id)) {
        // The list shows a search that leaves the course out: show every course again.
        ExecuteSql(qHasta_Tedavi, kAllCourses);
        qHasta_Tedavi.locate(QStringLiteral("Id"), id);
    }
    lockCoursePages(false);
    showPage(pgDetail);
    enterDetailPage();
    CourseEntryMode = 1;
    ApplyCourseEnabling();
}

void TF_KurHazirlama::LookUpPatient(const QString& tcNo)
{
    if (!isEditingCourse())
        return;
    PreviousHeight = 0;
    PreviousWeight = 0;
    PreviousBsa = 0;
    Dialogs& dialogs = m_ctx.dialogs();
    if (tcNo.isEmpty()) {
        dialogs.inform(kWarning, kTcNoEmpty);
        return;
    }
    const SqlValues number{{QStringLiteral("TC_NO"), tcNo}};
    Dataset& patient = m_ctx.qTmp1;
    if (!ExecuteSql(patient, QStringLiteral("select * from t_hasta_tanim where tc_no =:TC_NO"), number))
        return;
    if (patient.isEmpty() || patient.field(QStringLiteral("TC_No")).asString().isEmpty()) {
        patient.close();
        patient.clearParams();
        offerNewPatient(tcNo);
        return;
    }
    const auto patientValue = [&patient](const char* f) { return patient.field(QString::fromLatin1(f)).value(); };
    const QDate birth = patient.field(QStringLiteral("DOGUM_TARIHI")).asDate();

    Dataset& latest = m_ctx.qTmp3;
    const bool hasCourse = ExecuteSql(latest, QStringLiteral("select * from t_hasta_kur where tc_no =:TC_NO ORDER BY ID DESC"), number)
                           && !latest.isEmpty() && latest.field(QStringLiteral("ID")).asInteger() > 0;
    const auto set = [this](const char* field, const QVariant& v) { qHasta_Tedavi.setField(QString::fromLatin1(field), v); };
    if (hasCourse) {
        const auto courseValue = [&latest](const char* f) { return latest.field(QString::fromLatin1(f)).value(); };
        set("Isim", courseValue("isim"));
        for (const char* f : {"TANI_ICD", "Kilo", "Boy", "Yas", "Cinsiyet", "KAN_GRUBU", "HISTOPATOLOJI_ID", "Vya",
                              "Tani_Id", "Plan_Id", "Kur_Id"})
            set(f, courseValue(f));
    } else {
        const QString name = patient.field(QStringLiteral("ad")).asString() + QLatin1Char(' ')
                             + patient.field(QStringLiteral("soyad")).asString();
        set("Isim", name);
        set("TANI_ICD", patientValue("tani_id"));
        set("Kilo", patientValue("kilo"));
        set("Boy", patientValue("boy"));
        set("Yas", patientValue("yas"));
        set("Cinsiyet", patientValue("cinsiyet"));
        set("KAN_GRUBU", patientValue("Kan_Grup"));
        set("HISTOPATOLOJI_ID", patientValue("HISTOPATOLOJI_ID"));
    }
    latest.close();
    latest.clearParams();
    patient.close();
    patient.clearParams();
    // An age copied from an earlier course or typed long ago grows old; the doses need it today.
    if (birth.isValid() && !values::isEmptyDate(birth)) {
        const int age = measures::YearsSinceDate(birth, m_ctx.now().date());
        if (age >= 0)
            set("Yas", age);
    }

    // The sex comes from the look-up; only where the records have none can it be chosen.
    m_sexChoiceOn = qHasta_Tedavi.field(QStringLiteral("Cinsiyet")).asString().isEmpty();
    bsKur->applyState();

    PreviousHeight = qHasta_Tedavi.field(QStringLiteral("Boy")).asDouble();
    PreviousWeight = qHasta_Tedavi.field(QStringLiteral("Kilo")).asDouble();
    PreviousBsa = qHasta_Tedavi.field(QStringLiteral("Vya")).asDouble();
    qHasta_Takip.setFilter(QStringLiteral("TC_NO=") + sql::quote(tcNo));
    qHasta_Takip.setFiltered(true);
}

void TF_KurHazirlama::offerNewPatient(const QString& tcNo)
{
    if (!m_ctx.dialogs().ask(kWarning, kNoPatientQuestion)) {
        cxTC_No->clear();
        qHasta_Tedavi.setField(QStringLiteral("TC_No"), QVariant());
        return;
    }
    qHasta_Tedavi.cancel();
    lockCoursePages(false);
    showPage(pgList);
    if (m_registry)
        m_registry->openPatientPage(WindowRegistry::PatientPage::NewPatient, tcNo);
    runExit();
}

// --- the change reason ---

void TF_KurHazirlama::confirmChangeReason()
{
    const ChangeReason reason = joinChangeReasons(pnlDegisim->states(), pnlDegisim->otherText());
    switch (reason.status) {
    case ChangeReason::Status::NoReason:
        pnlDegisim->chk_degisim->setFocus(Qt::OtherFocusReason);
        m_ctx.dialogs().inform(kWarning, kNoReasonMessage);
        return;
    case ChangeReason::Status::NoOtherText:
        pnlDegisim->memDigerAciklama->setFocus(Qt::OtherFocusReason);
        m_ctx.dialogs().inform(kWarning, kNoOtherTextMessage);
        return;
    case ChangeReason::Status::Joined:
        break;
    }
    if (isEditingCourse())
        qHasta_Tedavi.setField(QStringLiteral("KT_DEGISIM_SEBEBI"), reason.text);
    setChangeReasonShown(false);
    if (cxTani_Id->isEnabled())
        cxTani_Id->setFocus(Qt::OtherFocusReason);
}

// --- the diagnosis group ---

void TF_KurHazirlama::filterProtocols(const QVariant& group)
{
    qTani.setFilter(QStringLiteral("TUR=") + sql::quote(QString::number(group.toLongLong())));
    qTani.setFiltered(true);
}

void TF_KurHazirlama::onGroupChosen()
{
    if (!isEditingCourse())
        return;
    for (const char* f : {"Kur_Id", "Plan_Id"})
        qHasta_Tedavi.setField(QString::fromLatin1(f), QVariant());
    const QVariant group = qHasta_Tedavi.field(QStringLiteral("Tani_Id")).value();
    if (!group.isNull())
        filterProtocols(group);
}

void TF_KurHazirlama::beforeProtocolList()
{
    if (!qHasta_Tedavi.isOpen() || qHasta_Tedavi.isEmpty())
        return;
    const QVariant group = qHasta_Tedavi.field(QStringLiteral("Tani_Id")).value();
    if (group.isNull() || group.toString().isEmpty())
        return;
    if (group.toInt() == kFavouriteGroup) {
        // Protocols saved as favourites meanwhile appear.
        ExecuteSql(qTani, QStringLiteral("SELECT * FROM t_tani ORDER BY ID"));
        ExecuteSql(qKurDetayList, QStringLiteral("Select * From t_kur_detay"));
        ExecuteSql(qTaniListe, QStringLiteral("SELECT * FROM t_tani ORDER BY ID"));
    }
    filterProtocols(group);
}

void TF_KurHazirlama::onGroupLeft()
{
    if (isInsertingCourse() && cxTC_No->text().isEmpty())
        m_ctx.dialogs().inform(kWarning, kNoNumberForGroup);
}

void TF_KurHazirlama::onGroupEnter()
{
    cxTani_Id->resolveTypedText();
    if (isInsertingCourse() && !qHasta_Tedavi.field(QStringLiteral("Isim")).asString().isEmpty()) {
        // The patient's data read again; the group, plan and protocol chosen for this course stay.
        const QVariant group = qHasta_Tedavi.field(QStringLiteral("Tani_Id")).value();
        const QVariant plan = qHasta_Tedavi.field(QStringLiteral("Plan_Id")).value();
        const QVariant protocol = qHasta_Tedavi.field(QStringLiteral("Kur_Id")).value();
        LookUpPatient(cxTC_No->text());
        if (isEditingCourse()) {
            qHasta_Tedavi.setField(QStringLiteral("Tani_Id"), group);
            qHasta_Tedavi.setField(QStringLiteral("Plan_Id"), plan);
            qHasta_Tedavi.setField(QStringLiteral("Kur_Id"), protocol);
        }
    }
    ui::focusNextField(cxTani_Id);
}

// --- edit, cancel, delete ---

void TF_KurHazirlama::runEditCourse()
{
    if (isEditingCourse() || !qHasta_Tedavi.isOpen() || qHasta_Tedavi.isEmpty()
        || qHasta_Tedavi.field(QStringLiteral("Id")).asInteger() <= 0)
        return;
    Dialogs& dialogs = m_ctx.dialogs();
    if (!dialogs.ask(kWarning, qHasta_Tedavi.field(QStringLiteral("Isim")).asString() + kEditQuestionSuffix))
        return;
    const bool ran = ExecuteSql(qHastaUygulama,
                                QStringLiteral("Select * From t_hasta_kur_uygulama where KUR_ID=:KUR_ID AND TC_NO=:TC_NO"),
                                {{QStringLiteral("KUR_ID"), qHasta_Tedavi.field(QStringLiteral("Kur_Id")).value()},
                                 {QStringLiteral("TC_NO"), qHasta_Tedavi.field(QStringLiteral("TC_No")).asString()}});
    if (ran && !qHastaUygulama.isEmpty()) {
        qHastaUygulama.first();
        if (qHastaUygulama.field(QStringLiteral("ONAY_DRM")).asInt() == kApproved
            && !dialogs.ask(kWarning, kApprovedCourseQuestion))
            return;
    }
    showPage(pgDetail);
    if (!ctlKur->startEdit())
        return;
    BsaConfirmed = false;
    m_diagnosisChoiceOn = true;
    lockCoursePages(true);
    bsKur->applyState();
}

void TF_KurHazirlama::runCancelCourse()
{
    if (!ctlKur->cancel())
        return;
    if (pnlDegisim->isVisible())
        setChangeReasonShown(false);
    lockCoursePages(false);
    showPage(pgList);
    PreviousBsa = 0;
    BsaConfirmed = false;
    m_diagnosisChoiceOn = false;
    bsKur->applyState();
}

void TF_KurHazirlama::runDeleteCourse()
{
    if (isEditingCourse() || !qHasta_Tedavi.isOpen() || qHasta_Tedavi.isEmpty())
        return;
    const qint64 id = qHasta_Tedavi.field(QStringLiteral("Id")).asInteger();
    if (id <= 0 || !m_ctx.dialogs().ask(kWarning, kDeleteQuestion, Dialogs::Preselect::No))
        return;
    // The drug rows, the application rows and the course go together or not at all.
    try {
        Transaction transaction(m_ctx.connection());
        const SqlValues key{{QStringLiteral("ID"), id}};
        Dataset& q = m_ctx.qTmp2;
        ExecuteCommand(q, QStringLiteral("DELETE FROM t_hasta_kur_detay WHERE HASTA_KUR_ID=:ID"), key, SqlErrors::Throw);
        ExecuteCommand(q, QStringLiteral("DELETE FROM t_hasta_kur_uygulama WHERE HASTA_KUR_ID=:ID"), key, SqlErrors::Throw);
        ExecuteCommand(q, QStringLiteral("DELETE FROM t_hasta_kur WHERE ID=:ID"), key, SqlErrors::Throw);
        transaction.commit();
    } catch (const DbError& e) {
        m_ctx.connection().reportError(QStringLiteral("Hata"), errorBoxText(e.message(), e.statement()));
        return;
    }
    showPage(pgList);
    // The list keeps its search.
    ExecuteSql(qHasta_Tedavi, qHasta_Tedavi.sql());
    ClearCourseTables();
    m_ctx.dialogs().inform(kInformation, kDeleted);
}

// --- the patient window ---

void TF_KurHazirlama::runPatientList()
{
    if (m_registry)
        m_registry->openPatientPage(WindowRegistry::PatientPage::List);
}

void TF_KurHazirlama::runFollowUp()
{
    if (!m_registry)
        return;
    const QString tc = qHasta_Tedavi.isOpen() && !qHasta_Tedavi.isEmpty()
                           ? qHasta_Tedavi.field(QStringLiteral("TC_No")).asString()
                           : QString();
    m_registry->openPatientPage(WindowRegistry::PatientPage::FollowUp, tc);
}

}  // namespace zev::course
