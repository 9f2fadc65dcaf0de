// The course overrides table in a clinic's file: a file of schema version 2 gets t_kur_istisna on
// opening and through the reference-data update, with every row it had kept as it was, and the
// table's key is numbered by the engine.

#include "connection.h"
#include "db_file.h"
#include "plain_sql.h"
#include "schema.h"
#include "temp_program_dir.h"

#include <QProcess>
#include <QTest>

using zev::test::execSql;
using zev::test::readRows;

namespace {

QString one(const QString& db, const QString& sql)
{
    const QStringList r = readRows(db, sql);
    return r.size() == 1 ? r.first() : QStringLiteral("<%1 rows: %2>").arg(r.size()).arg(r.join(" / "));
}

// Every row of every table but the new one and the builder's record of its last delivery.
QStringList allRows(const QString& db)
{
    QStringList out;
    for (const QString& t : readRows(db, "SELECT name FROM sqlite_schema WHERE type='table' AND name<>'t_kur_istisna' "
                                         "AND name NOT LIKE 't_teslim_%' ORDER BY name"))
        out << t + ": " + readRows(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(t)).join(" / ");
    return out;
}

// A clinic's file of version 2: the safety tables with a verification, a course and its log rows,
// but no overrides table yet.
QString makeVersionTwoFile(const QString& db)
{
    return execSql(db, QString::fromUtf8(
        "DROP TABLE t_kur_istisna;"
        "PRAGMA user_version = 2;"
        "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('12345678901','Ayşe','O''Brien');"
        "INSERT INTO t_hasta_kur (Id,TC_No,Boy,Kilo,Vya) VALUES (5,'12345678901',160,60,1.62);"
        "INSERT INTO t_kur_dogrulama (HASTA_KUR_ID,DOKTOR_ID,DOKTOR_ADI,TARIH,PARMAK_IZI,GECERLI) "
        "VALUES (5,8,'Can Demir','2026-12-20 09:30:00','abc',1);"
        "INSERT INTO T_LOG VALUES (3,'Ayşe.Yılmaz','Kür 5: Nötrofil 0,9','Hematoloji onayı','2026-12-20 08:00:00',"
        "'Laboratuvar Eşiği Aşıldı');"));
}

struct Run {
    int code = -1;
    QString out;
};

Run makedb(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(ZEV_MAKEDB), args);
    Run r;
    if (!p.waitForFinished(120000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    return r;
}

}  // namespace

class TstOverrideSchema : public QObject {
    Q_OBJECT
private slots:
    void theDeliveredFileHasTheTable()
    {
        zev::test::TempProgramDir dir;
        const QString db = dir.databasePath();
        QVERIFY(zev::schema::kSchemaVersion >= 3);
        QCOMPARE(one(db, "PRAGMA user_version"), QString::number(zev::schema::kSchemaVersion));
        QCOMPARE(readRows(db, "SELECT name FROM pragma_table_info('t_kur_istisna') ORDER BY cid"),
                 (QStringList{"Id", "HASTA_KUR_ID", "TARIH", "KULLANICI", "OLAY", "DEGERLER", "SEBEP"}));
        QCOMPARE(one(db, "SELECT COUNT(*) FROM t_kur_istisna"), "0");
    }

    // Opened by the program, or updated by the builder: the table comes, empty, with its index;
    // nothing else changes, and a second opening changes nothing more.
    void aVersionTwoFileGetsTheTable_data()
    {
        QTest::addColumn<bool>("byUpdate");
        QTest::newRow("opening") << false;
        QTest::newRow("reference-data update") << true;
    }
    void aVersionTwoFileGetsTheTable()
    {
        QFETCH(bool, byUpdate);
        zev::test::TempProgramDir dir;
        const QString db = dir.databasePath();
        QCOMPARE(makeVersionTwoFile(db), QString());
        QCOMPARE(one(db, "SELECT COUNT(*) FROM sqlite_schema WHERE name='t_kur_istisna'"), "0");
        QVERIFY(zev::dbfile::inspect(db).ok());
        const QStringList before = allRows(db);

        if (byUpdate) {
            const Run r = makedb({"--update", db, "--from", QStringLiteral(ZEV_REFERENCE_DIR)});
            QVERIFY2(r.code == 0, qPrintable(r.out));
        } else {
            zev::Connection c;
            c.setDatabasePath(db);
            c.open();
            c.close();
        }

        QCOMPARE(one(db, "PRAGMA user_version"), QString::number(zev::schema::kSchemaVersion));
        QCOMPARE(one(db, "SELECT COUNT(*) FROM t_kur_istisna"), "0");
        QCOMPARE(one(db, "SELECT COUNT(*) FROM sqlite_schema WHERE name='ix_t_kur_istisna_HASTA_KUR_ID'"), "1");
        QCOMPARE(allRows(db), before);
        QVERIFY(zev::dbfile::inspect(db).ok());

        zev::Connection again;
        again.setDatabasePath(db);
        again.open();
        again.close();
        QCOMPARE(allRows(db), before);
    }

    // The key is the engine's: rows written without it are numbered one after the other.
    void theKeyIsNumberedByTheEngine()
    {
        zev::test::TempProgramDir dir;
        const QString db = dir.databasePath();
        QCOMPARE(makeVersionTwoFile(db), QString());
        zev::Connection c;
        c.setDatabasePath(db);
        c.open();
        c.close();
        QCOMPARE(execSql(db, "INSERT INTO t_kur_istisna (HASTA_KUR_ID,OLAY) VALUES (5,'a');"
                             "INSERT INTO t_kur_istisna (HASTA_KUR_ID,OLAY) VALUES (5,'b');"),
                 QString());
        QCOMPARE(readRows(db, "SELECT Id||' '||OLAY FROM t_kur_istisna ORDER BY Id"), (QStringList{"1 a", "2 b"}));
        // A text longer than its column is refused by the engine.
        QVERIFY(!execSql(db, QStringLiteral("INSERT INTO t_kur_istisna (HASTA_KUR_ID,OLAY) VALUES (5,'%1')").arg(QString(51, 'x')))
                     .isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstOverrideSchema)
#include "tst_override_schema.moc"
