#include "doctor_window.h"

#include "app_context.h"
#include "dialogs_prompter.h"
#include "binding_set.h"
#include "dataset_grid.h"
#include "dataset_table_model.h"
#include "dialogs.h"
#include "doctor_hospital_frame.h"
#include "editor_behaviours.h"
#include "prompter.h"
#include "record_edit_controller.h"
#include "sql_exec.h"
#include "sql_quote.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <limits>

namespace zev {

const QString TF_TanimDoktor::kCaption = QStringLiteral("Doktor Tanım Bilgileri");
const QString TF_TanimDoktor::kNotFoundQuestion = QStringLiteral(
    "Sisteme kayıtlı bu doktor nosuyla hasta bulunamadı. Lütfen yeniden denemek için evete tıklayınız. "
    "İlk kullanıcı kaydı oluşturmak için hayıra tıklayınız");
const QString TF_TanimDoktor::kNumberNotDigits = QStringLiteral("Doktor No Bilgisi Yalnızca Rakamlardan Oluşmalıdır");
const QString TF_TanimDoktor::kNumberTooLarge = QStringLiteral("Doktor No Bilgisi En Fazla 2147483647 Olabilir");
const QString TF_TanimDoktor::kNumberMissing = QStringLiteral("Doktor No Bilgisi Girmelisiniz");

namespace {

const QString kWarning = QStringLiteral("Uyarı");
const QString kEditQuestion = QStringLiteral("Bilgiler Düzenlesin Mi?");
const QString kSaveQuestion = QStringLiteral("Yapılan Değişiklikler Kayıt Edilsin Mi?");
const QString kAllDoctors = QStringLiteral("SELECT * FROM t_doktor_tanim");
const QString kMainDoctorList = QStringLiteral("SELECT ID, AD&' '&SOYAD AS ISIM FROM t_doktor_tanim");
const SqlMode kOpen = SqlMode::Open;

const reference::CommandDef kEditDef{"actEdit", "Bilgileri Düzenle", "Ctrl+D", "Değiştir"};
const reference::CommandDef kSaveDef{"actSave", "Kaydet", "Ctrl+S", ""};
const reference::CommandDef kCancelDef{"actcancel", "Vazgeç", "Ctrl+I", ""};
const reference::CommandDef kExitDef{"actExit", "&Kapat", "Ctrl+F4", "Kapat"};
const reference::CommandDef kInsertDef{"actinsert", "Yeni Doktor Ekle", "F4", ""};

struct Required {
    const char* field;
    const char* message;
};
// The save checks, in their order.
const Required kRequired[] = {
    {"AD", "Doktor Adı Bilgisi Girmelisiniz"},
    {"SOYAD", "Doktor Soyadı Bilgisi Girmelisiniz"},
    {"UNVAN", "Doktor Unvanı Bilgisi Girmelisiniz"},
    {"TESCIL_NO", "Tescil No Bilgisi Girmelisiniz"},
    {"MAIL_ADRES", "Doktor Mail Adres Bilgisi Girmelisiniz"},
    {"CEP_TELEFONU", "Doktor Cep Telefonu Bilgisi Girmelisiniz"},
};

constexpr int kTextLength = 50;

bool isEnter(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
           && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QLineEdit* lineEdit(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QLabel* label(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

TF_TanimDoktor::TF_TanimDoktor(AppContext& context, QWidget* parent)
    : QWidget(parent), qDoktor(context.connection(), QStringLiteral("qDoktor")), m_ctx(context)
{
    setObjectName(QStringLiteral("TF_TanimDoktor"));
    setWindowTitle(kCaption);
    reference::frameAsChildWindow(this);

    m_prompter = promptThrough(m_ctx.dialogs());

    createCommands();
    createPages();
    bindFields();
    openDoctors();

    // The idle disconnect stays off while doctors are being defined.
    m_ctx.setIdleTimerEnabled(false);
    grdDoktor->resizeColumnsToContents();
    PageControl1->setCurrentWidget(pgDetail);
}

TF_TanimDoktor::~TF_TanimDoktor()
{
    m_ctx.setIdleTimerEnabled(false);
    qDoktor.close();
}

void TF_TanimDoktor::createCommands()
{
    actEdit = reference::addCommand(this, kEditDef);
    actSave = reference::addCommand(this, kSaveDef);
    actcancel = reference::addCommand(this, kCancelDef);
    actExit = reference::addCommand(this, kExitDef);
    actinsert = reference::addCommand(this, kInsertDef);  // F4 and the first run; no button
    connect(actEdit, &QAction::triggered, this, &TF_TanimDoktor::actEditExecute);
    connect(actSave, &QAction::triggered, this, &TF_TanimDoktor::actSaveExecute);
    connect(actcancel, &QAction::triggered, this, &TF_TanimDoktor::actcancelExecute);
    connect(actExit, &QAction::triggered, this, &TF_TanimDoktor::actExitExecute);
    connect(actinsert, &QAction::triggered, this, &TF_TanimDoktor::actinsertExecute);
    tbGenel = reference::addGeneralToolBar(this, {actEdit, actSave, actcancel, actExit});
}

void TF_TanimDoktor::createPages()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tbGenel);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);

    pgList = new QWidget;
    pgList->setObjectName(QStringLiteral("pgList"));
    grdDoktor = new ui::DatasetGrid(pgList);
    grdDoktor->setObjectName(QStringLiteral("grdDoktor"));
    grdDoktor->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grdDoktor->horizontalHeader()->setStretchLastSection(true);
    auto* listLayout = new QVBoxLayout(pgList);
    listLayout->setContentsMargins(2, 2, 2, 2);
    listLayout->addWidget(grdDoktor);
    PageControl1->addTab(pgList, QStringLiteral("Doktor &Listesi"));

    pgDetail = new QWidget;
    pgDetail->setObjectName(QStringLiteral("pgDetail"));
    createDetailPage();
    PageControl1->addTab(pgDetail, QStringLiteral("&Detay"));

    // Entry order (set once the page has its place: moving a page resets the order within it):
    // the names and contacts, then the doctor number standing above them.
    QWidget::setTabOrder(cxAD, cxSOYAD);
    QWidget::setTabOrder(cxSOYAD, cxUNVAN);
    QWidget::setTabOrder(cxUNVAN, cxTESCIL_NO);
    QWidget::setTabOrder(cxTESCIL_NO, cxMAIL_ADRES);
    QWidget::setTabOrder(cxMAIL_ADRES, cxCEP_TELEFONU);
    QWidget::setTabOrder(cxCEP_TELEFONU, cxDoktorId);
}

void TF_TanimDoktor::createDetailPage()
{
    cxDoktorId = lineEdit("cxDoktorId", pgDetail);
    cxDoktorId->setToolTip(QStringLiteral("Girilen Doktor Değerini Her Zaman Aynı Değerde Girmelisiniz."));
    cxDoktorId->setMaximumWidth(120);
    cxAD = lineEdit("cxAD", pgDetail);
    cxSOYAD = lineEdit("cxSOYAD", pgDetail);
    cxUNVAN = lineEdit("cxUNVAN", pgDetail);
    cxTESCIL_NO = lineEdit("cxTESCIL_NO", pgDetail);
    cxMAIL_ADRES = lineEdit("cxMAIL_ADRES", pgDetail);
    cxCEP_TELEFONU = lineEdit("cxCEP_TELEFONU", pgDetail);
    for (QLineEdit* e : {cxAD, cxSOYAD})
        e->setMinimumWidth(220);

    auto* grid = new QGridLayout(pgDetail);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(4, 1);  // the fields keep their width in a wide window
    grid->addWidget(label("lblDoktorNo", QStringLiteral("Doktor No"), pgDetail), 0, 0);
    grid->addWidget(cxDoktorId, 0, 1, Qt::AlignLeft);
    grid->addWidget(label("lblAdSoyad", QStringLiteral("Ad.Soyad"), pgDetail), 1, 0);
    grid->addWidget(cxAD, 1, 1);
    grid->addWidget(label("lblNokta", QStringLiteral("."), pgDetail), 1, 2);
    grid->addWidget(cxSOYAD, 1, 3);
    grid->addWidget(label("lblUnvan", QStringLiteral("Ünvan"), pgDetail), 2, 0);
    grid->addWidget(cxUNVAN, 2, 1, 1, 3);
    grid->addWidget(label("lblTescilNo", QStringLiteral("Tescil No"), pgDetail), 3, 0);
    grid->addWidget(cxTESCIL_NO, 3, 1, 1, 3);
    grid->addWidget(label("lblMailAdresi", QStringLiteral("Mail Adresi"), pgDetail), 4, 0);
    grid->addWidget(cxMAIL_ADRES, 4, 1, 1, 3);
    grid->addWidget(label("lblCepTelefonu", QStringLiteral("Cep  Telefonu"), pgDetail), 5, 0);
    grid->addWidget(cxCEP_TELEFONU, 5, 1, 1, 3);
    grid->setRowStretch(6, 1);
}

void TF_TanimDoktor::bindFields()
{
    m_bindings = new ui::BindingSet(qDoktor, this);
    m_bindings->number(cxDoktorId, QStringLiteral("ID"));
    // A number typed with other characters is refused with a message at Enter and at the save
    // instead of being dropped key by key.
    cxDoktorId->setValidator(nullptr);
    cxDoktorId->setMaxLength(20);
    m_bindings->text(cxAD, QStringLiteral("AD"), kTextLength);
    m_bindings->text(cxSOYAD, QStringLiteral("SOYAD"), kTextLength);
    m_bindings->text(cxUNVAN, QStringLiteral("UNVAN"), kTextLength);
    m_bindings->text(cxTESCIL_NO, QStringLiteral("TESCIL_NO"), kTextLength, ui::InputFilter::Digits);
    m_bindings->text(cxMAIL_ADRES, QStringLiteral("MAIL_ADRES"), kTextLength);
    m_bindings->text(cxCEP_TELEFONU, QStringLiteral("CEP_TELEFONU"), kTextLength, ui::InputFilter::Digits);

    m_keys = new ui::EditorBehaviours(this);
    m_keys->attach({cxAD, cxSOYAD, cxUNVAN, cxMAIL_ADRES}, ui::kEntryField);
    m_keys->attach({cxTESCIL_NO, cxCEP_TELEFONU}, ui::kDigitField);
    m_keys->attach(cxDoktorId, ui::Behaviour::FocusColour);  // Enter runs the look-up instead
    cxDoktorId->installEventFilter(this);

    m_ctl = new ui::RecordEditController(qDoktor, *m_prompter, m_bindings, this);
    m_ctl->setTitle(kWarning);
    m_ctl->setEditQuestion(kEditQuestion);
    m_ctl->setSaveQuestion(kSaveQuestion);
    m_ctl->setFirstField(cxAD);
    m_ctl->setCommitFocus(cxAD);
    for (const Required& r : kRequired)
        m_ctl->addRequired(QString::fromLatin1(r.field), QString::fromUtf8(r.message));
    // The key is the number the user chose; the database would otherwise make one up.
    m_ctl->addRequired(QStringLiteral("ID"), kNumberMissing, cxDoktorId);
    m_ctl->guardClose(this);
    connect(m_ctl, &ui::RecordEditController::saved, this, &TF_TanimDoktor::afterSave);
    connect(m_ctl, &ui::RecordEditController::cancelled, this, &TF_TanimDoktor::afterCancel);

    m_model = std::make_unique<ui::DatasetTableModel>(
        qDoktor, QList<ui::GridColumn>{
                     ui::GridColumn::number(QStringLiteral("Kayıt No"), QStringLiteral("ID")),
                     ui::GridColumn::text(QStringLiteral("Ünvan"), QStringLiteral("UNVAN")),
                     ui::GridColumn::text(QStringLiteral("Doktor Adı"), QStringLiteral("AD")),
                     ui::GridColumn::text(QStringLiteral("Doktor Soyadı"), QStringLiteral("SOYAD")),
                     ui::GridColumn::text(QStringLiteral("Tescil No"), QStringLiteral("TESCIL_NO")),
                     ui::GridColumn::text(QStringLiteral("Mail Adresi"), QStringLiteral("MAIL_ADRES")),
                     ui::GridColumn::text(QStringLiteral("Cep Telefonu"), QStringLiteral("CEP_TELEFONU")),
                 });
    grdDoktor->setDatasetModel(m_model.get());
    connect(m_model.get(), &QAbstractItemModel::modelReset, grdDoktor, &QTableView::resizeColumnsToContents);

    m_ctl->setUpdateActions([this] { updateActions(); });
}

void TF_TanimDoktor::openDoctors()
{
    // The signed-in doctor sees their own row; a name that matches nobody (the first run) lists all.
    const QString user = m_ctx.currentUser().userName();
    ExecuteSql(qDoktor, kDoctorOfUser, {{QStringLiteral("KULLANICI"), user}}, kOpen);
    if (!qDoktor.isOpen() || qDoktor.field(QStringLiteral("ID")).isNull())
        ExecuteSql(qDoktor, kAllDoctors, kOpen);
}

void TF_TanimDoktor::updateActions()
{
    const bool editing = qDoktor.isEditing();
    const bool hasDoctor = qDoktor.isOpen() && qDoktor.field(QStringLiteral("ID")).asInteger() > 0;
    actinsert->setEnabled(!editing);
    actEdit->setEnabled(!editing && hasDoctor);
    actSave->setEnabled(editing);
    actcancel->setEnabled(editing);
    actExit->setEnabled(actEdit->isEnabled());
}

void TF_TanimDoktor::runInsertCommand()
{
    actinsertExecute();
    if (qDoktor.state() == Dataset::State::Insert)
        ui::revealAndFocus(cxDoktorId);
}

void TF_TanimDoktor::actinsertExecute()
{
    if (!qDoktor.isOpen())
        ExecuteSql(qDoktor, kAllDoctors, kOpen);
    m_ctl->startInsert();
}

void TF_TanimDoktor::actEditExecute()
{
    if (actEdit->isEnabled())
        m_ctl->startEdit();
}

void TF_TanimDoktor::actSaveExecute()
{
    if (!qDoktor.isEditing())
        return;
    // Checked before the fields are committed, which would put the stored number back silently.
    if (!cxDoktorId->text().trimmed().isEmpty() && !typedDoctorNumber())
        return;
    m_ctl->save();
}

void TF_TanimDoktor::actcancelExecute()
{
    m_ctl->cancel();
}

void TF_TanimDoktor::actExitExecute()
{
    reference::closeChildWindow(this);
}

std::optional<QString> TF_TanimDoktor::typedDoctorNumber()
{
    const QString typed = cxDoktorId->text().trimmed();
    const std::optional<QString> digits = sql::integer(typed);
    QString message;
    if (typed.isEmpty())
        message = kNumberMissing;
    else if (!digits || typed.startsWith('-'))
        message = kNumberNotDigits;
    else if (digits->toLongLong() > std::numeric_limits<qint32>::max())
        message = kNumberTooLarge;
    if (message.isEmpty())
        return digits;
    ui::revealAndFocus(cxDoktorId);
    cxDoktorId->selectAll();
    m_ctx.dialogs().inform(kWarning, message);
    return std::nullopt;
}

void TF_TanimDoktor::lookUpDoctorNumber()
{
    const std::optional<QString> number = typedDoctorNumber();
    if (!number)
        return;
    // Whatever was being inserted or edited gives way to the doctor with this number.
    if (!ExecuteSql(qDoktor, QStringLiteral("SELECT * FROM t_doktor_tanim WHERE ID=") + *number, kOpen)) {
        ExecuteSql(qDoktor, kAllDoctors, kOpen);
        return;
    }
    if (!qDoktor.field(QStringLiteral("ID")).isNull()) {
        qDoktor.edit();
        ui::revealAndFocus(cxAD);  // the next field after the number
    } else if (m_ctx.dialogs().ask(kWarning, kNotFoundQuestion)) {
        qDoktor.append();  // try again
        ui::revealAndFocus(cxDoktorId);
    } else {
        qDoktor.append();  // a new doctor with this number
        qDoktor.setField(QStringLiteral("ID"), number->toLongLong());
        ui::revealAndFocus(cxAD);
    }
}

void TF_TanimDoktor::afterSave()
{
    // From now on the program acts as the doctor just saved, and the next login proposes it.
    CurrentUser& user = m_ctx.currentUser();
    user.setUserName(cxAD->text() + QLatin1Char('.') + cxSOYAD->text());
    if (!user.userName().isEmpty())
        m_ctx.settings().setLoginName(user.userName());
    // On the first run no doctor matched at start-up: the doctor just defined is the one of the
    // courses prepared from now on, not only after the next start.
    if (user.doctorNo().isEmpty() && qDoktor.isOpen() && !qDoktor.field(QStringLiteral("ID")).isNull()) {
        user.setDoctorNo(qDoktor.field(QStringLiteral("ID")).asString());
        user.setLogNo(qDoktor.field(QStringLiteral("TESCIL_NO")).asString());
    }
    ExecuteSql(m_ctx.qDoktor, kMainDoctorList, kOpen);
    PageControl1->setCurrentWidget(pgList);
}

void TF_TanimDoktor::afterCancel()
{
    // A new doctor given up after a look-up that found nobody leaves an empty result behind: the
    // doctors are listed again, the first one current, so that "Bilgileri Düzenle" and "Kapat" work.
    if (qDoktor.isOpen() && qDoktor.field(QStringLiteral("ID")).asInteger() > 0)
        return;
    if (qDoktor.isOpen() && !qDoktor.isEmpty()) {
        qDoktor.first();
        if (qDoktor.field(QStringLiteral("ID")).asInteger() > 0)
            return;
    }
    ExecuteSql(qDoktor, kAllDoctors, kOpen);
}

bool TF_TanimDoktor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cxDoktorId && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        lookUpDoctorNumber();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}


}  // namespace zev
