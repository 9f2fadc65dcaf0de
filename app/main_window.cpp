// TF_Main: creation, the steps after the first show, closing and the shared routines.
// The menu and the child windows are in main_window_menu.cpp, the status bar, timers and the
// inactivity tracking in main_window_timers.cpp.

#include "main_window.h"

#include "activity_log.h"
#include "app_context.h"
#include "command_window.h"
#include "connection.h"
#include "dashboard_panel.h"
#include "dialogs.h"
#include "login_window.h"
#include "password_window.h"
#include "skins.h"
#include "sql_exec.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace zev {

const QString TF_Main::kCaption = QStringLiteral("ZEV v1.0");
const QString TF_Main::kCloseQuestion = QStringLiteral("Uygulama Kapatılacaktır. Onaylıyor Musunuz?");

namespace {

const QString kWarning = QStringLiteral("Uyarı");
const QString kNoLogo = QStringLiteral("Kurum Logosu Programa Kayıt Edilmemiş. Lütfen Kayıt Ediniz");
const QString kChangePassword = QStringLiteral("Şifrenizi Değiştirmeniz Gerekli.");
const QString kDefineDoctor = QStringLiteral(
    "Uygulamayı Kullanabilmek İçin Doktor Tanım Bilgilerini Girmelisiniz.Şimdi Tanımlamak İstiyor Musunuz?");

}  // namespace

TF_Main::TF_Main(AppContext& context, QWidget* parent) : QMainWindow(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("TF_Main"));
    setWindowTitle(kCaption);
    resize(1024, 720);  // the size when the user restores the window
    setWindowState(Qt::WindowMaximized);

    createMenu();
    registerWindow(ChildWindow::Password, [](AppContext& c, QWidget* parent) -> QWidget* {
        return new TF_Password(c, parent);
    });
    createStatusBar();
    createClientArea();
    createTimers();
    qApp->installEventFilter(this);

    // 1. Hints: light 3-D colour; they stay for 5000 ms (see eventFilter).
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, palette().color(QPalette::Midlight));
    QToolTip::setPalette(tips);

    // 2., 3.
    createFolders();
    readStoredSkin();

    // 4.
    if (!Login()) {
        // A failed login may have opened the database; the program ends without it.
        m_ctx.connection().close();
        m_exitFlag = true;
        tmrStatusClock->stop();
        tmrInactivity->stop();
        terminateApplication();
        return;
    }

    // 5.
    EnsureConnected();
    m_ctx.openLookups();

    // 6.
    ComputeDashboard();
    pnlDashboard->setExpanded(false);

    // 8.
    m_ctx.setIdleTimerEnabled(true);
    onStatusTick();
}

TF_Main::~TF_Main()
{
    qApp->removeEventFilter(this);
    if (pnlDashboard)
        pnlDashboard->stopComputing();
    m_ctx.setIdleTimer(nullptr);
    // The child windows go first, while the bookkeeping they trigger can still run.
    delete mdiArea;
    mdiArea = nullptr;
    m_ctx.closeLookups();
    m_ctx.connection().close();
}

void TF_Main::createClientArea()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("pnlClient"));
    auto* row = new QHBoxLayout(client);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    pnlDashboard = new DashboardPanel(client);
    connect(pnlDashboard, &DashboardPanel::toggleClicked, this, &TF_Main::lblIstatistikClick);
    row->addWidget(pnlDashboard);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    mdiArea = new QMdiArea(client);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    column->addWidget(mdiArea, 1);
    row->addLayout(column, 1);

    setCentralWidget(client);
}

void TF_Main::setLinkPanel(QWidget* panel)
{
    if (m_linkPanel)
        delete m_linkPanel;
    m_linkPanel = panel;
    if (panel) {
        auto* column = centralWidget()->findChild<QVBoxLayout*>();
        panel->setParent(centralWidget());
        column->insertWidget(0, panel, 1);
        panel->hide();
    }
    updateActions();
}

void TF_Main::HideLinkPanel()
{
    if (m_linkPanel)
        m_linkPanel->hide();
    if (mdiArea)
        mdiArea->show();
}

void TF_Main::createFolders()
{
    const QDir dir = m_ctx.programDir();
    for (const QString& name : {QStringLiteral("Raporlar"), QStringLiteral("Resimler")})
        if (!dir.exists(name))
            dir.mkdir(name);
}

void TF_Main::readStoredSkin()
{
    m_ctx.skinName = m_ctx.settings().style();
    m_ctx.skinEnabled = m_ctx.skinName != QLatin1String("Default");
    ui::applySkin(m_ctx.skinName, m_ctx.skinEnabled);
}

bool TF_Main::Login()
{
    // The login window sets the connection string, opens the connection and checks the user.
    TF_Login login(m_ctx);
    const bool accepted = m_ctx.dialogs().execModal(login) == QDialog::Accepted;
    m_defaultPasswordAtLogin = accepted ? login.defaultPasswordTyped() : std::nullopt;
    return accepted;
}

void TF_Main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shownStepsScheduled && !m_exitFlag) {
        m_shownStepsScheduled = true;
        // After the window is on the screen, so that its messages stand in front of it.
        QTimer::singleShot(0, this, &TF_Main::runShownSteps);
    }
}

void TF_Main::runShownSteps()
{
    if (m_shownStepsDone || m_exitFlag)
        return;
    m_shownStepsDone = true;
    StartupUserCheck();
}

void TF_Main::StartupUserCheck()
{
    CurrentUser& user = m_ctx.currentUser();
    // The login knows it from the typed password; the stored hash is slow to check on purpose.
    const bool defaultPassword = m_defaultPasswordAtLogin ? *m_defaultPasswordAtLogin
                                                          : m_ctx.settings().defaultPasswordInForce();

    EnsureConnected();
    Dataset& q = m_ctx.qTmp;
    if (!ExecuteSql(q, kDoctorOfUser, {{QStringLiteral("KULLANICI"), user.userName()}}))
        return;  // the "Hata" box has been shown

    if (!q.field(QStringLiteral("AD")).asString().isEmpty()) {
        user.setLogNo(q.field(QStringLiteral("TESCIL_NO")).asString());
        // Read before the hospital step: its message box lets the idle disconnect close qTmp.
        const QString doctorNo = q.field(QStringLiteral("ID")).asString();
        LoadHospitalInfo();
        user.setDoctorNo(doctorNo);
        if (defaultPassword) {
            QPointer<QWidget> window = openChildWindow(ChildWindow::Password);
            m_ctx.dialogs().inform(kWarning, kChangePassword);
            if (auto* command = dynamic_cast<CommandWindow*>(window.data()))
                command->runEditCommand();
        }
        return;
    }

    // First run, or a name that matches no doctor.
    if (m_ctx.dialogs().ask(kWarning, kDefineDoctor)) {
        // Until a doctor window is registered the main window stays open without it.
        QPointer<QWidget> window = openChildWindow(ChildWindow::Doctor);
        if (auto* command = dynamic_cast<CommandWindow*>(window.data()))
            command->runInsertCommand();
    } else {
        terminateApplication();
    }
}

void TF_Main::LoadHospitalInfo()
{
    Dataset& q = m_ctx.qTmp1;
    ExecuteSql(q, QStringLiteral("SELECT * FROM t_hastane_tanim"), SqlMode::Open);
    CurrentUser& user = m_ctx.currentUser();
    // Whatever cannot be read ends this step quietly; the limits keep what was read so far.
    try {
        user.setWeightMax(q.field(QStringLiteral("KILO_UST")).asDouble());
        user.setWeightMin(q.field(QStringLiteral("KILO_ALT")).asDouble());
        user.setHeightMax(q.field(QStringLiteral("BOY_UST")).asDouble());
        user.setHeightMin(q.field(QStringLiteral("BOY_ALT")).asDouble());
        const QString logo = q.field(QStringLiteral("KURUM_LOGO")).asString();
        user.setLogoFlag(!logo.isEmpty());
        if (logo.isEmpty())
            m_ctx.dialogs().inform(kWarning, kNoLogo);
        // The stored path may be a Windows path; only its file name is looked for in "Resimler".
        const qsizetype cut = std::max(logo.lastIndexOf('\\'), logo.lastIndexOf('/'));
        const QString fileName = logo.mid(cut + 1);
        QImage picture;
        if (!fileName.isEmpty() && picture.load(QDir(m_ctx.picturesDir()).filePath(fileName)))
            m_ctx.hospitalLogo = picture;
    } catch (const std::exception&) {
    }
}

bool TF_Main::EnsureConnected()
{
    return m_ctx.EnsureConnected();
}

void TF_Main::WriteLogRow(const QString& event)
{
    zev::WriteLogRow(m_ctx, event);
}

void TF_Main::ComputeDashboard()
{
    pnlDashboard->requestDashboard(m_ctx);
}

void TF_Main::lblIstatistikClick()
{
    Connection& connection = m_ctx.connection();
    if (!connection.isOpen()) {
        connection.open();
        m_ctx.setIdleTimerEnabled(true);
    }
    pnlDashboard->setExpanded(!pnlDashboard->isExpanded());
    if (!pnlDashboard->countsCurrent(m_ctx))
        ComputeDashboard();
}

void TF_Main::closeEvent(QCloseEvent* event)
{
    if (m_exitFlag) {
        event->accept();
        return;
    }
    const bool confirmed = std::exchange(m_closeConfirmed, false);
    if (!confirmed && !m_ctx.dialogs().ask(kWarning, kCloseQuestion, Dialogs::Preselect::No)) {
        event->ignore();
        return;
    }
    // Child windows keep their own close rules: one whose record is being edited refuses.
    for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
        if (!sub->close()) {
            event->ignore();
            return;
        }
    }
    if (!m_ctx.currentUser().logNo().isEmpty())
        WriteLogRow(kLogLogout);
    event->accept();
    terminateApplication();
}

void TF_Main::terminateApplication()
{
    emit terminated();
    QCoreApplication::exit(0);
}

}  // namespace zev
