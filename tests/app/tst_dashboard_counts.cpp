// The statistics panel over a varied clinic: its counts equal those of the join of courses and
// applications for several moments of the week, and opening or collapsing the panel computes
// them again exactly when something could have changed them (a write here or elsewhere, an open
// application falling due, a new day, a reopened file).

#include "dashboard_panel.h"
#include "dashboard_week.h"
#include "shell_fixture.h"
#include "values.h"

#include <QLabel>
#include <QTest>

using namespace zev;
using namespace zev::test;

namespace {

QStringList numbers(const DashboardPanel& p)
{
    // The numbers are computed off the user-interface thread: those of a computation under way are awaited.
    (void)QTest::qWaitFor([&p] { return !p.isComputing(); }, 10000);  // unfinished: "…" is read
    QStringList out;
    for (const QLabel* l : {p.lblErkek1, p.lblKadin1, p.lblToplam1, p.lblErkek2, p.lblKadin2, p.lblToplam2,
                            p.lblErkek3, p.lblKadin3, p.lblToplam3, p.lblErkek4, p.lblKadin4, p.lblToplam4})
        out << l->text();
    return out;
}

// The groups as the join over both tables counts them: male, female, total of E and K.
const QString kJoinOverdue = QStringLiteral(
    "SELECT COUNT(*) AS SAYI,cinsiyet FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a,"
    "t_hasta_kur_uygulama as b WHERE a.ID=b.HASTA_KUR_ID AND B.TARIH<NOW AND ONAY_DRM<>2 "
    "GROUP BY a.cinsiyet,a.TC_No) group by cinsiyet");
const QString kJoinWeek = QStringLiteral(
    "SELECT COUNT(*) AS SAYI,cinsiyet  FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a,"
    "t_hasta_kur_uygulama as b WHERE a.ID=b.HASTA_KUR_ID AND B.TARIH>=:tarih1 and "
    "B.TARIH<=:tarih2 AND ONAY_DRM<>2 GROUP BY a.cinsiyet,a.TC_No) group by cinsiyet");
const QString kJoinToday = QStringLiteral(
    "SELECT COUNT(*) AS SAYI,cinsiyet FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a,"
    "t_hasta_kur_uygulama as b WHERE a.ID=b.HASTA_KUR_ID AND "
    "Format(B.TARIH,'DD.MM.YYYY')=Format(NOW,'DD.MM.YYYY') AND ONAY_DRM<>2 "
    "GROUP BY a.cinsiyet,a.TC_No) group by cinsiyet");

QStringList bySex(Dataset& q)
{
    qint64 men = 0, women = 0;
    for (q.first(); !q.eof(); q.next()) {
        const QString sex = q.field("cinsiyet").asString();
        if (sex == "E")
            men = q.field("SAYI").asInteger();
        else if (sex == "K")
            women = q.field("SAYI").asInteger();
    }
    return {QString::number(men), QString::number(women), QString::number(men + women)};
}

// A clinic of many kinds of rows, the same every run: patients of both sexes and of none,
// courses with several applications of every state around the week of 23.12.2026, times of day,
// applications of no course.
void seedClinic(Shell& s)
{
    QStringList sql;
    const QStringList sexes{"E", "K", "E", "K", "", "X", "E", "K"};
    quint32 seed = 7;
    auto next = [&seed](quint32 n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    int course = 0;
    for (int p = 0; p < 60; ++p) {
        const QString tc = QString::number(20000000000LL + p);
        const QString sex = sexes[p % sexes.size()];
        const QString sexSql = p % 17 == 0 ? QStringLiteral("NULL") : "'" + sex + "'";
        sql << QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet) VALUES ('%1','Ad','Soyad',%2)").arg(tc, sexSql);
        for (quint32 c = next(3); c > 0; --c) {
            ++course;
            sql << QStringLiteral("INSERT INTO t_hasta_kur (Id,TC_No,Cinsiyet,Tarih) VALUES (%1,'%2',%3,'2026-12-01')")
                       .arg(course).arg(tc, sexSql);
            for (quint32 a = next(5); a > 0; --a) {
                const QDate day = QDate(2026, 12, 23).addDays(int(next(21)) - 10);
                const QString time = next(3) == 0 ? QStringLiteral(" %1:30:00").arg(8 + next(10), 2, 10, QChar('0')) : QString();
                sql << QStringLiteral("INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM) "
                                      "VALUES (%1,1,'1. Gün','%2%3','%4',%5)")
                           .arg(course).arg(day.toString("yyyy-MM-dd"), time, tc).arg(next(4));
            }
        }
    }
    sql << "INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,TARIH,TC_No,ONAY_DRM) VALUES (NULL,1,'2026-12-01','x',0)";
    sql << "INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,TARIH,TC_No,ONAY_DRM) VALUES (99999,1,'2026-12-01','x',0)";
    QCOMPARE(s.exec(sql.join(";\n")), QString());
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

        Dataset q(s.connection);
        QStringList expected;
        QVERIFY(ExecuteSql(q, "SELECT COUNT(*) AS SAYI,cinsiyet from t_hasta_tanim GROUP BY cinsiyet"));
        expected << bySex(q);
        QVERIFY(ExecuteSql(q, kJoinOverdue));
        expected << bySex(q);
        const DashboardWeek week = dashboardWeek(now.date());
        QVERIFY(ExecuteSql(q, kJoinWeek, {{"tarih1", week.first.toString(values::shortDateFormat())},
                                          {"tarih2", week.last.toString(values::shortDateFormat())}}));
        expected << bySex(q);
        QVERIFY(ExecuteSql(q, kJoinToday));
        expected << bySex(q);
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

        // A number that is not computed again stays as it is shown.
        auto mark = [&] { p.lblToplam1->setText("*"); };
        mark();
        toggle();
        QVERIFY(p.isExpanded());
        QCOMPARE(p.lblToplam1->text(), QString("*"));
        s.clock.set(QDateTime(QDate(2026, 12, 23), QTime(15, 30)));  // the application is due, not past
        toggle();
        QVERIFY(!p.isExpanded());
        QCOMPARE(p.lblToplam1->text(), QString("*"));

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
        QCOMPARE(p.lblToplam1->text(), QString("*"));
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
