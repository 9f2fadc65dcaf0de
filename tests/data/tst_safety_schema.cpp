// The safety tables in the clinic's file: a file made by the schema before them gets them on
// opening (through the connection and through the reference-data update) with its rows as they
// were, the delivered thresholds, caps and limits come with the build, and an update keeps a
// threshold the clinic edited.

#include "connection.h"
#include "db_file.h"
#include "plain_sql.h"
#include "schema.h"
#include "temp_program_dir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using zev::test::execSql;
using zev::test::readRows;

namespace {

const QStringList kNewTables{"t_onay_esik", "t_doz_tavan", "t_omur_doz", "t_kur_dogrulama", "t_kur_istisna"};

QString one(const QString& db, const QString& sql)
{
    const QStringList r = readRows(db, sql);
    return r.size() == 1 ? r.first() : QStringLiteral("<%1 rows: %2>").arg(r.size()).arg(r.join(" / "));
}

// Every row of every table the file had before, for a before/after comparison.
QStringList allRows(const QString& db)
{
    QStringList out;
    for (const QString& t : readRows(db, "SELECT name FROM sqlite_schema WHERE type='table' ORDER BY name")) {
        if (kNewTables.contains(t))
            continue;
        out << t + ": " + readRows(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(t)).join(" / ");
    }
    return out;
}

// A clinic's file as the schema of version 1 made it, with a patient, a course and a log row.
QString makeVersionOneFile(const QString& db)
{
    QString sql;
    for (const QString& t : kNewTables)
        sql += QStringLiteral("DROP TABLE %1;").arg(t);
    sql += QString::fromUtf8(
        "DELETE FROM t_teslim_satir WHERE TABLO IN ('t_onay_esik','t_doz_tavan','t_omur_doz');"
        "PRAGMA user_version = 1;"
        "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('12345678901','Ayşe','O''Brien');"
        "INSERT INTO t_hasta_kur (Id,TC_No,Boy,Kilo,Vya) VALUES (5,'12345678901',160,60,1.62);"
        "INSERT INTO t_hasta_lab (TC_NO,TARIH,NOTROFIL) VALUES ('12345678901','2026-12-20',1.2);"
        "INSERT INTO T_LOG VALUES (3,'Ayşe.Yılmaz','','','2026-12-20 08:00:00','Giriş Yapıldı');");
    return execSql(db, sql);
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

// A copy of the delivered reference files, for a newer set.
bool copyReferenceSet(const QString& to)
{
    bool ok = true;
    QDirIterator it(QStringLiteral(ZEV_REFERENCE_DIR), QDir::Files);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().endsWith(".tsv") || it.fileName() == "VERSION")
            ok = QFile::copy(it.filePath(), QDir(to).filePath(it.fileName())) && ok;
    }
    return ok;
}

bool rewrite(const QString& path, const QString& from, const QString& to)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(f.readAll());
    f.close();
    if (!text.contains(from))
        return false;
    text.replace(from, to);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(text.toUtf8());
    return true;
}

}  // namespace

class TstSafetySchema : public QObject {
    Q_OBJECT
private slots:
    void deliveredRowsComeWithTheBuild()
    {
        zev::test::TempProgramDir dir;
        const QString db = dir.databasePath();
        QCOMPARE(one(db, "PRAGMA user_version"), QString::number(zev::schema::kSchemaVersion));
        QCOMPARE(readRows(db, "SELECT OLCUM||'|'||ALT_SINIR FROM t_onay_esik WHERE ILAC_ADI='' ORDER BY ID"),
                 (QStringList{"NOTROFIL|1.5", "PLT|100.0", "HB|8.0"}));
        QCOMPARE(one(db, "SELECT ALT_SINIR FROM t_onay_esik WHERE ILAC_ADI='SİSPLATİN' AND OLCUM='KLIRENS'"), "60.0");
        QCOMPARE(one(db, "SELECT TAVAN_DOZ||' '||BIRIM FROM t_doz_tavan WHERE ILAC_ADI='VİNKRİSTİN'"), "2.0 mg");
        QCOMPARE(one(db, "SELECT GRUP||' '||KATSAYI||' '||SINIR FROM t_omur_doz WHERE ILAC_ADI='EPİRUBİSİN'"), "ANTRASİKLİN 0.67 450.0");
        // Every drug named is a drug of the catalogue, spelled as it is.
        QCOMPARE(readRows(db, "SELECT ILAC_ADI FROM (SELECT ILAC_ADI FROM t_onay_esik UNION SELECT ILAC_ADI FROM t_doz_tavan "
                              "UNION SELECT ILAC_ADI FROM t_omur_doz) WHERE ILAC_ADI<>'' AND ILAC_ADI NOT IN "
                              "(SELECT ILAC FROM t_kur_detay)"),
                 QStringList());
        // Every delivered row has its source.
        QCOMPARE(one(db, "SELECT COUNT(*) FROM (SELECT KAYNAK FROM t_onay_esik UNION ALL SELECT KAYNAK FROM t_doz_tavan "
                         "UNION ALL SELECT KAYNAK FROM t_omur_doz) WHERE KAYNAK IS NULL OR length(KAYNAK)<10"),
                 "0");
        QCOMPARE(one(db, "SELECT COUNT(*) FROM t_kur_dogrulama"), "0");
    }

    void openingAnOlderFileAddsTheTablesAndKeepsItsRows()
    {
        zev::test::TempProgramDir dir;
        const QString db = dir.databasePath();
        QCOMPARE(makeVersionOneFile(db), QString());
        const QStringList before = allRows(db);
        QCOMPARE(one(db, "SELECT COUNT(*) FROM sqlite_schema WHERE name='t_onay_esik'"), "0");
        // The start-up check takes it for this program's file.
        QVERIFY(zev::dbfile::inspect(db).ok());

        zev::Connection c;
        c.setDatabasePath(db);
        c.open();
        c.close();

        QCOMPARE(one(db, "PRAGMA user_version"), QString::number(zev::schema::kSchemaVersion));
        for (const QString& t : kNewTables)
            QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)), "0");
        QCOMPARE(one(db, "SELECT COUNT(*) FROM sqlite_schema WHERE name='ix_t_kur_dogrulama_HASTA_KUR_ID'"), "1");
        QCOMPARE(allRows(db), before);
        QVERIFY(zev::dbfile::inspect(db).ok());
        // Opening again changes nothing more.
        c.open();
        c.close();
        QCOMPARE(allRows(db), before);
    }

    void aNewerOrUnknownVersionIsStillRefused_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("0") << 0;
        QTest::newRow("newer") << zev::schema::kSchemaVersion + 1;
    }
    void aNewerOrUnknownVersionIsStillRefused()
    {
        QFETCH(int, version);
        zev::test::TempProgramDir dir;
        const QString db = dir.databasePath();
        QCOMPARE(execSql(db, QStringLiteral("PRAGMA user_version = %1").arg(version)), QString());
        QCOMPARE(zev::dbfile::inspect(db).problem, zev::dbfile::Problem::Foreign);
        zev::Connection c;
        c.setDatabasePath(db);
        QVERIFY_THROWS_EXCEPTION(std::exception, c.open());
        QCOMPARE(one(db, "PRAGMA user_version"), QString::number(version));
    }

    // The update brings a newer delivered set; the threshold the clinic edited stays as edited,
    // the clinic's own threshold stays, the others follow the new set.
    void updateKeepsTheClinicsThreshold()
    {
        zev::test::TempProgramDir dir;
        const QString db = dir.databasePath();
        QCOMPARE(execSql(db, "UPDATE t_onay_esik SET ALT_SINIR=2 WHERE ID=1;"
                             "INSERT INTO t_onay_esik (ID,ILAC_ADI,OLCUM,ACIKLAMA,ALT_SINIR,BIRIM,KAYNAK,STATUS) "
                             "VALUES (500,'GEMSİTABİN','PLT','Trombosit',120,'×10⁹/L','Kliniğin kararı',1)"),
                 QString());
        QTemporaryDir refs;
        QVERIFY(copyReferenceSet(refs.path()));
        QVERIFY(rewrite(refs.filePath("VERSION"), QStringLiteral("2026"), QStringLiteral("2099")));
        // The new set changes the neutrophil and platelet rows.
        QVERIFY(rewrite(refs.filePath("t_onay_esik.tsv"), QStringLiteral("1\t\tNOTROFIL\tNötrofil\t1.5"),
                        QStringLiteral("1\t\tNOTROFIL\tNötrofil\t1.6")));
        QVERIFY(rewrite(refs.filePath("t_onay_esik.tsv"), QStringLiteral("2\t\tPLT\tTrombosit\t100"),
                        QStringLiteral("2\t\tPLT\tTrombosit\t75")));

        const Run r = makedb({"--update", db, "--from", refs.path()});
        QVERIFY2(r.code == 0, qPrintable(r.out));
        QCOMPARE(one(db, "SELECT ALT_SINIR FROM t_onay_esik WHERE ID=1"), "2.0");
        QVERIFY2(r.out.contains("t_onay_esik 1: ALT_SINIR kept as the clinic edited it"), qPrintable(r.out));
        QCOMPARE(one(db, "SELECT ALT_SINIR FROM t_onay_esik WHERE ID=2"), "75.0");
        QCOMPARE(one(db, "SELECT ILAC_ADI||' '||ALT_SINIR FROM t_onay_esik WHERE ID=500"), "GEMSİTABİN 120.0");
    }

    // A file of the older schema goes through the update too: it gets the tables and the
    // delivered rows, its own rows untouched; a dry run leaves it as it was.
    void updateOfAnOlderFile()
    {
        zev::test::TempProgramDir dir;
        const QString db = dir.databasePath();
        QCOMPARE(makeVersionOneFile(db), QString());
        const QStringList clinic = readRows(db, "SELECT * FROM t_hasta_kur") + readRows(db, "SELECT * FROM T_LOG")
                                   + readRows(db, "SELECT * FROM t_hasta_lab");
        Run r = makedb({"--update", db, "--from", QStringLiteral(ZEV_REFERENCE_DIR), "--dry-run"});
        QVERIFY2(r.code == 0, qPrintable(r.out));
        QCOMPARE(one(db, "PRAGMA user_version"), "1");
        QCOMPARE(one(db, "SELECT COUNT(*) FROM sqlite_schema WHERE name='t_onay_esik'"), "0");

        r = makedb({"--update", db, "--from", QStringLiteral(ZEV_REFERENCE_DIR)});
        QVERIFY2(r.code == 0, qPrintable(r.out));
        QCOMPARE(one(db, "PRAGMA user_version"), QString::number(zev::schema::kSchemaVersion));
        QCOMPARE(one(db, "SELECT COUNT(*) FROM t_onay_esik"), one(zev::test::builtDatabasePath(), "SELECT COUNT(*) FROM t_onay_esik"));
        QCOMPARE(one(db, "SELECT TAVAN_DOZ FROM t_doz_tavan WHERE ILAC_ADI='VİNKRİSTİN'"), "2.0");
        QCOMPARE(readRows(db, "SELECT * FROM t_hasta_kur") + readRows(db, "SELECT * FROM T_LOG") + readRows(db, "SELECT * FROM t_hasta_lab"),
                 clinic);
    }
};

QTEST_GUILESS_MAIN(TstSafetySchema)
#include "tst_safety_schema.moc"
