// The dashboard's twelve numbers computed on every day of one week, over applications on every
// day of the week before, that week and the week after: the week of group 3 is this week's Monday
// to Sunday, and on the Sunday the next week; overdue, today and the empty date as they fall.

#include "dashboard_panel.h"
#include "shell_fixture.h"
#include "turkish_locale.h"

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

// One patient with one course holding the given applications ("yyyy-MM-dd", status).
QString seedPatient(Shell& s, int& nextCourse, const QString& tc, const QString& sex,
                    const QList<std::pair<QString, int>>& applications)
{
    const QString sexSql = sex.isNull() ? QStringLiteral("NULL") : "'" + sex + "'";
    QString e = s.exec("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet) VALUES ('" + tc + "','Ad','Soyad'," + sexSql + ")");
    for (const auto& [date, status] : applications) {
        if (!e.isEmpty())
            return e;
        // Each application in a course of its own: a patient is still counted once.
        const int course = nextCourse++;
        e = s.exec(QStringLiteral("INSERT INTO t_hasta_kur (Id,TC_No,Cinsiyet,Tarih) VALUES (%1,'%2',%3,'2026-12-01')")
                       .arg(course).arg(tc, sexSql));
        if (e.isEmpty())
            e = s.exec(QStringLiteral("INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM) "
                                      "VALUES (%1,1,'1. Gün','%2','%3',%4)")
                           .arg(course).arg(date, tc).arg(status));
    }
    return e;
}

}  // namespace

class TstDashboardWeekdays : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }

    void everyWeekday_data();
    void everyWeekday();
};

void TstDashboardWeekdays::everyWeekday_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QStringList>("expected");

    // Monday 21.12.2026 to Sunday 27.12.2026. Every day of that week has a man due, every day of
    // the weeks before and after a woman; one more woman has an application without a date.
    const QStringList all{"7", "16", "23"};
    const QStringList today{"1", "0", "1"};
    const QStringList thisWeek{"7", "0", "7"};
    const char* const names[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    for (int i = 0; i < 7; ++i) {
        const QDateTime now(QDate(2026, 12, 21).addDays(i), QTime(10, 0));
        // Overdue: the men up to today, the previous week's women and the empty date.
        const QStringList overdue{QString::number(i + 1), "8", QString::number(i + 9)};
        const QStringList week = i < 6 ? thisWeek : QStringList{"0", "7", "7"};
        QTest::newRow(names[i]) << now << all + overdue + week + today;
    }
    QTest::newRow("Sunday just before midnight")
        << QDateTime(QDate(2026, 12, 27), QTime(23, 59, 59))
        << all + QStringList{"7", "8", "15"} + QStringList{"0", "7", "7"} + today;
}

void TstDashboardWeekdays::everyWeekday()
{
    QFETCH(QDateTime, now);
    QFETCH(QStringList, expected);

    Shell s;
    int course = 1;
    const QDate monday(2026, 12, 21);
    for (int d = -7; d < 14; ++d) {
        const QString date = monday.addDays(d).toString(Qt::ISODate);
        const bool man = d >= 0 && d < 7;
        QList<std::pair<QString, int>> apps{{date, 0}};
        // Monday's man also has an application overdue since the week before.
        if (d == 0)
            apps << std::pair{monday.addDays(-7).toString(Qt::ISODate), 1};
        QCOMPARE(seedPatient(s, course, QStringLiteral("1%1").arg(d + 100), man ? "E" : "K", apps), QString());
    }
    QCOMPARE(seedPatient(s, course, "2001", "K", {{"1899-01-30", 0}}), QString());
    // Approved today: in no number but the first group.
    QCOMPARE(seedPatient(s, course, "2002", "K", {{now.date().toString(Qt::ISODate), 2}}), QString());
    // No sex: in no number at all.
    QCOMPARE(seedPatient(s, course, "2003", QString(), {{now.date().toString(Qt::ISODate), 0}}), QString());

    s.clock.set(now);
    TF_Main& w = s.start();
    QVERIFY2(s.dialogs.entries().isEmpty(), qPrintable(s.dialogs.texts(ScriptedDialogs::Kind::Inform).join('\n')));
    QCOMPARE(numbers(*w.pnlDashboard), expected);
}

QTEST_MAIN(TstDashboardWeekdays)
#include "tst_dashboard_weekdays.moc"
