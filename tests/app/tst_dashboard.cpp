// The statistics panel's counts (ComputeDashboard) over seeded patients and applications, with
// the clock fixed, and the week rule of its third group.

#include "dashboard_panel.h"
#include "dashboard_week.h"
#include "shell_fixture.h"

#include <QLabel>
#include <QTest>

using namespace zev;
using namespace zev::test;

namespace {

// The twelve numbers, group by group: male, female, total.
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

struct Seeder {
    Shell& s;
    int nextCourse = 1;

    QString patient(const QString& tc, const QString& sex)
    {
        const QString sexSql = sex.isNull() ? QStringLiteral("NULL") : "'" + sex + "'";
        return s.exec("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet) VALUES ('" + tc + "','Ad','Soyad'," + sexSql + ")");
    }
    // A course of the patient; returns its id.
    int course(const QString& tc, const QString& sex)
    {
        const int id = nextCourse++;
        const QString sexSql = sex.isNull() ? QStringLiteral("NULL") : "'" + sex + "'";
        const QString e = s.exec(QStringLiteral("INSERT INTO t_hasta_kur (Id,TC_No,Cinsiyet,Tarih) VALUES (%1,'%2',%3,'2026-12-01')")
                                     .arg(id).arg(tc, sexSql));
        return e.isEmpty() ? id : -1;
    }
    // `date` in the stored form ("YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS").
    QString application(int courseId, const QString& tc, const QString& date, int status)
    {
        return s.exec(QStringLiteral("INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM) "
                                     "VALUES (%1,1,'1. Gün','%2','%3',%4)")
                          .arg(courseId).arg(date, tc).arg(status));
    }
};

}  // namespace

class TstDashboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void weekRule_data();
    void weekRule();

    void oneApplication_data();
    void oneApplication();
    void patientsCountedOncePerSexOnlyForEAndK();
    void computedAtCreationAndOnToggle();
};

void TstDashboard::weekRule_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");

    // 21.12.2026 is a Monday.
    QTest::newRow("Monday") << QDate(2026, 12, 21) << QDate(2026, 12, 21) << QDate(2026, 12, 27);
    QTest::newRow("Tuesday") << QDate(2026, 12, 22) << QDate(2026, 12, 21) << QDate(2026, 12, 27);
    QTest::newRow("Wednesday") << QDate(2026, 12, 23) << QDate(2026, 12, 21) << QDate(2026, 12, 27);
    QTest::newRow("Thursday") << QDate(2026, 12, 24) << QDate(2026, 12, 21) << QDate(2026, 12, 27);
    QTest::newRow("Friday") << QDate(2026, 12, 25) << QDate(2026, 12, 21) << QDate(2026, 12, 27);
    QTest::newRow("Saturday") << QDate(2026, 12, 26) << QDate(2026, 12, 21) << QDate(2026, 12, 27);
    QTest::newRow("Sunday: the next week") << QDate(2026, 12, 27) << QDate(2026, 12, 28) << QDate(2027, 1, 3);
    QTest::newRow("Sunday at a month end") << QDate(2027, 2, 28) << QDate(2027, 3, 1) << QDate(2027, 3, 7);
    QTest::newRow("Thursday across the year") << QDate(2027, 12, 30) << QDate(2027, 12, 27) << QDate(2028, 1, 2);
}

void TstDashboard::weekRule()
{
    QFETCH(QDate, today);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    const DashboardWeek w = dashboardWeek(today);
    QCOMPARE(w.first, first);
    QCOMPARE(w.last, last);
}

void TstDashboard::oneApplication_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("date");  // stored form
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("overdue");
    QTest::addColumn<bool>("week");
    QTest::addColumn<bool>("today");

    const QDateTime wed(QDate(2026, 12, 23), QTime(10, 0));
    const QDateTime sun(QDate(2026, 12, 27), QTime(10, 0));
    const QDateTime mon(QDate(2026, 12, 21), QTime(8, 0));
    const QDateTime sat(QDate(2026, 12, 26), QTime(18, 0));

    QTest::newRow("today, planned") << wed << "2026-12-23" << 0 << true << true << true;
    QTest::newRow("today, prepared") << wed << "2026-12-23" << 1 << true << true << true;
    QTest::newRow("today, approved") << wed << "2026-12-23" << 2 << false << false << false;
    QTest::newRow("today, cancelled") << wed << "2026-12-23" << 3 << true << true << true;
    QTest::newRow("later today") << wed << "2026-12-23 15:30:00" << 0 << false << true << true;
    QTest::newRow("this Monday") << wed << "2026-12-21" << 0 << true << true << false;
    QTest::newRow("this Sunday") << wed << "2026-12-27" << 0 << false << true << false;
    QTest::newRow("last Sunday") << wed << "2026-12-20" << 0 << true << false << false;
    QTest::newRow("next Monday") << wed << "2026-12-28" << 0 << false << false << false;
    QTest::newRow("last year") << wed << "2025-12-23" << 1 << true << false << false;
    QTest::newRow("empty date") << wed << "1899-01-30" << 0 << true << false << false;
    QTest::newRow("Sunday: today is not this week") << sun << "2026-12-27" << 0 << true << false << true;
    QTest::newRow("Sunday: next Monday") << sun << "2026-12-28" << 0 << false << true << false;
    QTest::newRow("Sunday: the Sunday after") << sun << "2027-01-03" << 0 << false << true << false;
    QTest::newRow("Sunday: this Monday") << sun << "2026-12-21" << 0 << true << false << false;
    QTest::newRow("Monday morning") << mon << "2026-12-21" << 0 << true << true << true;
    QTest::newRow("Saturday: tomorrow") << sat << "2026-12-27" << 0 << false << true << false;
}

void TstDashboard::oneApplication()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, date);
    QFETCH(int, status);
    QFETCH(bool, overdue);
    QFETCH(bool, week);
    QFETCH(bool, today);

    for (const QString& sex : {QStringLiteral("E"), QStringLiteral("K")}) {
        Shell s;
        Seeder seed{s};
        QCOMPARE(seed.patient("10000000001", sex), QString());
        const int c = seed.course("10000000001", sex);
        QVERIFY(c > 0);
        QCOMPARE(seed.application(c, "10000000001", date, status), QString());
        s.clock.set(now);
        TF_Main& w = s.start();
        QVERIFY2(s.dialogs.entries().isEmpty(), qPrintable(s.dialogs.texts(ScriptedDialogs::Kind::Inform).join('\n')));

        auto group = [&](bool counted) {
            const QString one = counted ? "1" : "0";
            return sex == "E" ? QStringList{one, "0", one} : QStringList{"0", one, one};
        };
        const QStringList expected = group(true) + group(overdue) + group(week) + group(today);
        QCOMPARE(numbers(*w.pnlDashboard), expected);
    }
}

void TstDashboard::patientsCountedOncePerSexOnlyForEAndK()
{
    Shell s;
    Seeder seed{s};
    // Group 1: E x3, K x2, and three patients of no countable sex.
    for (const auto& [tc, sex] : std::initializer_list<std::pair<const char*, QString>>{
             {"1", "E"}, {"2", "E"}, {"3", "E"}, {"4", "K"}, {"5", "K"}, {"6", ""}, {"7", "X"}, {"8", QString()}})
        QCOMPARE(seed.patient(tc, sex), QString());

    // Patient 1 (E): two overdue applications in one course, one of them also today.
    int c = seed.course("1", "E");
    QCOMPARE(seed.application(c, "1", "2026-12-01", 0), QString());
    QCOMPARE(seed.application(c, "1", "2026-12-23", 1), QString());
    // Patient 4 (K): overdue applications in two courses, and one in this week.
    c = seed.course("4", "K");
    QCOMPARE(seed.application(c, "4", "2026-11-10", 0), QString());
    c = seed.course("4", "K");
    QCOMPARE(seed.application(c, "4", "2026-12-02", 3), QString());
    QCOMPARE(seed.application(c, "4", "2026-12-25", 0), QString());
    // Patient 5 (K): only approved applications.
    c = seed.course("5", "K");
    QCOMPARE(seed.application(c, "5", "2026-12-22", 2), QString());
    QCOMPARE(seed.application(c, "5", "2026-12-23", 2), QString());
    // Patient 2 (E): due today, later in the day.
    c = seed.course("2", "E");
    QCOMPARE(seed.application(c, "2", "2026-12-23 14:00:00", 0), QString());
    // Patients with no countable sex, everything due: in no number.
    for (const QString& sex : {QStringLiteral(""), QStringLiteral("X")}) {
        c = seed.course(sex.isEmpty() ? "6" : "7", sex);
        QCOMPARE(seed.application(c, sex.isEmpty() ? "6" : "7", "2026-12-01", 0), QString());
        QCOMPARE(seed.application(c, sex.isEmpty() ? "6" : "7", "2026-12-23", 0), QString());
    }
    c = seed.course("8", QString());
    QCOMPARE(seed.application(c, "8", "2026-12-23", 0), QString());

    s.clock.set(kWednesday);  // 23.12.2026 10:00
    TF_Main& w = s.start();
    QCOMPARE(numbers(*w.pnlDashboard), (QStringList{
                                           "3", "2", "5",  // all patients
                                           "1", "1", "2",  // overdue: patients 1 and 4
                                           "2", "1", "3",  // this week: 1, 2 and 4
                                           "2", "0", "2",  // today: 1 and 2
                                       }));
}

void TstDashboard::computedAtCreationAndOnToggle()
{
    Shell s;
    Seeder seed{s};
    QCOMPARE(seed.patient("1", "K"), QString());
    TF_Main& w = s.start();
    QVERIFY(QTest::qWaitFor([&] { return !w.pnlDashboard->isComputing(); }, 10000));
    QCOMPARE(w.pnlDashboard->lblKadin1->text(), QStringLiteral("1"));
    QCOMPARE(w.pnlDashboard->lblToplam1->text(), QStringLiteral("1"));

    // A patient added meanwhile appears when the panel is opened.
    QCOMPARE(seed.patient("2", "E"), QString());
    QCOMPARE(w.pnlDashboard->lblErkek1->text(), QStringLiteral("0"));
    w.lblIstatistikClick();
    QVERIFY(w.pnlDashboard->isExpanded());
    QCOMPARE(numbers(*w.pnlDashboard).mid(0, 3), (QStringList{"1", "1", "2"}));
}

QTEST_MAIN(TstDashboard)
#include "tst_dashboard.moc"
