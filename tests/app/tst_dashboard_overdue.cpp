// The overdue group as the program runs it gives, row for row, what the join of courses and
// applications gives, over the rows where the two could part: approved and open applications,
// cancelled ones, dates missing or empty, dates on the boundary of now, courses without
// applications, several applications and courses per patient, a patient with courses of two
// sexes, courses without an identity number or sex, and applications of no course.

#include "connection.h"
#include "dashboard_counts.h"
#include "dataset.h"
#include "db_error.h"
#include "plain_sql.h"
#include "sql_functions.h"
#include "temp_program_dir.h"

#include <QLocale>
#include <QTest>
#include <sqlite3.h>

using namespace zev;

namespace {

// The overdue group over both tables, each application joined with its course.
const QString kJoin = QStringLiteral(
    "SELECT COUNT(*) AS SAYI,cinsiyet FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a,"
    "t_hasta_kur_uygulama as b WHERE a.ID=b.HASTA_KUR_ID AND B.TARIH<NOW AND ONAY_DRM<>2 "
    "GROUP BY a.cinsiyet,a.TC_No) group by cinsiyet");

struct Course {
    int id;
    const char* tc;   // nullptr: NULL
    const char* sex;  // nullptr: NULL
};
struct Application {
    int course;        // 0: NULL
    const char* date;  // stored form; nullptr: NULL
    int status;        // -1: NULL
};

// Around Wednesday 23.12.2026 10:00.
const Course kCourses[] = {
    {1, "30000000001", "E"},  // open, the day before
    {2, "30000000001", "E"},  // the same patient's second course, overdue too
    {3, "30000000002", "K"},  // approved before now, open in the future
    {4, "30000000003", "E"},  // open exactly at now, and at a minute after
    {5, "30000000004", "K"},  // today without a time (midnight), open
    {6, "30000000005", "K"},  // the empty date, open
    {7, "30000000006", "E"},  // cancelled before now
    {8, "30000000007", "K"},  // no date, and no status
    {9, "30000000008", "K"},  // no applications at all
    {10, "30000000009", "E"}, // a patient with courses of two sexes, both overdue
    {11, "30000000009", "K"},
    {12, nullptr, "E"},       // no identity number, two such courses
    {13, nullptr, "E"},
    {14, "30000000010", nullptr},  // no sex
    {15, "30000000011", ""},
    {16, "30000000012", "X"},
    {17, "30000000013", "K"},  // prepared, a second before now
    {18, "30000000014", "E"},  // many applications of one course, few overdue
};
const Application kApplications[] = {
    {1, "2026-12-22", 0},
    {1, "2026-12-22 09:00:00", 1},
    {2, "2026-12-20", 0},
    {3, "2026-12-21", 2},
    {3, "2026-12-30", 0},
    {4, "2026-12-23 10:00:00", 0},
    {4, "2026-12-23 10:01:00", 0},
    {5, "2026-12-23", 0},
    {6, "1899-12-30", 0},
    {7, "2026-12-01", 3},
    {8, nullptr, 0},
    {8, "2026-12-01", -1},
    {10, "2026-12-10", 0},
    {11, "2026-12-11", 1},
    {12, "2026-12-12", 0},
    {13, "2026-12-13", 0},
    {14, "2026-12-14", 0},
    {15, "2026-12-15", 0},
    {16, "2026-12-16", 0},
    {17, "2026-12-23 09:59:59", 1},
    {18, "2026-12-01", 2},
    {18, "2026-12-08", 2},
    {18, "2026-12-15", 0},
    {18, "2026-12-22", 3},
    {18, "2026-12-29", 0},
    {0, "2026-12-01", 0},   // of no course
    {99, "2026-12-01", 0},  // of a course that is not there
};

QString text(const char* v)
{
    return v ? "'" + QString::fromUtf8(v) + "'" : QStringLiteral("NULL");
}

QString seed(const QString& db)
{
    QStringList sql;
    for (const Course& c : kCourses)
        sql << QStringLiteral("INSERT INTO t_hasta_kur (Id,TC_No,Cinsiyet,Tarih) VALUES (%1,%2,%3,'2026-11-01')")
                   .arg(c.id)
                   .arg(text(c.tc), text(c.sex));
    for (const Application& a : kApplications)
        sql << QStringLiteral("INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,TARIH,TC_No,ONAY_DRM) VALUES (%1,1,%2,'x',%3)")
                   .arg(a.course ? QString::number(a.course) : QStringLiteral("NULL"), text(a.date),
                        a.status < 0 ? QStringLiteral("NULL") : QString::number(a.status));
    return test::execSql(db, sql.join(";\n"));
}

// Every row of a statement's result, "count|sex" ordered by sex.
QStringList rows(Connection& c, const QString& sql)
{
    Dataset q(c);
    q.setSql(sql);
    q.open();
    QStringList out;
    for (; !q.eof(); q.next()) {
        const Field sex = q.field(QStringLiteral("cinsiyet"));
        out << QString::number(q.field(QStringLiteral("SAYI")).asInteger()) + '|'
                   + (sex.isNull() ? QStringLiteral("<null>") : sex.asString());
    }
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return a.section('|', 1) < b.section('|', 1); });
    return out;
}

// The engine's plan of a statement, with the program's functions known.
QStringList plan(const QString& db, const QString& engineSql)
{
    sqlite3* h = nullptr;
    QStringList out;
    if (sqlite3_open_v2(db.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return {QStringLiteral("cannot open")};
    }
    registerJetFunctions(h, [] { return QDateTime(QDate(2026, 12, 23), QTime(10, 0)); });
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, ("EXPLAIN QUERY PLAN " + engineSql).toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        out << QString::fromUtf8(sqlite3_errmsg(h));
    while (st && sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
}

}  // namespace

class TstDashboardOverdue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void theProgramsStatementGivesTheJoinsRows_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("expected");
        // At 10:00 the application of 10:00 is not yet past, that of 09:59:59 is.
        QTest::newRow("at ten") << QDateTime(QDate(2026, 12, 23), QTime(10, 0))
                                << QStringList{"1|", "1|<null>", "5|E", "4|K", "1|X"};
        QTest::newRow("a minute past") << QDateTime(QDate(2026, 12, 23), QTime(10, 1, 1))
                                       << QStringList{"1|", "1|<null>", "6|E", "4|K", "1|X"};
        QTest::newRow("midnight") << QDateTime(QDate(2026, 12, 23), QTime(0, 0))
                                  << QStringList{"1|", "1|<null>", "5|E", "2|K", "1|X"};
        QTest::newRow("a month before") << QDateTime(QDate(2026, 11, 23), QTime(12, 0))
                                        << QStringList{"1|K"};
        QTest::newRow("next year") << QDateTime(QDate(2027, 1, 5), QTime(8, 0))
                                   << QStringList{"1|", "1|<null>", "6|E", "5|K", "1|X"};
    }
    void theProgramsStatementGivesTheJoinsRows()
    {
        QFETCH(QDateTime, now);
        QFETCH(QStringList, expected);
        test::TempProgramDir dir;
        QVERIFY2(dir.isValid(), qPrintable(dir.error()));
        QCOMPARE(seed(dir.databasePath()), QString());
        Connection c;
        test::useDatabase(c, dir);
        c.setClock([now] { return now; });
        c.open();

        QCOMPARE(rows(c, kJoin), expected);
        QCOMPARE(rows(c, overdueCountStatement()), expected);

        // And the panel's numbers: the E and K rows alone.
        const DashboardCounts counts = readDashboardCounts(c, now);
        QVERIFY2(counts.errors.isEmpty(), qPrintable(counts.errors.join('\n')));
        QVERIFY(counts.groups[1].ran);
        qint64 men = 0, women = 0;
        for (const QString& r : expected) {
            if (r.endsWith("|E"))
                men = r.section('|', 0, 0).toLongLong();
            else if (r.endsWith("|K"))
                women = r.section('|', 0, 0).toLongLong();
        }
        QCOMPARE(counts.groups[1].male, men);
        QCOMPARE(counts.groups[1].female, women);
    }

    // The applications are read from the index of those not approved alone, also on a file just
    // brought up to date whose planner statistics do not know the index yet.
    void theCountReadsTheIndexOfTheApplicationsNotApproved()
    {
        ZEV_SKIP_ON_SERVER("the file's plan");
        test::TempProgramDir dir;
        const QString db = dir.databasePath();
        QCOMPARE(test::execSql(db, "DROP INDEX ix_t_hasta_kur_uygulama_onaysiz; PRAGMA user_version = 3"), QString());
        QCOMPARE(seed(db), QString());
        Connection c;
        c.setDatabasePath(db);
        c.open();  // brings the file up to date
        const QString engineSql = c.translate(overdueCountStatement(), {false, 0}).sql;
        c.close();
        const QStringList steps = plan(db, engineSql);
        QVERIFY2(steps.contains("SEARCH t_hasta_kur_uygulama USING COVERING INDEX ix_t_hasta_kur_uygulama_onaysiz (TARIH<?)"),
                 qPrintable(steps.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TstDashboardOverdue)
#include "tst_dashboard_overdue.moc"
