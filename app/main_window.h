#pragma once
// TF_Main: the maximised frame window "ZEV v1.0". It owns the menu, the status bar, the three
// timers (status clock, idle disconnect, inactivity close), the statistics panel and the area in
// which the other windows open as child windows; it creates those windows from its menu.

#include "window_registry.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <optional>

class QLabel;
class QMdiArea;
class QMenu;
class QTimer;

namespace zev {

class AppContext;
class DashboardPanel;

class TF_Main : public QMainWindow, public WindowRegistry {
    Q_OBJECT
public:
    static const QString kCaption;        // "ZEV v1.0"
    static const QString kCloseQuestion;  // asked by "Kapat (Ctrl+F4)" and the frame's close button

    // Runs the creation steps: folders, stored skin, the login window (through
    // Dialogs::execModal), connection, lookup queries, dashboard. When the login does not end
    // with its OK result the exit flag is set.
    explicit TF_Main(AppContext& context, QWidget* parent = nullptr);
    ~TF_Main() override;

    // Set when the program is to end before its message loop starts.
    bool exitRequested() const { return m_exitFlag; }

    void registerWindow(ChildWindow kind, WindowFactory factory) override;
    void setFollowUpHandler(FollowUpHandler handler) override;
    void setLinkPanel(QWidget* panel) override;
    void setPatientPageHandler(PatientPageHandler handler) override;
    void setCourseStartHandler(CourseStartHandler handler) override;
    bool canOpenPatientPage() const override;
    bool openPatientPage(PatientPage page, const QString& tcNo = {}) override;
    bool canStartCourse() const override;
    bool startCourseFor(const QString& tcNo) override;
    QWidget* linkPanel() const { return m_linkPanel; }

    QWidget* patientWindow() const { return m_patientWindow; }
    QWidget* courseWindow() const { return m_courseWindow; }
    // Shows a window as a child window of the main window's client area.
    void addChildWindow(QWidget* window);

    // Shared routines of the main window.
    bool EnsureConnected();
    void WriteLogRow(const QString& event);
    // Starts the dashboard's computation off the user-interface thread; the numbers follow.
    void ComputeDashboard();

    // "Main window shown": the steps run once when the window is first shown.
    void runShownSteps();

    AppContext& context() const { return m_ctx; }

    // --- menu ---
    QMenu* mm_KullaniciAyarlari = nullptr;
    QMenu* mm_TanimBilgileri = nullptr;
    QMenu* mm_OnkolojiModulu = nullptr;
    QMenu* mm_Hakkinda = nullptr;
    QAction* mm_SifreDegistirme = nullptr;
    QAction* mm_YedekAl = nullptr;  // "Veritabanı Yedeği Al"
    QAction* mm_DoktorTanim = nullptr;
    QAction* mm_HastaneTanim = nullptr;
    QAction* mm_PremedikasyonTanim = nullptr;
    QAction* mm_OnayEsikTanim = nullptr;
    QAction* mm_HastaListesi = nullptr;
    QAction* mm_KurHazirlama = nullptr;
    QAction* mm_TakipEkrani = nullptr;
    QAction* actIstatistik = nullptr;  // not in the menu; F8 works
    QAction* mm_TemaSecimi = nullptr;
    QAction* mm_ProgramHakkinda = nullptr;
    QAction* mm_HataGonder = nullptr;
    QAction* mm_HesapMakinesi = nullptr;
    QAction* mm_Linkler = nullptr;
    QAction* mm_Kapat = nullptr;

    // --- status bar: user, time, date, empty ---
    QLabel* pnlKullanici = nullptr;
    QLabel* pnlSaat = nullptr;
    QLabel* pnlTarih = nullptr;
    QLabel* pnlBos = nullptr;

    // --- timers ---
    QTimer* tmrStatusClock = nullptr;    // 1000 ms, always on
    QTimer* tmrIdleDisconnect = nullptr; // 3000 ms, switched on and off as windows come and go
    QTimer* tmrInactivity = nullptr;     // 1000 ms, always on

    DashboardPanel* pnlDashboard = nullptr;
    QMdiArea* mdiArea = nullptr;

public slots:
    void onStatusTick();
    void onIdleTick();
    void onInactivityTick();

    void mm_SifreDegistirmeClick();
    void mm_YedekAlClick();
    void mm_DoktorTanimClick();
    void mm_HastaneTanimClick();
    void mm_PremedikasyonTanimClick();
    void mm_OnayEsikTanimClick();
    void mm_HastaListesiClick();
    void mm_KurHazirlamaClick();
    void mm_TakipEkraniClick();
    void actIstatistikClick();
    void mm_TemaSecimiClick();
    void mm_ProgramHakkindaClick();
    void mm_HataGonderClick();
    void mm_HesapMakinesiClick();
    void mm_LinklerClick();
    void mm_KapatClick();
    void lblIstatistikClick();

signals:
    // The user confirmed the end of the program; the window has closed.
    void terminated();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct MenuItem;
    static const std::vector<MenuItem>& menuItems();

    void createMenu();
    void createStatusBar();
    void createTimers();
    void createClientArea();
    void updateActions();

    void createFolders();
    void readStoredSkin();
    bool Login();
    void StartupUserCheck();
    void LoadHospitalInfo();

    // Opens a window the menu opens; returns it (nullptr when none is registered, or for a
    // modal one, which is gone when this returns).
    QWidget* openChildWindow(ChildWindow kind);
    void openModuleWindow(ChildWindow kind);
    void moduleWindowDestroyed(ChildWindow kind);
    void bringForward(QWidget* window);
    void askToClose(QWidget* window);
    void HideLinkPanel();
    void terminateApplication();

    AppContext& m_ctx;
    bool m_exitFlag = false;
    bool m_closeConfirmed = false;
    bool m_shownStepsDone = false;
    bool m_shownStepsScheduled = false;
    std::optional<bool> m_defaultPasswordAtLogin;  // told by the accepted login window
    std::map<ChildWindow, WindowFactory> m_factories;
    FollowUpHandler m_followUp;
    PatientPageHandler m_patientPages;
    CourseStartHandler m_courseStart;
    QPointer<QWidget> m_patientWindow;
    QPointer<QWidget> m_courseWindow;
    QPointer<QWidget> m_linkPanel;
};

}  // namespace zev
