// The statistics panel over a varied clinic: its counts equal those of the join of courses and
// applications for several moments of the week, and opening or collapsing the panel computes
// them again exactly when something could have changed them (a write here or elsewhere, an open
// application falling due, a new day, a reopened file).

#include "dashboard_fixture.h"

using namespace zev;
using namespace zev::test;

namespace {

QStringList numbers(const DashboardPanel& p)
{
    // The numbers are computed off the user-interface thread: those of a computation under way are awaited.
    (void)waitForDashboard(p);  // unfinished: "…" is read
    return dashboardNumbers(p);
}

}  // namespace

class TstDashboardCounts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void countsEqualTheJoinOverBothTables_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::newRow("Wednesday morning") << QDateTime(QDate(2026, 12, 23), QTime(10, 0));
        QTest::newRow("Wednesday evening") << QDateTime(QDate(2026, 12, 23), QTime(19, 0));
        QTest::newRow("Sunday") << QDateTime(QDate(2026, 12, 27), QTime(12, 0));
        QTest::newRow("Monday midnight") << QDateTime(QDate(2026, 12, 21), QTime(0, 0));
        QTest::newRow("a week before") << QDateTime(QDate(2026, 12, 14), QTime(9, 0));
    }
    void countsEqualTheJoinOverBothTables()
    {
        QFETCH(QDateTime, now);
        Shell s;
        seedClinic(s);
        s.clock.set(now);
        TF_Main& w = s.start();
        QVERIFY2(s.dialogs.entries().isEmpty(), qPrintable(s.dialogs.texts(ScriptedDialogs::Kind::Inform).join('\n')));

        const QStringList expected = joinedNumbers(s.connection, now.date());
        QCOMPARE(expected.size(), 12);
        QCOMPARE(numbers(*w.pnlDashboard), expected);
        // The fixture reaches every group.
        for (int group = 0; group < 4; ++group)
            QVERIFY2(expected[group * 3 + 2] != "0" || group == 3, qPrintable(expected.join(',')));
    }

    void toggleComputesAgainOnlyWhenTheCountsCanHaveChanged()
    {
        Shell s;
        QCOMPARE(s.exec("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet) VALUES ('1','Ad','Soyad','K');"
                        "INSERT INTO t_hasta_kur (Id,TC_No,Cinsiyet,Tarih) VALUES (1,'1','K','2026-12-01');"
                        "INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,TARIH,TC_No,ONAY_DRM) "
                        "VALUES (1,1,'2026-12-23 15:30:00','1',0)"),
                 QString());
        s.clock.set(QDateTime(QDate(2026, 12, 23), QTime(10, 0)));
        TF_Main& w = s.start();
        DashboardPanel& p = *w.pnlDashboard;
        // The toggle, and the numbers it set off, when it set any off.
        auto toggle = [&] {
            w.lblIstatistikClick();
            QVERIFY(QTest::qWaitFor([&p] { return !p.isComputing(); }, 10000));
        };
        const QStringList first{"0", "1", "1", "0", "0", "0", "0", "1", "1", "0", "1", "1"};
        QCOMPARE(numbers(p), first);

        // A number that is not computed again stays as it is shown. The server cannot tell
        // whether another workstation has written since, so there every toggle counts again.
        auto mark = [&] { p.lblToplam1->setText("*"); };
        auto notCountedAgain = [](const char* counted) { return onServer() ? QString(counted) : QString("*"); };
        mark();
        toggle();
        QVERIFY(p.isExpanded());
        QCOMPARE(p.lblToplam1->text(), notCountedAgain("1"));
        s.clock.set(QDateTime(QDate(2026, 12, 23), QTime(15, 30)));  // the application is due, not past
        toggle();
        QVERIFY(!p.isExpanded());
        QCOMPARE(p.lblToplam1->text(), notCountedAgain("1"));

        // Its time passed: group 2 counts it now.
        s.clock.set(QDateTime(QDate(2026, 12, 23), QTime(15, 31)));
        toggle();
        QCOMPARE(numbers(p), (QStringList{"0", "1", "1", "0", "1", "1", "0", "1", "1", "0", "1", "1"}));

        // Another workstation adds a patient.
        mark();
        QCOMPARE(s.exec("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet) VALUES ('2','Ad','Soyad','E')"), QString());
        toggle();
        QCOMPARE(numbers(p).mid(0, 3), (QStringList{"1", "1", "2"}));

        // This program approves the application.
        mark();
        QVERIFY(ExecuteCommand(s.context->qTmp1, "UPDATE t_hasta_kur_uygulama SET ONAY_DRM=2 WHERE HASTA_KUR_ID=1"));
        toggle();
        QCOMPARE(numbers(p), (QStringList{"1", "1", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));

        // A new day.
        QCOMPARE(s.exec("INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,TARIH,TC_No,ONAY_DRM) "
                        "VALUES (1,1,'2026-12-24','1',0)"),
                 QString());
        toggle();
        QCOMPARE(p.lblToplam4->text(), QString("0"));
        mark();
        toggle();
        QCOMPARE(p.lblToplam1->text(), notCountedAgain("2"));
        s.clock.set(QDateTime(QDate(2026, 12, 24), QTime(0, 0)));
        toggle();
        QCOMPARE(p.lblToplam1->text(), QString("2"));
        QCOMPARE(p.lblToplam4->text(), QString("1"));

        // The file closed (the idle timer) and opened again by the toggle.
        mark();
        s.connection.close();
        toggle();
        QVERIFY(s.connection.isOpen());
        QCOMPARE(p.lblToplam1->text(), QString("2"));
    }
};

QTEST_MAIN(TstDashboardCounts)
#include "tst_dashboard_counts.moc"
