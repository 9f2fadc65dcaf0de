// The index of the applications not approved: the delivered file has it, a clinic's file of
// version 3 gets it on opening and through the reference-data update with every row kept, it
// holds exactly the applications not approved, and the file stays writable by a plain SQLite that
// knows none of the program's functions. A server database of version 3 gets it when a
// workstation signs in to write, not when the dashboard's reader does; an older one is refused.

#include "connection.h"
#include "db_error.h"
#include "db_file.h"
#include "plain_sql.h"
#include "schema.h"
#include "temp_program_dir.h"

#include <QProcess>
#include <QTest>

using zev::test::execSql;
using zev::test::readRows;

namespace {

const char kIndex[] = "ix_t_hasta_kur_uygulama_onaysiz";

QString one(const QString& db, const QString& sql)
{
    const QStringList r = readRows(db, sql);
    return r.size() == 1 ? r.first() : QStringLiteral("<%1 rows: %2>").arg(r.size()).arg(r.join(" / "));
}

QStringList allRows(const QString& db)
{
    QStringList out;
    for (const QString& t : readRows(db, "SELECT name FROM sqlite_schema WHERE type='table' AND name NOT LIKE 't_teslim_%' "
                                         "AND name NOT LIKE 'sqlite_%' ORDER BY name"))
        out << t + ": " + readRows(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(t)).join(" / ");
    return out;
}

// Applications of every state, and of none.
const char kApplications[] =
    "INSERT INTO t_hasta_kur (Id,TC_No,Cinsiyet) VALUES (5,'12345678901','K');"
    "INSERT INTO t_hasta_kur_uygulama (ID,HASTA_KUR_ID,KUR_ID,TARIH,TC_No,ONAY_DRM) VALUES "
    "(1,5,1,'2026-12-20',  '12345678901',0),(2,5,1,'2026-12-21',  '12345678901',1),"
    "(3,5,1,'2026-12-22',  '12345678901',2),(4,5,1,'2026-12-23 09:30:00','12345678901',3),"
    "(5,5,1,NULL,          '12345678901',0),(6,5,1,'2026-12-24',  '12345678901',NULL),"
    "(7,5,1,'1899-12-30',  '12345678901',0);";

// A clinic's file of version 3: the index not yet there.
QString makeVersionThreeFile(const QString& db)
{
    return execSql(db, QStringLiteral("DROP INDEX %1; PRAGMA user_version = 3;").arg(kIndex) + kApplications);
}

int makedb(const QStringList& args, QString* out)
{
    QProcess p;
    p.start(QStringLiteral(ZEV_MAKEDB), args);
    if (!p.waitForFinished(120000))
        return -1;
    *out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace

class TstOpenApplicationsIndex : public QObject {
    Q_OBJECT
private slots:
    // Its definition names the table's own columns and standard operators only.
    void theDeliveredFileHasTheIndex()
    {
        ZEV_SKIP_ON_SERVER("the file's own schema");
        zev::test::TempProgramDir dir;
        const QString db = dir.databasePath();
        QCOMPARE(one(db, "PRAGMA user_version"), QString::number(zev::schema::kSchemaVersion));
        QVERIFY(zev::schema::kSchemaVersion >= 4);
        QCOMPARE(one(db, QStringLiteral("SELECT sql FROM sqlite_schema WHERE name='%1'").arg(kIndex)),
                 QStringLiteral("CREATE INDEX \"%1\" ON \"t_hasta_kur_uygulama\" (\"TARIH\", \"HASTA_KUR_ID\", \"ONAY_DRM\") "
                                "WHERE \"ONAY_DRM\" <> 2")
                     .arg(kIndex));
    }

    // Written, changed and deleted by a SQLite that has none of the program's functions (the
    // test's plain connection), the index keeps exactly the applications not approved.
    void itHoldsTheApplicationsNotApproved()
    {
        ZEV_SKIP_ON_SERVER("the file's own schema");
        zev::test::TempProgramDir dir;
        const QString db = dir.databasePath();
        QCOMPARE(execSql(db, kApplications), QString());
        QCOMPARE(execSql(db, "UPDATE t_hasta_kur_uygulama SET ONAY_DRM=2 WHERE ID=1;"
                             "UPDATE t_hasta_kur_uygulama SET ONAY_DRM=0 WHERE ID=3;"
                             "DELETE FROM t_hasta_kur_uygulama WHERE ID=2"),
                 QString());
        const QString byIndex = QStringLiteral("SELECT group_concat(ID) FROM (SELECT ID FROM t_hasta_kur_uygulama INDEXED BY %1 "
                                               "WHERE ONAY_DRM<>2 ORDER BY ID)")
                                    .arg(kIndex);
        QCOMPARE(one(db, byIndex), QString("3,4,5,7"));
        QCOMPARE(one(db, "PRAGMA integrity_check"), QString("ok"));
    }

    void aVersionThreeFileGetsTheIndex_data()
    {
        QTest::addColumn<bool>("byUpdate");
        QTest::newRow("opening") << false;
        QTest::newRow("reference-data update") << true;
    }
    void aVersionThreeFileGetsTheIndex()
    {
        ZEV_SKIP_ON_SERVER("the file's own schema");
        QFETCH(bool, byUpdate);
        zev::test::TempProgramDir dir;
        const QString db = dir.databasePath();
        QCOMPARE(makeVersionThreeFile(db), QString());
        QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE name='%1'").arg(kIndex)), "0");
        QVERIFY(zev::dbfile::inspect(db).ok());
        const QStringList before = allRows(db);

        if (byUpdate) {
            QString out;
            QVERIFY2(makedb({"--update", db, "--from", QStringLiteral(ZEV_REFERENCE_DIR)}, &out) == 0, qPrintable(out));
        } else {
            zev::Connection c;
            c.setDatabasePath(db);
            c.open();
            c.close();
        }

        QCOMPARE(one(db, "PRAGMA user_version"), QString::number(zev::schema::kSchemaVersion));
        QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE name='%1'").arg(kIndex)), "1");
        QCOMPARE(one(db, QStringLiteral("SELECT group_concat(ID) FROM (SELECT ID FROM t_hasta_kur_uygulama INDEXED BY %1 "
                                        "WHERE ONAY_DRM<>2 ORDER BY ID)")
                             .arg(kIndex)),
                 QString("1,2,4,5,7"));
        QCOMPARE(allRows(db), before);
        QCOMPARE(one(db, "PRAGMA integrity_check"), QString("ok"));

        zev::Connection again;
        again.setDatabasePath(db);
        again.open();
        again.close();
        QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE name='%1'").arg(kIndex)), "1");
    }

    // A file opened read-only (the dashboard's reading connection) is left at its version and
    // still counts.
    void aReaderLeavesAVersionThreeFileAsItIs()
    {
        ZEV_SKIP_ON_SERVER("the file's own schema");
        zev::test::TempProgramDir dir;
        const QString db = dir.databasePath();
        QCOMPARE(makeVersionThreeFile(db), QString());
        zev::Connection c;
        c.setDatabasePath(db);
        c.setReadOnly(true);
        c.open();
        c.close();
        QCOMPARE(one(db, "PRAGMA user_version"), "3");
        QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE name='%1'").arg(kIndex)), "0");
    }

    void aServerDatabaseOfVersionThreeGetsTheIndex_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("writing") << false;
        QTest::newRow("reading") << true;
    }
    void aServerDatabaseOfVersionThreeGetsTheIndex()
    {
        QFETCH(bool, readOnly);
        if (!zev::test::onServer())
            QSKIP("a server database: run with ZEV_TEST_ENGINE=postgres");
        zev::test::TempProgramDir dir;
        QVERIFY2(dir.isValid(), qPrintable(dir.error()));
        const QString db = dir.databasePath();
        QCOMPARE(execSql(db, QStringLiteral("DROP INDEX \"%1\"; UPDATE zev_schema_version SET version = 3;").arg(kIndex)
                                 + kApplications),
                 QString());
        const QString count = QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname='%1'").arg(kIndex);
        QCOMPARE(one(db, count), "0");
        const QStringList before = readRows(db, "SELECT * FROM t_hasta_kur_uygulama ORDER BY 1");

        zev::Connection c;
        zev::test::useDatabase(c, dir);
        c.setReadOnly(readOnly);
        c.open();
        c.close();

        QCOMPARE(one(db, "SELECT version FROM zev_schema_version"), readOnly ? QString("3") : QString::number(zev::schema::kSchemaVersion));
        QCOMPARE(one(db, count), readOnly ? "0" : "1");
        if (!readOnly)
            QCOMPARE(one(db, QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname='%1'").arg(kIndex)),
                     QStringLiteral("CREATE INDEX %1 ON public.t_hasta_kur_uygulama USING btree (\"TARIH\", \"HASTA_KUR_ID\", \"ONAY_DRM\") "
                                    "WHERE (\"ONAY_DRM\" <> 2)")
                         .arg(kIndex));
        QCOMPARE(readRows(db, "SELECT * FROM t_hasta_kur_uygulama ORDER BY 1"), before);
    }

    void aServerDatabaseOlderThanItsFirstVersionIsRefused()
    {
        if (!zev::test::onServer())
            QSKIP("a server database: run with ZEV_TEST_ENGINE=postgres");
        zev::test::TempProgramDir dir;
        QVERIFY2(dir.isValid(), qPrintable(dir.error()));
        QCOMPARE(execSql(dir.databasePath(), "UPDATE zev_schema_version SET version = 2"), QString());
        zev::Connection c;
        zev::test::useDatabase(c, dir);
        QVERIFY_THROWS_EXCEPTION(zev::DbError, c.open());
        QVERIFY(!c.isOpen());
        QCOMPARE(one(dir.databasePath(), "SELECT version FROM zev_schema_version"), "2");
    }
};

QTEST_GUILESS_MAIN(TstOpenApplicationsIndex)
#include "tst_open_applications_index.moc"
