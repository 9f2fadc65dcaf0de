// TF_Main: the menu, declared from one table, and the child windows it opens.

#include "main_window.h"

#include "app_context.h"
#include "calculator.h"
#include "database_guard.h"
#include "dialogs.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <algorithm>

namespace zev {

namespace {

constexpr int kTopLevel = -1;  // an item of the menu bar itself
constexpr int kHidden = -2;    // not shown; its shortcut works

struct MenuDef {
    QMenu* TF_Main::*menu;
    const char* name;
    const char* caption;
};

const MenuDef kMenus[] = {
    {&TF_Main::mm_KullaniciAyarlari, "mm_KullaniciAyarlari", "Kullanıcı Ayarları"},
    {&TF_Main::mm_TanimBilgileri, "mm_TanimBilgileri", "Tanım Bilgileri"},
    {&TF_Main::mm_OnkolojiModulu, "mm_OnkolojiModulu", "Onkoloji Modülü"},
    {&TF_Main::mm_Hakkinda, "mm_Hakkinda", "Hakkında"},
};

const QString kWarning = QStringLiteral("Uyarı");

}  // namespace

// What an item needs before it is enabled.
enum class Needs { Nothing, Window, FollowUp, LinkPanel };

struct TF_Main::MenuItem {
    QAction* TF_Main::*action;
    const char* name;
    const char* caption;
    const char* shortcut;  // portable key text; empty for none
    void (TF_Main::*slot)();
    int menu;              // index into kMenus, kTopLevel or kHidden
    bool hidesLinkPanel;   // all but "Linkler", "Hesap Makinesi" and "Kapat (Ctrl+F4)"
    Needs needs;
    ChildWindow window;    // for Needs::Window
};

const std::vector<TF_Main::MenuItem>& TF_Main::menuItems()
{
    using W = ChildWindow;
    static const std::vector<MenuItem> items{
        {&TF_Main::mm_SifreDegistirme, "mm_SifreDegistirme", "Şifre Değiştirme ", "Ctrl+F2",
         &TF_Main::mm_SifreDegistirmeClick, 0, true, Needs::Window, W::Password},
        {&TF_Main::mm_YedekAl, "mm_YedekAl", "Veritabanı Yedeği Al", "",
         &TF_Main::mm_YedekAlClick, 0, true, Needs::Nothing, W::Password},
        {&TF_Main::mm_DoktorTanim, "mm_DoktorTanim", "Doktor Tanım Bilgisi", "Ctrl+F1",
         &TF_Main::mm_DoktorTanimClick, 1, true, Needs::Window, W::Doctor},
        {&TF_Main::mm_HastaneTanim, "mm_HastaneTanim", "Hastane Tanım Bilgisi", "",
         &TF_Main::mm_HastaneTanimClick, 1, true, Needs::Window, W::Hospital},
        {&TF_Main::mm_PremedikasyonTanim, "mm_PremedikasyonTanim", "Premedikasyon Tanım Bilgisi", "",
         &TF_Main::mm_PremedikasyonTanimClick, 1, true, Needs::Window, W::Premedication},
        {&TF_Main::mm_OnayEsikTanim, "mm_OnayEsikTanim", "Onay Eşikleri Tanım Bilgisi", "",
         &TF_Main::mm_OnayEsikTanimClick, 1, true, Needs::Window, W::SafetyThresholds},
        {&TF_Main::mm_HastaListesi, "mm_HastaListesi", "Hasta Listesi", "F5",
         &TF_Main::mm_HastaListesiClick, 2, true, Needs::Window, W::Patient},
        {&TF_Main::mm_KurHazirlama, "mm_KurHazirlama", "Kür Hazırlama Modülü", "F6",
         &TF_Main::mm_KurHazirlamaClick, 2, true, Needs::Window, W::Course},
        {&TF_Main::mm_TakipEkrani, "mm_TakipEkrani", "Takip Ekranı", "F7",
         &TF_Main::mm_TakipEkraniClick, 2, true, Needs::FollowUp, W::Patient},
        {&TF_Main::actIstatistik, "actIstatistik", "İstatistik Ekranı", "F8",
         &TF_Main::actIstatistikClick, kHidden, true, Needs::Window, W::Statistics},
        {&TF_Main::mm_TemaSecimi, "mm_TemaSecimi", "Tema Seçimi", "",
         &TF_Main::mm_TemaSecimiClick, 3, true, Needs::Window, W::Theme},
        {&TF_Main::mm_ProgramHakkinda, "mm_ProgramHakkinda", "Progam Hakkında", "",
         &TF_Main::mm_ProgramHakkindaClick, 3, true, Needs::Window, W::About},
        {&TF_Main::mm_HataGonder, "mm_HataGonder", "Hata Gönder", "F1",
         &TF_Main::mm_HataGonderClick, kTopLevel, true, Needs::Window, W::ErrorReport},
        {&TF_Main::mm_HesapMakinesi, "mm_HesapMakinesi", "Hesap Makinesi", "F9",
         &TF_Main::mm_HesapMakinesiClick, kTopLevel, false, Needs::Nothing, W::Password},
        {&TF_Main::mm_Linkler, "mm_Linkler", "Linkler", "",
         &TF_Main::mm_LinklerClick, kTopLevel, false, Needs::LinkPanel, W::Password},
        {&TF_Main::mm_Kapat, "mm_Kapat", "Kapat (Ctrl+F4)", "Ctrl+F4",
         &TF_Main::mm_KapatClick, kTopLevel, false, Needs::Nothing, W::Password},
    };
    return items;
}

void TF_Main::createMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    for (const MenuItem& item : menuItems()) {
        auto* action = new QAction(QString::fromUtf8(item.caption), this);
        action->setObjectName(QString::fromUtf8(item.name));
        if (*item.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut), QKeySequence::PortableText));
        this->*item.action = action;
        // Added to the window as well, so that every shortcut works whether or not it is shown.
        addAction(action);
        const auto slot = item.slot;
        const bool hides = item.hidesLinkPanel;
        connect(action, &QAction::triggered, this, [this, slot, hides] {
            if (hides)
                HideLinkPanel();
            (this->*slot)();
        });

        if (item.menu >= 0) {
            const MenuDef& def = kMenus[item.menu];
            QMenu*& menu = this->*def.menu;
            if (!menu) {
                menu = bar->addMenu(QString::fromUtf8(def.caption));
                menu->setObjectName(QString::fromUtf8(def.name));
                menu->menuAction()->setObjectName(QString::fromUtf8(def.name) + QStringLiteral("Action"));
            } else {
                menu->addSeparator();
            }
            menu->addAction(action);
        } else if (item.menu == kTopLevel) {
            bar->addAction(action);
        }
    }
    updateActions();
}

void TF_Main::updateActions()
{
    for (const MenuItem& item : menuItems()) {
        QAction* action = this->*item.action;
        bool enabled = true;
        switch (item.needs) {
        case Needs::Nothing:
            break;
        case Needs::Window:
            enabled = m_factories.count(item.window) > 0;
            break;
        case Needs::FollowUp:
            enabled = m_factories.count(ChildWindow::Patient) > 0 && bool(m_followUp);
            break;
        case Needs::LinkPanel:
            enabled = !m_linkPanel.isNull();
            break;
        }
        action->setEnabled(enabled);
    }
}

void TF_Main::registerWindow(ChildWindow kind, WindowFactory factory)
{
    if (factory)
        m_factories[kind] = std::move(factory);
    else
        m_factories.erase(kind);
    updateActions();
}

void TF_Main::setFollowUpHandler(FollowUpHandler handler)
{
    m_followUp = std::move(handler);
    updateActions();
}

void TF_Main::setPatientPageHandler(PatientPageHandler handler)
{
    m_patientPages = std::move(handler);
}

void TF_Main::setCourseStartHandler(CourseStartHandler handler)
{
    m_courseStart = std::move(handler);
}

bool TF_Main::canOpenPatientPage() const
{
    return m_patientPages && m_factories.count(ChildWindow::Patient) > 0;
}

bool TF_Main::openPatientPage(PatientPage page, const QString& tcNo)
{
    if (!canOpenPatientPage())
        return false;
    openModuleWindow(ChildWindow::Patient);
    if (!m_patientWindow)
        return false;
    bringForward(m_patientWindow);
    m_patientPages(m_patientWindow, page, tcNo);
    return true;
}

bool TF_Main::canStartCourse() const
{
    return m_courseStart && m_factories.count(ChildWindow::Course) > 0;
}

bool TF_Main::startCourseFor(const QString& tcNo)
{
    if (!canStartCourse())
        return false;
    openModuleWindow(ChildWindow::Course);
    if (!m_courseWindow)
        return false;
    m_courseStart(m_courseWindow, tcNo);
    return true;
}

// --- child windows ---

void TF_Main::addChildWindow(QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = mdiArea->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Ctrl+F4 is the menu's "Kapat (Ctrl+F4)"; the child window's own menu must not claim it too
    // (an ambiguous shortcut would do nothing).
    if (QMenu* system = sub->systemMenu()) {
        for (QAction* a : system->actions()) {
            QList<QKeySequence> keys = a->shortcuts();
            if (keys.removeAll(mm_Kapat->shortcut()) > 0)
                a->setShortcuts(keys);
        }
    }
    // A window of fixed size keeps it, without maximise and minimise buttons, centred on the
    // client area.
    const bool fixedSize = window->layout() && window->layout()->sizeConstraint() == QLayout::SetFixedSize;
    if (fixedSize) {
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        sub->setOption(QMdiSubWindow::RubberBandResize, false);
    }
    window->show();
    sub->show();
    if (fixedSize) {
        sub->adjustSize();
        const QSize room = mdiArea->viewport()->size();
        sub->move(std::max(0, (room.width() - sub->width()) / 2), std::max(0, (room.height() - sub->height()) / 2));
    }
    mdiArea->setActiveSubWindow(sub);
}

QWidget* TF_Main::openChildWindow(ChildWindow kind)
{
    const auto found = m_factories.find(kind);
    if (found == m_factories.end())
        return nullptr;
    if (kind == ChildWindow::Patient || kind == ChildWindow::Course) {
        openModuleWindow(kind);
        return kind == ChildWindow::Patient ? m_patientWindow.data() : m_courseWindow.data();
    }
    // Every window the menu opens may read the database.
    EnsureConnected();
    if (kind == ChildWindow::Doctor || kind == ChildWindow::Hospital)
        m_ctx.setIdleTimerEnabled(false);

    QWidget* window = found->second(m_ctx, this);
    if (!window)
        return nullptr;
    if (kind == ChildWindow::Hospital)
        connect(window, &QObject::destroyed, this, [this] { m_ctx.setIdleTimerEnabled(true); });

    if (kind == ChildWindow::Premedication) {
        if (auto* dialog = qobject_cast<QDialog*>(window)) {
            QPointer<QDialog> guard(dialog);
            m_ctx.dialogs().execModal(*dialog);
            delete guard.data();
            return nullptr;
        }
    }
    addChildWindow(window);
    return window;
}

void TF_Main::openModuleWindow(ChildWindow kind)
{
    const auto found = m_factories.find(kind);
    if (found == m_factories.end())
        return;
    const bool patient = kind == ChildWindow::Patient;
    QPointer<QWidget>& window = patient ? m_patientWindow : m_courseWindow;
    bool& open = patient ? m_ctx.patientWindowOpen : m_ctx.courseWindowOpen;

    EnsureConnected();
    if (open && window) {
        bringForward(window);
    } else {
        QWidget* created = found->second(m_ctx, this);
        if (!created)
            return;
        ++m_ctx.openWindowCount;
        window = created;
        open = true;
        m_ctx.setIdleTimerEnabled(false);
        connect(created, &QObject::destroyed, this, [this, kind] { moduleWindowDestroyed(kind); });
        addChildWindow(created);
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->showMaximized();
    else
        window->showMaximized();
    HideLinkPanel();
}

void TF_Main::moduleWindowDestroyed(ChildWindow kind)
{
    const bool patient = kind == ChildWindow::Patient;
    if (m_ctx.openWindowCount > 0)
        --m_ctx.openWindowCount;
    (patient ? m_ctx.patientWindowOpen : m_ctx.courseWindowOpen) = false;
    const bool otherOpen = patient ? m_ctx.courseWindowOpen : m_ctx.patientWindowOpen;
    if (!otherOpen)
        m_ctx.setIdleTimerEnabled(true);
}

void TF_Main::bringForward(QWidget* window)
{
    if (!window)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        mdiArea->setActiveSubWindow(sub);
        sub->showMaximized();
    } else {
        window->showMaximized();
        window->raise();
        window->activateWindow();
    }
}

void TF_Main::askToClose(QWidget* window)
{
    if (!window)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

// --- menu commands ---

void TF_Main::mm_SifreDegistirmeClick() { openChildWindow(ChildWindow::Password); }
void TF_Main::mm_YedekAlClick()
{
    // A server's database is backed up on the server by its administrator (pg_dump), not copied
    // as a file by a workstation.
    if (m_ctx.connectionString().isServer()) {
        m_ctx.dialogs().inform(QStringLiteral("Bilgi"),
                               QStringLiteral("Veritabanı bir sunucuda tutuluyor; yedeği sunucu üzerinde, sunucunun "
                                              "yöneticisi tarafından alınır."));
        return;
    }
    // The file the login opened, local or on the share.
    const BackupNotice notice = backUpDatabaseNow(m_ctx.connectionString().dataSource(), m_ctx.now());
    m_ctx.dialogs().inform(notice.title, notice.text);
}

void TF_Main::mm_DoktorTanimClick() { openChildWindow(ChildWindow::Doctor); }
void TF_Main::mm_HastaneTanimClick() { openChildWindow(ChildWindow::Hospital); }
void TF_Main::mm_PremedikasyonTanimClick() { openChildWindow(ChildWindow::Premedication); }
void TF_Main::mm_OnayEsikTanimClick() { openChildWindow(ChildWindow::SafetyThresholds); }
void TF_Main::mm_HastaListesiClick() { openModuleWindow(ChildWindow::Patient); }
void TF_Main::mm_KurHazirlamaClick() { openModuleWindow(ChildWindow::Course); }
void TF_Main::actIstatistikClick() { openChildWindow(ChildWindow::Statistics); }
void TF_Main::mm_TemaSecimiClick() { openChildWindow(ChildWindow::Theme); }
void TF_Main::mm_ProgramHakkindaClick() { openChildWindow(ChildWindow::About); }
void TF_Main::mm_HataGonderClick() { openChildWindow(ChildWindow::ErrorReport); }

void TF_Main::mm_TakipEkraniClick()
{
    if (!m_followUp || !m_factories.count(ChildWindow::Patient))
        return;
    openModuleWindow(ChildWindow::Patient);
    const std::optional<QString> answer = m_ctx.dialogs().input(
        QStringLiteral("Hasta Bilgisi"), QStringLiteral("Dosya No/T.C. No Bilgisi Giriniz"), QString());
    if (answer && !answer->isEmpty() && m_patientWindow) {
        bringForward(m_patientWindow);
        m_followUp(m_patientWindow, *answer);
    }
    HideLinkPanel();
}

void TF_Main::mm_HesapMakinesiClick()
{
    const QString program = calculatorProgram(m_ctx.settingsFile());
    if (program.isEmpty()) {
        m_ctx.dialogs().inform(
            kWarning, QStringLiteral("Hesap Makinesi Programı Bulunamadı. Ayarlar.ini Dosyasının [Ayarlar] "
                                     "Bölümüne Calculator Anahtarı İle Hesap Makinesinin Yolunu Yazınız."));
        return;
    }
    if (!QProcess::startDetached(program, {}, m_ctx.programDir().path()))
        m_ctx.dialogs().inform(kWarning, QStringLiteral("Hesap Makinesi Başlatılamadı:\n%1")
                                             .arg(QDir::toNativeSeparators(program)));
}

void TF_Main::mm_LinklerClick()
{
    if (!m_linkPanel)
        return;
    const bool show = m_linkPanel->isHidden();
    m_linkPanel->setVisible(show);
    mdiArea->setVisible(!show);
}

void TF_Main::mm_KapatClick()
{
    if (!m_ctx.dialogs().ask(kWarning, kCloseQuestion, Dialogs::Preselect::No))
        return;
    m_closeConfirmed = true;
    close();
}

}  // namespace zev
