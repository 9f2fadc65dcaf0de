// The program: splash for three seconds, then the main window and the message loop.

#include "app_context.h"
#include "application.h"
#include "clock.h"
#include "connection.h"
#include "dialogs.h"
#include "main_window.h"
#include "browser_engine.h"
#include "link_panel.h"
#include "course_registration.h"
#include "doctor_hospital_registration.h"
#include "patient_registration.h"
#include "premedication_registration.h"
#include "safety_thresholds_registration.h"
#include "splash_window.h"
#include "statistics_registration.h"
#include "tools_registration.h"

#include <QDir>
#include <QEventLoop>
#include <QLocale>
#include <QTimer>
#include <memory>

namespace {

// The windows of the other subsystems plug into the main window's menu here.
void registerWindows(zev::WindowRegistry& registry, zev::AppContext& context)
{
    zev::registerLinkPanel(registry, context);
    zev::registerDoctorAndHospitalWindows(registry);
    zev::registerPatientWindow(registry);
    zev::registerCourseWindow(registry);
    zev::registerPremedicationWindow(registry);
    zev::registerSafetyThresholdsWindow(registry);
    zev::registerToolWindows(registry);
    zev::stats::registerStatisticsWindow(registry);
}

void showSplash()
{
    zev::SplashWindow splash;
    splash.show();
    splash.repaint();
    QCoreApplication::processEvents();
    QEventLoop wait;
    QTimer::singleShot(zev::SplashWindow::kShowMs, &wait, &QEventLoop::quit);
    wait.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    zev::prepareBrowserEngine();
    zev::Application app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    app.installQtTranslations(QLocale());
    QCoreApplication::setOrganizationName(QStringLiteral("ZEV"));
    QCoreApplication::setApplicationName(QStringLiteral("ZEV"));
    QApplication::setWindowIcon(zev::SplashWindow::emblemIcon());

    showSplash();

    zev::QtDialogs dialogs;
    app.setDialogs(&dialogs);
    zev::SystemClock clock;
    zev::Connection connection;
    zev::AppContext context(connection, dialogs, clock, QDir(QCoreApplication::applicationDirPath()));

    std::unique_ptr<zev::TF_Main> mainWindow;
    try {
        mainWindow = std::make_unique<zev::TF_Main>(context);
    } catch (...) {
        app.showError(std::current_exception());
        app.setDialogs(nullptr);
        return 1;
    }
    if (mainWindow->exitRequested()) {
        mainWindow.reset();
        app.setDialogs(nullptr);
        return 0;
    }
    dialogs.setParentWidget(mainWindow.get());
    registerWindows(*mainWindow, context);
    mainWindow->show();
    const int rc = app.exec();
    mainWindow.reset();
    app.setDialogs(nullptr);
    return rc;
}
