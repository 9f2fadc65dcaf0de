// The statistics panel computed on a thread of its own: the numbers that arrive are those the
// program's own connection counts at the same fixed moment; a write after they were shown makes
// the toggle compute them again, nothing else does; a newer request supersedes an older one; and
// closing the main window or the connection while a slowed computation runs neither crashes nor
// waits for it.

#include "dashboard_fixture.h"
#include "dashboard_loader.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <atomic>
#include <memory>

using namespace zev;
using namespace zev::test;

namespace {

// A step hook that holds the reading at every step until `release` is set or the reading is
// told to stop; `entered` counts the steps reached.
struct Brake {
    std::atomic<bool> release{false};
    std::atomic<int> entered{0};

    DashboardLoader::StepHook hook()
    {
        return [this](const std::atomic<bool>& stop) {
            ++entered;
            QElapsedTimer t;
            t.start();
            while (!release && !stop && t.elapsed() < 20000)
                QThread::msleep(2);
        };
    }
};

}  // namespace

class TstDashboardThread : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void threadedCountsEqualTheSynchronousOnes_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::newRow("Wednesday morning") << QDateTime(QDate(2026, 12, 23), QTime(10, 0));
        QTest::newRow("Wednesday evening") << QDateTime(QDate(2026, 12, 23), QTime(19, 0));
        QTest::newRow("Sunday") << QDateTime(QDate(2026, 12, 27), QTime(12, 0));
        QTest::newRow("Monday midnight") << QDateTime(QDate(2026, 12, 21), QTime(0, 0));
        QTest::newRow("after every application") << QDateTime(QDate(2027, 2, 1), QTime(9, 0));
    }
    void threadedCountsEqualTheSynchronousOnes()
    {
        QFETCH(QDateTime, now);
        Shell s;
        seedClinic(s);
        s.clock.set(now);
        TF_Main& w = s.start();
        DashboardPanel& p = *w.pnlDashboard;
        // The window is there before the numbers: they are computed on the reading's thread.
        QVERIFY(waitForDashboard(p));
        QVERIFY2(s.dialogs.entries().isEmpty(), qPrintable(s.dialogs.texts(ScriptedDialogs::Kind::Inform).join('\n')));
        const QStringList threaded = dashboardNumbers(p);

        p.computeDashboard(*s.context);
        QCOMPARE(threaded, dashboardNumbers(p));
        QCOMPARE(threaded, joinedNumbers(s.connection, now.date()));
        // The fixture reaches the groups: all patients, and overdue ones at every moment.
        QVERIFY2(threaded[2] != "0" && threaded[5] != "0", qPrintable(threaded.join(',')));
    }

    void numbersOfAnotherDayGiveWayWhileComputing()
    {
        Shell s;
        seedClinic(s);
        TF_Main& w = s.start();
        DashboardPanel& p = *w.pnlDashboard;
        QVERIFY(waitForDashboard(p));
        const QStringList wednesday = dashboardNumbers(p);

        Brake brake;
        p.loader().setStepHook(brake.hook());
        s.clock.set(QDateTime(QDate(2026, 12, 28), QTime(9, 0)));
        w.lblIstatistikClick();
        QVERIFY(p.isComputing());
        QCOMPARE(dashboardNumbers(p), QStringList(12, DashboardPanel::kPendingText));
        brake.release = true;
        QVERIFY(waitForDashboard(p));
        QCOMPARE(dashboardNumbers(p), joinedNumbers(s.connection, QDate(2026, 12, 28)));
        QVERIFY(dashboardNumbers(p) != wednesday);
    }

    void writeAfterTheNumbersWereShownComputesAgainOnToggle()
    {
        // Which toggles count again rests on the file's data version, which tells this
        // connection of another one's commits; the server has none and counts at every toggle.
        ZEV_SKIP_ON_SERVER("the file's data version");
        Shell s;
        QCOMPARE(s.exec("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet) VALUES ('1','Ad','Soyad','K');"
                        "INSERT INTO t_hasta_kur (Id,TC_No,Cinsiyet,Tarih) VALUES (1,'1','K','2026-12-01');"
                        "INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,TARIH,TC_No,ONAY_DRM) "
                        "VALUES (1,1,'2026-12-22 15:30:00','1',0)"),
                 QString());
        TF_Main& w = s.start();
        DashboardPanel& p = *w.pnlDashboard;
        QVERIFY(waitForDashboard(p));
        QCOMPARE(dashboardNumbers(p), (QStringList{"0", "1", "1", "0", "1", "1", "0", "1", "1", "0", "0", "0"}));
        QSignalSpy shown(&p, &DashboardPanel::countsShown);

        // Nothing written: the toggle shows what is there.
        w.lblIstatistikClick();
        QVERIFY(p.isExpanded());
        QVERIFY(!p.isComputing());

        // Written through the program's connection after the numbers were shown.
        QVERIFY(ExecuteCommand(s.context->qTmp1, "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet) VALUES ('2','Ad','Soyad','E')"));
        w.lblIstatistikClick();
        QVERIFY(!p.isExpanded());
        QVERIFY(p.isComputing());
        // A second toggle while that computation runs, with nothing new, starts none.
        w.lblIstatistikClick();
        QVERIFY(waitForDashboard(p));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(dashboardNumbers(p).mid(0, 3), (QStringList{"1", "1", "2"}));

        // Approved through the program's connection: groups 2 and 3 give it up.
        QVERIFY(ExecuteCommand(s.context->qTmp1, "UPDATE t_hasta_kur_uygulama SET ONAY_DRM=2 WHERE HASTA_KUR_ID=1"));
        w.lblIstatistikClick();
        QVERIFY(waitForDashboard(p));
        QCOMPARE(dashboardNumbers(p), (QStringList{"1", "1", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));

        // Another workstation writes.
        QCOMPARE(s.exec("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet) VALUES ('3','Ad','Soyad','K')"), QString());
        w.lblIstatistikClick();
        QVERIFY(waitForDashboard(p));
        QCOMPARE(dashboardNumbers(p).mid(0, 3), (QStringList{"1", "2", "3"}));
        QCOMPARE(shown.count(), 3);
        w.lblIstatistikClick();
        QVERIFY(!p.isComputing());
        QVERIFY(s.dialogs.entries().isEmpty());
    }

    void aNewerRequestSupersedesTheRunningOne()
    {
        Shell s;
        seedClinic(s);
        TF_Main& w = s.start();
        DashboardPanel& p = *w.pnlDashboard;
        QVERIFY(waitForDashboard(p));
        QSignalSpy shown(&p, &DashboardPanel::countsShown);

        Brake brake;
        p.loader().setStepHook(brake.hook());
        s.clock.set(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
        p.requestDashboard(*s.context);
        QVERIFY(QTest::qWaitFor([&] { return brake.entered > 0; }, 5000));
        p.loader().setStepHook({});
        s.clock.set(QDateTime(QDate(2026, 12, 27), QTime(12, 0)));
        p.requestDashboard(*s.context);
        QVERIFY(waitForDashboard(p));
        // Only the newer one's numbers were shown.
        QCOMPARE(shown.count(), 1);
        QCOMPARE(dashboardNumbers(p), joinedNumbers(s.connection, QDate(2026, 12, 27)));
    }

    void errorsOfTheReadingAreShownAsBoxes()
    {
        Shell s;
        seedClinic(s);
        TF_Main& w = s.start();
        DashboardPanel& p = *w.pnlDashboard;
        QVERIFY(waitForDashboard(p));
        QCOMPARE(s.exec("DROP TABLE t_hasta_kur_uygulama"), QString());
        w.lblIstatistikClick();
        QVERIFY(waitForDashboard(p));
        // Groups 2 to 4 and their statements; group 1 still counts.
        QCOMPARE(s.dialogs.titles(ScriptedDialogs::Kind::Inform), QStringList(3, QStringLiteral("Hata")));
        for (const QString& text : s.dialogs.texts(ScriptedDialogs::Kind::Inform))
            QVERIFY2(text.contains("t_hasta_kur_uygulama"), qPrintable(text));
        QVERIFY(dashboardNumbers(p)[2] != "0");
        QCOMPARE(dashboardNumbers(p).mid(3), QStringList(9, QStringLiteral("0")));
        // Not taken for current: the next toggle tries again.
        s.dialogs.clear();
        w.lblIstatistikClick();
        QVERIFY(p.isComputing());
        QVERIFY(waitForDashboard(p));
    }

    void closingTheMainWindowDuringAComputationNeitherCrashesNorWaits()
    {
        Shell s;
        seedClinic(s);
        TF_Main& w = s.start();
        DashboardPanel& p = *w.pnlDashboard;
        QVERIFY(waitForDashboard(p));
        Brake brake;
        p.loader().setStepHook(brake.hook());
        QVERIFY(ExecuteCommand(s.context->qTmp1, "DELETE FROM t_hasta_tanim WHERE TC_No='20000000001'"));
        w.lblIstatistikClick();
        QVERIFY(QTest::qWaitFor([&] { return brake.entered > 0; }, 5000));
        QVERIFY(p.isComputing());

        QElapsedTimer t;
        t.start();
        s.window.reset();
        QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!brake.release);
        // What the stopped reading posted finds no window.
        QTest::qWait(50);
        QCoreApplication::sendPostedEvents();
        QVERIFY(!s.connection.isOpen());
    }

    void closingTheConnectionDuringAComputationLeavesItsNumbers()
    {
        Shell s;
        seedClinic(s);
        TF_Main& w = s.start();
        DashboardPanel& p = *w.pnlDashboard;
        QVERIFY(waitForDashboard(p));
        Brake brake;
        p.loader().setStepHook(brake.hook());
        QVERIFY(ExecuteCommand(s.context->qTmp1, "DELETE FROM t_hasta_tanim WHERE TC_No='20000000001'"));
        w.lblIstatistikClick();
        QVERIFY(QTest::qWaitFor([&] { return brake.entered > 0; }, 5000));

        s.connection.close();  // as the idle disconnect does
        brake.release = true;
        QVERIFY(waitForDashboard(p));
        s.connection.open();
        QCOMPARE(dashboardNumbers(p), joinedNumbers(s.connection, kWednesday.date()));
        // Counted before the file was opened again: the toggle counts once more.
        p.loader().setStepHook({});
        w.lblIstatistikClick();
        QVERIFY(p.isComputing());
        QVERIFY(waitForDashboard(p));
        QVERIFY(s.dialogs.entries().isEmpty());
    }

    void destroyingTheLoaderStopsAHeldReading()
    {
        Shell s;
        seedClinic(s);
        s.start();
        Brake brake;
        auto loader = std::make_unique<DashboardLoader>();
        QSignalSpy ready(loader.get(), &DashboardLoader::ready);
        loader->setStepHook(brake.hook());
        loader->request(s.dir.databasePath(), serverPassword(), kWednesday);
        QVERIFY(QTest::qWaitFor([&] { return brake.entered > 0; }, 5000));
        QElapsedTimer t;
        t.start();
        loader.reset();
        QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(ready.count(), 0);
    }
};

QTEST_MAIN(TstDashboardThread)
#include "tst_dashboard_thread.moc"
