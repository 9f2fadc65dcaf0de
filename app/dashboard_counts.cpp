#include "dashboard_counts.h"
#include "values.h"

#include "connection.h"
#include "dashboard_week.h"
#include "dataset.h"
#include "db_error.h"
#include "sql_exec.h"

namespace zev {

namespace {

const QString kAllPatients =
    QStringLiteral("SELECT COUNT(*) AS SAYI,cinsiyet from t_hasta_tanim GROUP BY cinsiyet");
// Groups 2-4 count the patients of courses with an application that is not approved: each such
// course is found once from the index of the applications not approved (a semi-join), not looked
// up again for every one of its applications; the counts are those of the join over both tables.
// The overdue group, the largest, groups by identity number first: the same groups, but its sort
// is decided by the number nearly always instead of comparing the sex, equal in half the rows.
const QString kOverdue = QStringLiteral(
    "SELECT COUNT(*) AS SAYI,cinsiyet FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a WHERE a.ID IN "
    "(SELECT HASTA_KUR_ID FROM t_hasta_kur_uygulama WHERE TARIH<NOW AND ONAY_DRM<>2) "
    "GROUP BY a.TC_No,a.cinsiyet) group by cinsiyet");
const QString kThisWeek = QStringLiteral(
    "SELECT COUNT(*) AS SAYI,cinsiyet FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a WHERE a.ID IN "
    "(SELECT HASTA_KUR_ID FROM t_hasta_kur_uygulama WHERE TARIH>=:tarih1 and TARIH<=:tarih2 AND ONAY_DRM<>2) "
    "GROUP BY a.cinsiyet,a.TC_No) group by cinsiyet");
// Group 2's statement with "the application's date part is today" for "before now".
const QString kToday = QStringLiteral(
    "SELECT COUNT(*) AS SAYI,cinsiyet FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a WHERE a.ID IN "
    "(SELECT HASTA_KUR_ID FROM t_hasta_kur_uygulama WHERE Format(TARIH,'DD.MM.YYYY')=Format(NOW,'DD.MM.YYYY') "
    "AND ONAY_DRM<>2) GROUP BY a.cinsiyet,a.TC_No) group by cinsiyet");
// The next moment group 2 can change without a write: the earliest open application not yet due.
const QString kNextDue = QStringLiteral(
    "SELECT MIN(TARIH) AS SONRAKI FROM t_hasta_kur_uygulama WHERE TARIH>=NOW AND ONAY_DRM<>2");

QString errorText(const DbError& e, const Dataset& q)
{
    return errorBoxText(e.message(), e.statement().isEmpty() ? q.displayStatement() : e.statement());
}

}  // namespace

const QString& overdueCountStatement()
{
    return kOverdue;
}

bool DashboardCounts::complete() const
{
    for (const Group& g : groups)
        if (!g.ran)
            return false;
    return nextDueRead && !cancelled;
}

DashboardCounts readDashboardCounts(Connection& connection, const QDateTime& now, const std::function<bool()>& proceed)
{
    DashboardCounts counts;
    auto goOn = [&] {
        if (!counts.cancelled && proceed && !proceed())
            counts.cancelled = true;
        return !counts.cancelled;
    };
    Dataset q(connection, QStringLiteral("qTmp"));
    const DashboardWeek week = dashboardWeek(now.date());
    const struct {
        const QString& sql;
        bool week;
    } statements[] = {{kAllPatients, false}, {kOverdue, false}, {kThisWeek, true}, {kToday, false}};

    for (size_t i = 0; i < counts.groups.size(); ++i) {
        if (!goOn())
            return counts;
        DashboardCounts::Group& group = counts.groups[i];
        try {
            q.setSql(statements[i].sql);
            if (statements[i].week) {
                q.setParam(0, week.first.toString(values::shortDateFormat()));
                q.setParam(1, week.last.toString(values::shortDateFormat()));
            }
            q.open();
            // Rows of a sex other than E and K count in no number.
            for (; !q.eof(); q.next()) {
                if (!goOn())
                    return counts;
                const QString sex = q.field(QStringLiteral("cinsiyet")).asString();
                if (sex == QLatin1String("E"))
                    group.male = q.field(QStringLiteral("SAYI")).asInteger();
                else if (sex == QLatin1String("K"))
                    group.female = q.field(QStringLiteral("SAYI")).asInteger();
            }
            group.ran = true;
        } catch (const DbError& e) {
            counts.errors << errorText(e, q);
            group = {};
        } catch (const std::exception& e) {
            counts.errors << QString::fromUtf8(e.what());
            group = {};
        }
        q.close();
    }

    if (!goOn())
        return counts;
    try {
        q.setSql(kNextDue);
        q.open();
        const Field next = q.field(QStringLiteral("SONRAKI"));
        counts.nextDue = next.isNull() ? QDateTime() : next.asDateTime();
        // A time that cannot be read leaves the counts to be computed again at every toggle.
        counts.nextDueRead = next.isNull() || counts.nextDue.isValid();
    } catch (const std::exception&) {
        counts.nextDueRead = false;  // only the stamp needs it: no box
    }
    q.close();
    return counts;
}

}  // namespace zev
