#pragma once
// The statistics panel's numbers as a test reads them, what the join over courses and
// applications counts, and a varied clinic to count.

#include "dashboard_panel.h"
#include "dashboard_week.h"
#include "shell_fixture.h"
#include "values.h"

#include <QLabel>
#include <QTest>

namespace zev::test {

// The twelve numbers, group by group: male, female, total.
inline QStringList dashboardNumbers(const zev::DashboardPanel& p)
{
    QStringList out;
    for (const QLabel* l : {p.lblErkek1, p.lblKadin1, p.lblToplam1, p.lblErkek2, p.lblKadin2, p.lblToplam2,
                            p.lblErkek3, p.lblKadin3, p.lblToplam3, p.lblErkek4, p.lblKadin4, p.lblToplam4})
        out << l->text();
    return out;
}

// The groups as the join over both tables counts them: male, female, total of E and K.
inline const QString kJoinOverdue = QStringLiteral(
    "SELECT COUNT(*) AS SAYI,cinsiyet FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a,"
    "t_hasta_kur_uygulama as b WHERE a.ID=b.HASTA_KUR_ID AND B.TARIH<NOW AND ONAY_DRM<>2 "
    "GROUP BY a.cinsiyet,a.TC_No) group by cinsiyet");
inline const QString kJoinWeek = QStringLiteral(
    "SELECT COUNT(*) AS SAYI,cinsiyet  FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a,"
    "t_hasta_kur_uygulama as b WHERE a.ID=b.HASTA_KUR_ID AND B.TARIH>=:tarih1 and "
    "B.TARIH<=:tarih2 AND ONAY_DRM<>2 GROUP BY a.cinsiyet,a.TC_No) group by cinsiyet");
inline const QString kJoinToday = QStringLiteral(
    "SELECT COUNT(*) AS SAYI,cinsiyet FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a,"
    "t_hasta_kur_uygulama as b WHERE a.ID=b.HASTA_KUR_ID AND "
    "Format(B.TARIH,'DD.MM.YYYY')=Format(NOW,'DD.MM.YYYY') AND ONAY_DRM<>2 "
    "GROUP BY a.cinsiyet,a.TC_No) group by cinsiyet");

inline QStringList countedBySex(zev::Dataset& q)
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

// The twelve numbers as the join over both tables gives them at the connection's clock, whose
// date is `today`; empty after a failed statement.
inline QStringList joinedNumbers(zev::Connection& connection, const QDate& today)
{
    zev::Dataset q(connection);
    QStringList expected;
    if (!zev::ExecuteSql(q, "SELECT COUNT(*) AS SAYI,cinsiyet from t_hasta_tanim GROUP BY cinsiyet"))
        return {};
    expected << countedBySex(q);
    if (!zev::ExecuteSql(q, kJoinOverdue))
        return {};
    expected << countedBySex(q);
    const zev::DashboardWeek week = zev::dashboardWeek(today);
    if (!zev::ExecuteSql(q, kJoinWeek, {{"tarih1", week.first.toString(zev::values::shortDateFormat())},
                                        {"tarih2", week.last.toString(zev::values::shortDateFormat())}}))
        return {};
    expected << countedBySex(q);
    if (!zev::ExecuteSql(q, kJoinToday))
        return {};
    expected << countedBySex(q);
    return expected;
}

// A clinic of many kinds of rows, the same every run: patients of both sexes and of none,
// courses with several applications of every state around the week of 23.12.2026, times of day,
// applications of no course.
inline void seedClinic(Shell& s)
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

// Waits until the panel's computation has ended and its numbers are shown.
inline bool waitForDashboard(const zev::DashboardPanel& p, int timeoutMs = 10000)
{
    return QTest::qWaitFor([&p] { return !p.isComputing(); }, timeoutMs);
}

}  // namespace zev::test
