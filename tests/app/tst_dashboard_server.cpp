// The dashboard's reading thread on a database server (the throwaway test server of
// scripts/pg-test-server; skipped when none is set): it signs in with the program's own address
// and password and counts what the program's connection counts at the same moment; a password
// that is refused arrives as a box text that does not show it.

#include "pg_test_env.h"
#include "connection.h"
#include "dashboard_counts.h"
#include "dashboard_loader.h"
#include "postgres_engine.h"
#include "schema_postgres.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace zev;

namespace {

QString withDatabase(const QString& url, const QString& database)
{
    const qsizetype authority = url.indexOf(QLatin1String("://"));
    const qsizetype slash = url.indexOf(u'/', authority + 3);
    const qsizetype query = url.indexOf(u'?', authority + 3);
    const qsizetype end = query < 0 ? url.size() : query;
    if (slash < 0 || slash > end)
        return url.left(end) + u'/' + database + url.mid(end);
    return url.left(slash + 1) + database + url.mid(end);
}

QStringList numbers(const DashboardCounts& c)
{
    QStringList out;
    for (const DashboardCounts::Group& g : c.groups)
        out << QString::number(g.male) << QString::number(g.female) << QString::number(g.total());
    return out;
}

const QDateTime kNow(QDate(2026, 12, 23), QTime(10, 0));

}  // namespace

class TstDashboardServer : public QObject {
    Q_OBJECT

    QString m_serverUrl;
    QString m_password;
    QString m_database;
    QString m_url;
    std::unique_ptr<engine::PostgresEngine> m_admin;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_serverUrl = qEnvironmentVariable("ZEV_TEST_PG_URL");
        m_password = qEnvironmentVariable("ZEV_TEST_PG_PASSWORD");
    }

    void init()
    {
        if (m_serverUrl.isEmpty())
            ZEV_PG_SKIP("No test server: start one with scripts/pg-test-server (ZEV_TEST_PG_URL is unset)");
        m_database = QStringLiteral("zevdash_%1_%2")
                         .arg(QCoreApplication::applicationPid())
                         .arg(QRandomGenerator::global()->generate64(), 0, 16);
        m_admin = std::make_unique<engine::PostgresEngine>();
        m_admin->open(m_serverUrl, m_password, false);
        m_admin->execute(QStringLiteral("CREATE DATABASE %1").arg(m_database));
        m_url = withDatabase(m_serverUrl, m_database);
        engine::PostgresEngine e;
        e.open(m_url, m_password, false);
        e.execute(e.beginStatement());
        for (const QString& statement : schema::postgresCreateStatements())
            e.execute(statement);
        e.execute(QStringLiteral("COMMIT"));
    }

    void cleanup()
    {
        if (m_admin && m_admin->isOpen() && !m_database.isEmpty())
            m_admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
        m_admin.reset();
        m_database.clear();
    }

    void threadedCountsOnTheServerEqualTheProgramConnections()
    {
        Connection c;
        c.setDatabasePath(m_url);
        c.setPassword(m_password);
        c.setClock([] { return kNow; });
        c.open();
        const QStringList rows{
            R"(INSERT INTO "t_hasta_tanim" ("TC_No","Ad","Soyad","Cinsiyet") VALUES ('1','A','B','E'),('2','A','B','K'),('3','A','B','K'),('4','A','B',NULL))",
            R"(INSERT INTO "t_hasta_kur" ("Id","TC_No","Cinsiyet","Tarih") VALUES (1,'1','E','2026-12-01'),(2,'2','K','2026-12-01'),(3,'3','K','2026-12-01'),(4,'4',NULL,'2026-12-01'))",
            // 1: overdue and this week; 2: today later, so this week and today; 3: approved; 4: no sex.
            R"(INSERT INTO "t_hasta_kur_uygulama" ("HASTA_KUR_ID","KUR_ID","TARIH","TC_No","ONAY_DRM") VALUES )"
            R"((1,1,'2026-12-21 09:00:00','1',0),(1,1,'2026-12-10 09:00:00','1',3),(2,1,'2026-12-23 15:30:00','2',1),)"
            R"((3,1,'2026-12-20 09:00:00','3',2),(4,1,'2026-12-01 09:00:00','4',0))"};
        for (const QString& sql : rows)
            c.executeEngineSql(sql);

        const DashboardCounts direct = readDashboardCounts(c, kNow);
        QVERIFY2(direct.errors.isEmpty(), qPrintable(direct.errors.join('\n')));
        QVERIFY(direct.complete());
        QCOMPARE(numbers(direct), (QStringList{"1", "2", "3", "1", "0", "1", "1", "1", "2", "0", "1", "1"}));

        DashboardLoader loader;
        QSignalSpy ready(&loader, &DashboardLoader::ready);
        loader.request(c.databasePath(), c.password(), kNow);
        QVERIFY(ready.wait(20000));
        const auto threaded = ready.first().first().value<DashboardCounts>();
        QVERIFY2(threaded.errors.isEmpty(), qPrintable(threaded.errors.join('\n')));
        QCOMPARE(numbers(threaded), numbers(direct));
        QCOMPARE(threaded.nextDue, direct.nextDue);
        QCOMPARE(threaded.nextDue, QDateTime(QDate(2026, 12, 23), QTime(15, 30)));
    }

    void aRefusedPasswordArrivesAsABoxWithoutIt()
    {
        const QString wrong = QStringLiteral("yanlis-%1").arg(QRandomGenerator::global()->generate(), 0, 16);
        DashboardLoader loader;
        QSignalSpy ready(&loader, &DashboardLoader::ready);
        loader.request(m_url, wrong, kNow);
        QVERIFY(ready.wait(20000));
        const auto counts = ready.first().first().value<DashboardCounts>();
        QVERIFY(!counts.complete());
        QCOMPARE(counts.errors.size(), 1);
        QVERIFY(!counts.errors.first().contains(wrong));
        QVERIFY(!counts.errors.first().contains(m_password));
    }
};

QTEST_MAIN(TstDashboardServer)
#include "tst_dashboard_server.moc"
