// The main window's status bar and its three timers, driven tick by tick with a fixed clock:
// status clock, idle disconnect with EnsureConnected, and the inactivity close.

#include "dashboard_panel.h"
#include "shell_fixture.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace zev;
using namespace zev::test;

class TstMainTimers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void statusPanels_data();
    void statusPanels();
    void statusPanelsLayout();
    void statusPanelsStayWhileAHintShows();
    void timersAtCreation();

    void idleTickClosesConnectionAndSwitchesOff();
    void idleTickCondition_data();
    void idleTickCondition();
    void idleTickKeepsConnectionWhileModuleWindowsOpen_data();
    void idleTickKeepsConnectionWhileModuleWindowsOpen();
    void ensureConnectedReopens();
    void ensureConnectedWithoutPathDoesNothing();
    void menuCommandReconnects();
    void statisticsToggleReconnects();

    void inactivityAsksCourseThenPatientOnceAt600();
    void inactivityCounterSetBackByKeyAndClick_data();
    void inactivityCounterSetBackByKeyAndClick();
    void inactivityClosesWindowsThatAgree();
    void inactivityWithoutWindows();
};

void TstMainTimers::statusPanels_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("expectedUser");
    QTest::addColumn<QString>("expectedTime");
    QTest::addColumn<QString>("expectedDate");

    QTest::newRow("morning") << QDateTime(QDate(2026, 12, 23), QTime(9, 3, 7)) << "ali.veli"
                             << "Kullanıcı :ali.veli" << "Saat : 09:03:07" << "Tarih : 23.12.2026";
    QTest::newRow("before midnight") << QDateTime(QDate(2027, 10, 31), QTime(23, 59, 59)) << ""
                                     << "Kullanıcı :" << "Saat : 23:59:59" << "Tarih : 31.10.2027";
    QTest::newRow("turkish name") << QDateTime(QDate(2026, 11, 14), QTime(0, 0, 0)) << "Şükrü.Işıkçı"
                                  << "Kullanıcı :Şükrü.Işıkçı" << "Saat : 00:00:00" << "Tarih : 14.11.2026";
}

void TstMainTimers::statusPanels()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, user);
    QFETCH(QString, expectedUser);
    QFETCH(QString, expectedTime);
    QFETCH(QString, expectedDate);

    Shell s;
    TF_Main& w = s.start();
    s.clock.set(now);
    s.context->currentUser().setUserName(user);
    w.onStatusTick();
    QCOMPARE(w.pnlKullanici->text(), expectedUser);
    QCOMPARE(w.pnlSaat->text(), expectedTime);
    QCOMPARE(w.pnlTarih->text(), expectedDate);
    QCOMPARE(w.pnlBos->text(), QString());

    // The next tick follows the clock.
    s.clock.advanceSeconds(61);
    w.onStatusTick();
    QCOMPARE(w.pnlSaat->text(), QStringLiteral("Saat : ") + now.addSecs(61).time().toString("HH:mm:ss"));
}

void TstMainTimers::statusPanelsStayWhileAHintShows()
{
    Shell s;
    TF_Main& w = s.start();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A command's status tip, as hovering it in a menu or a toolbar sends it.
    auto* child = new QWidget(w.mdiArea);
    QStatusTipEvent tip(QStringLiteral("Değişiklikleri İptal Et"));
    QCoreApplication::sendEvent(child, &tip);
    QCoreApplication::processEvents();
    QVERIFY(w.statusBar()->currentMessage().isEmpty());
    for (QLabel* panel : {w.pnlKullanici, w.pnlSaat, w.pnlTarih, w.pnlBos})
        QVERIFY2(panel->isVisible(), qPrintable(panel->objectName()));
}

void TstMainTimers::statusPanelsLayout()
{
    Shell s;
    TF_Main& w = s.start();
    w.show();
    const QList<QLabel*> panels{w.pnlKullanici, w.pnlSaat, w.pnlTarih, w.pnlBos};
    const QList<int> widths{250, 150, 150, 150};
    for (int i = 0; i < panels.size(); ++i) {
        QCOMPARE(panels[i]->parentWidget(), static_cast<QWidget*>(w.statusBar()));
        QCOMPARE(panels[i]->width(), widths[i]);
        QCOMPARE(panels[i]->alignment(), Qt::AlignCenter);
        QCOMPARE(panels[i]->frameShadow(), QFrame::Raised);
    }
    // Left to right in this order.
    for (int i = 1; i < panels.size(); ++i)
        QVERIFY(panels[i - 1]->geometry().right() < panels[i]->geometry().left());
    // The panel shows the time from the creation on, before the first tick.
    QCOMPARE(w.pnlSaat->text(), QStringLiteral("Saat : 10:00:00"));
}

void TstMainTimers::timersAtCreation()
{
    Shell s;
    TF_Main& w = s.start();
    QCOMPARE(w.tmrStatusClock->interval(), 1000);
    QCOMPARE(w.tmrInactivity->interval(), 1000);
    QCOMPARE(w.tmrIdleDisconnect->interval(), 3000);
    QVERIFY(w.tmrStatusClock->isActive());
    QVERIFY(w.tmrInactivity->isActive());
    QVERIFY(w.tmrIdleDisconnect->isActive());  // switched on at the end of the creation
    QCOMPARE(s.context->inactivityCounter, 0);
    QCOMPARE(s.context->openWindowCount, 0);
}

void TstMainTimers::idleTickClosesConnectionAndSwitchesOff()
{
    Shell s;
    TF_Main& w = s.start();
    QVERIFY(s.connection.isOpen());
    QVERIFY(s.context->qIl.isOpen());
    w.onIdleTick();
    QVERIFY(!s.connection.isOpen());
    QVERIFY(!w.tmrIdleDisconnect->isActive());
    // Closing the connection closed the queries on it.
    QVERIFY(!s.context->qIl.isOpen());
    QVERIFY(!s.context->qDoktor.isOpen());
    w.onIdleTick();
    QVERIFY(!s.connection.isOpen());
    QVERIFY(s.dialogs.entries().isEmpty());
}

void TstMainTimers::idleTickCondition_data()
{
    QTest::addColumn<int>("openWindows");
    QTest::addColumn<bool>("patientOpen");
    QTest::addColumn<bool>("courseOpen");
    QTest::addColumn<bool>("expectClosed");
    QTest::newRow("nothing open") << 0 << false << false << true;
    QTest::newRow("counter only") << 1 << false << false << false;
    QTest::newRow("patient flag only") << 0 << true << false << false;
    QTest::newRow("course flag only") << 0 << false << true << false;
    QTest::newRow("both") << 2 << true << true << false;
}

void TstMainTimers::idleTickCondition()
{
    QFETCH(int, openWindows);
    QFETCH(bool, patientOpen);
    QFETCH(bool, courseOpen);
    QFETCH(bool, expectClosed);

    Shell s;
    TF_Main& w = s.start();
    s.context->openWindowCount = openWindows;
    s.context->patientWindowOpen = patientOpen;
    s.context->courseWindowOpen = courseOpen;
    w.onIdleTick();
    QCOMPARE(!s.connection.isOpen(), expectClosed);
    QCOMPARE(w.tmrIdleDisconnect->isActive(), !expectClosed);
}

void TstMainTimers::idleTickKeepsConnectionWhileModuleWindowsOpen_data()
{
    QTest::addColumn<bool>("patientFirst");
    QTest::newRow("patient closed first") << true;
    QTest::newRow("course closed first") << false;
}

void TstMainTimers::idleTickKeepsConnectionWhileModuleWindowsOpen()
{
    QFETCH(bool, patientFirst);

    Shell s;
    TF_Main& w = s.start();
    QStringList log;
    w.registerWindow(TF_Main::ChildWindow::Patient, fakeFactory("patient", &log));
    w.registerWindow(TF_Main::ChildWindow::Course, fakeFactory("course", &log));
    w.mm_HastaListesi->trigger();
    QVERIFY(!w.tmrIdleDisconnect->isActive());  // switched off when the window is created
    w.mm_KurHazirlama->trigger();
    QCOMPARE(s.context->openWindowCount, 2);
    w.onIdleTick();
    QVERIFY(s.connection.isOpen());

    QWidget* first = patientFirst ? w.patientWindow() : w.courseWindow();
    qobject_cast<QMdiSubWindow*>(first->parentWidget())->close();
    flushDeletes();
    QCOMPARE(s.context->openWindowCount, 1);
    QCOMPARE(s.context->patientWindowOpen, !patientFirst);
    QCOMPARE(s.context->courseWindowOpen, patientFirst);
    QVERIFY(!w.tmrIdleDisconnect->isActive());  // the other one is still open
    w.onIdleTick();
    QVERIFY(s.connection.isOpen());

    QWidget* second = patientFirst ? w.courseWindow() : w.patientWindow();
    qobject_cast<QMdiSubWindow*>(second->parentWidget())->close();
    flushDeletes();
    QCOMPARE(s.context->openWindowCount, 0);
    QVERIFY(!s.context->patientWindowOpen && !s.context->courseWindowOpen);
    QVERIFY(w.tmrIdleDisconnect->isActive());
    // The first tick after the last module window closes the connection.
    w.onIdleTick();
    QVERIFY(!s.connection.isOpen());
    QVERIFY(!w.tmrIdleDisconnect->isActive());
}

void TstMainTimers::ensureConnectedReopens()
{
    Shell s;
    TF_Main& w = s.start();
    w.onIdleTick();
    QVERIFY(!s.connection.isOpen());
    s.context->setIdleTimerEnabled(true);
    QVERIFY(w.EnsureConnected());
    QVERIFY(s.connection.isOpen());
    QVERIFY(!w.tmrIdleDisconnect->isActive());
    // Already open: nothing changes, the timer is left alone.
    s.context->setIdleTimerEnabled(true);
    QVERIFY(w.EnsureConnected());
    QVERIFY(w.tmrIdleDisconnect->isActive());
    // The reopened connection works for the queries of the windows.
    QVERIFY(ExecuteSql(s.context->qTmp, "SELECT COUNT(*) AS N FROM t_il"));
    QVERIFY(s.context->qTmp.field("N").asInt() >= 81);
}

void TstMainTimers::ensureConnectedWithoutPathDoesNothing()
{
    Shell s;
    TF_Main& w = s.start();
    w.onIdleTick();
    s.connection.setDatabasePath(QString());
    s.context->setIdleTimerEnabled(true);
    QVERIFY(!w.EnsureConnected());
    QVERIFY(!s.connection.isOpen());
    QVERIFY(w.tmrIdleDisconnect->isActive());
}

void TstMainTimers::menuCommandReconnects()
{
    Shell s;
    TF_Main& w = s.start();
    QStringList log;
    w.registerWindow(TF_Main::ChildWindow::Patient, fakeFactory("patient", &log));
    w.onIdleTick();
    QVERIFY(!s.connection.isOpen());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F5);
    QCOMPARE(log, QStringList{"create patient"});
    QVERIFY(s.connection.isOpen());
    QVERIFY(!w.tmrIdleDisconnect->isActive());
}

void TstMainTimers::statisticsToggleReconnects()
{
    Shell s;
    TF_Main& w = s.start();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.onIdleTick();
    QVERIFY(!s.connection.isOpen());
    ToggleLabel* toggle = w.pnlDashboard->lblIstatistik;

    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(s.connection.isOpen());
    QVERIFY(w.tmrIdleDisconnect->isActive());  // on again, so the connection closes later
    QVERIFY(w.pnlDashboard->isExpanded());
    QVERIFY(w.pnlDashboard->pnlIstatistik->isVisible());
    QCOMPARE(toggle->text(), QStringLiteral("İstat i s t i k  B i lgi s i Gi z le"));
    // Released over it: white on black.
    QCOMPARE(toggle->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(toggle->palette().color(QPalette::Window), QColor(Qt::black));

    QTest::mousePress(toggle, Qt::LeftButton);
    QCOMPARE(toggle->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(toggle->palette().color(QPalette::Window), QColor(Qt::white));
    QTest::mouseRelease(toggle, Qt::LeftButton);
    QVERIFY(!w.pnlDashboard->isExpanded());
    QCOMPARE(toggle->text(), QStringLiteral("İstat i s t i k  B i lgi s i Göster"));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(toggle, &leave);
    QCOMPARE(toggle->palette().color(QPalette::WindowText), QColor(Qt::black));
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(toggle, &enter);
    QCOMPARE(toggle->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(toggle->palette().color(QPalette::Window), QColor(Qt::black));
}

namespace {

void ticks(TF_Main& w, int n)
{
    for (int i = 0; i < n; ++i)
        w.onInactivityTick();
}

}  // namespace

void TstMainTimers::inactivityAsksCourseThenPatientOnceAt600()
{
    Shell s;
    TF_Main& w = s.start();
    QStringList log;
    w.registerWindow(TF_Main::ChildWindow::Patient, fakeFactory("patient", &log, true));
    w.registerWindow(TF_Main::ChildWindow::Course, fakeFactory("course", &log, true));
    w.mm_HastaListesi->trigger();
    w.mm_KurHazirlama->trigger();
    log.clear();
    s.context->inactivityCounter = 0;

    ticks(w, 599);
    QCOMPARE(s.context->inactivityCounter, 599);
    QVERIFY(log.isEmpty());
    ticks(w, 1);
    QCOMPARE(log, (QStringList{"close course", "close patient"}));
    // They refused: no second request while the counter runs on.
    ticks(w, 1500);
    QCOMPARE(log.size(), 2);
    QCOMPARE(s.context->inactivityCounter, 2100);
    QVERIFY(s.context->patientWindowOpen && s.context->courseWindowOpen);

    // Set back by a key press, the limit is reached once more.
    w.show();
    QTest::keyClick(w.mdiArea, Qt::Key_A);
    QCOMPARE(s.context->inactivityCounter, 0);
    ticks(w, 599);
    QCOMPARE(log.size(), 2);
    ticks(w, 1);
    QCOMPARE(log, (QStringList{"close course", "close patient", "close course", "close patient"}));
}

void TstMainTimers::inactivityCounterSetBackByKeyAndClick_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("key");  // key press, or mouse click
    QTest::addColumn<bool>("expectReset");

    QTest::newRow("key in the main window") << "main" << true << true;
    QTest::newRow("key in a child window") << "child" << true << true;
    QTest::newRow("click in the main window") << "main" << false << true;
    QTest::newRow("click in a child window") << "child" << false << true;
    QTest::newRow("key in another window") << "other" << true << false;
    QTest::newRow("click in another window") << "other" << false << false;
}

void TstMainTimers::inactivityCounterSetBackByKeyAndClick()
{
    QFETCH(QString, where);
    QFETCH(bool, key);
    QFETCH(bool, expectReset);

    Shell s;
    TF_Main& w = s.start();
    QStringList log;
    w.registerWindow(TF_Main::ChildWindow::Course, fakeFactory("course", &log));
    w.mm_KurHazirlama->trigger();
    w.show();
    QWidget other;
    other.show();

    QWidget* target = where == "main" ? static_cast<QWidget*>(w.mdiArea)
                      : where == "child" ? w.courseWindow()
                                         : &other;
    ticks(w, 42);
    QCOMPARE(s.context->inactivityCounter, 42);
    if (key)
        QTest::keyClick(target, Qt::Key_5);
    else
        QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(s.context->inactivityCounter, expectReset ? 0 : 42);
}

void TstMainTimers::inactivityClosesWindowsThatAgree()
{
    Shell s;
    TF_Main& w = s.start();
    QStringList log;
    w.registerWindow(TF_Main::ChildWindow::Patient, fakeFactory("patient", &log));
    w.registerWindow(TF_Main::ChildWindow::Course, fakeFactory("course", &log));
    w.mm_HastaListesi->trigger();
    w.mm_KurHazirlama->trigger();
    s.context->inactivityCounter = 0;
    ticks(w, 600);
    flushDeletes();
    QVERIFY(!w.patientWindow());
    QVERIFY(!w.courseWindow());
    QVERIFY(!s.context->patientWindowOpen && !s.context->courseWindowOpen);
    QCOMPARE(s.context->openWindowCount, 0);
    QVERIFY(w.mdiArea->subWindowList().isEmpty());
    // With both gone, the idle disconnect runs again.
    QVERIFY(w.tmrIdleDisconnect->isActive());
    w.onIdleTick();
    QVERIFY(!s.connection.isOpen());
}

void TstMainTimers::inactivityWithoutWindows()
{
    Shell s;
    TF_Main& w = s.start();
    ticks(w, 601);
    QCOMPARE(s.context->inactivityCounter, 601);
    QVERIFY(s.dialogs.entries().isEmpty());
}

QTEST_MAIN(TstMainTimers)
#include "tst_main_timers.moc"
