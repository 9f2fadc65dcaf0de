// The database file before the program writes to it: which files are refused and why, and the
// backups in "Yedek" (consistent while another workstation writes, one a day, the last 30 kept).

#include "db_backup.h"
#include "db_file.h"
#include "plain_sql.h"
#include "temp_program_dir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

using zev::dbfile::Problem;
using zev::test::readRows;

Q_DECLARE_METATYPE(zev::dbfile::Problem)

namespace {

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int pageSize(const QByteArray& db)
{
    const int v = (quint8(db[16]) << 8) | quint8(db[17]);
    return v == 1 ? 65536 : v;
}

// The root page of a table, read from the file's own catalogue.
int rootPage(const QString& path, const QString& table)
{
    const QStringList r = readRows(path, QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name='%1'").arg(table));
    return r.value(0).toInt();
}

}  // namespace

class TstDbFile : public QObject {
    Q_OBJECT

private slots:
    void inspectFiles_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<QString>("text");

        QTest::newRow("sound copy") << "" << Problem::None << "";
        QTest::newRow("missing") << "remove" << Problem::Missing << "Dosya bulunamadı";
        QTest::newRow("a folder") << "folder" << Problem::Missing << "Dosya bulunamadı";
        QTest::newRow("empty") << "empty" << Problem::Damaged << "Dosya bozuk";
        QTest::newRow("cut inside the header") << "header" << Problem::Damaged << "Dosya bozuk";
        QTest::newRow("cut in half") << "half" << Problem::Damaged << "Dosya bozuk";
        QTest::newRow("patients' table page overwritten") << "page" << Problem::Damaged << "Dosya bozuk";
        QTest::newRow("text file") << "text" << Problem::Foreign << "Dosya bu programın veritabanı değil";
        QTest::newRow("another program's database") << "foreign" << Problem::Foreign << "Dosya bu programın veritabanı değil";
        QTest::newRow("other schema version") << "version" << Problem::Foreign << "Dosya bu programın veritabanı değil";
    }
    void inspectFiles()
    {
        QFETCH(QString, damage);
        QFETCH(Problem, problem);
        QFETCH(QString, text);

        zev::test::TempProgramDir dir;
        QVERIFY(dir.isValid());
        const QString db = dir.databasePath();
        // Enough patients that their table spans pages of its own.
        QStringList values;
        for (int i = 0; i < 400; ++i)
            values << QStringLiteral("('%1','Ad%1','Soyad%1')").arg(10000000000LL + i);
        QCOMPARE(zev::test::execSql(db, "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES " + values.join(',')), QString());
        const QByteArray sound = readFile(db);
        if (damage == "remove") {
            QVERIFY(QFile::remove(db));
        } else if (damage == "folder") {
            QVERIFY(QFile::remove(db));
            QVERIFY(QDir(dir.path()).mkdir("zev_vt.mde"));
        } else if (damage == "empty") {
            QVERIFY(writeFile(db, {}));
        } else if (damage == "header") {
            QVERIFY(writeFile(db, sound.left(60)));
        } else if (damage == "half") {
            QVERIFY(writeFile(db, sound.left(sound.size() / 2)));
        } else if (damage == "page") {
            const int root = rootPage(db, "t_hasta_tanim");
            QVERIFY(root > 1);
            QByteArray broken = sound;
            const int size = pageSize(sound);
            for (int i = 0; i < size; ++i)
                broken[qsizetype(root - 1) * size + i] = char(0x5a + (i % 7));
            QVERIFY(writeFile(db, broken));
        } else if (damage == "text") {
            QVERIFY(writeFile(db, QByteArray("TC_No;Ad;Soyad\n1;Ali;Veli\n").repeated(200)));
        } else if (damage == "foreign") {
            QVERIFY(QFile::remove(db));
            sqlite3* other = nullptr;
            QCOMPARE(sqlite3_open(db.toUtf8().constData(), &other), SQLITE_OK);
            QCOMPARE(sqlite3_exec(other, "CREATE TABLE t_hasta_tanim (x INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(other);
        } else if (damage == "version") {
            QCOMPARE(zev::test::execSql(db, "PRAGMA user_version = 99"), QString());
        }
        const QByteArray before = fileHash(db);

        const zev::dbfile::Inspection found = zev::dbfile::inspect(db);
        QVERIFY2(found.problem == problem, qPrintable(QStringLiteral("%1: %2").arg(int(found.problem)).arg(found.detail)));
        QCOMPARE(zev::dbfile::problemText(found.problem), text);
        // Looking at a file never changes it.
        QCOMPARE(fileHash(db), before);
    }

    // A power cut in the middle of a write leaves the file and its journal: the check lets the
    // engine roll the write back and finds the file sound, with the rows from before the write.
    void writeCutOffByAPowerCutIsRolledBack()
    {
        zev::test::TempProgramDir dir;
        const QString db = dir.databasePath();
        QCOMPARE(zev::test::execSql(db, "INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('1','Kayıtlı')"), QString());
        sqlite3* writer = nullptr;
        QCOMPARE(sqlite3_open(db.toUtf8().constData(), &writer), SQLITE_OK);
        // A small page cache makes the engine write into the file before the commit.
        QCOMPARE(sqlite3_exec(writer, "PRAGMA cache_size=2; BEGIN; UPDATE t_ilac SET DIKKAT=DIKKAT||DIKKAT||DIKKAT; "
                                      "DELETE FROM t_hasta_tanim",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        // What is on disk at the moment of the cut.
        QTemporaryDir after;
        const QString copy = after.filePath("zev_vt.mde");
        QVERIFY(QFile::copy(db, copy));
        QVERIFY(QFile::copy(db + "-journal", copy + "-journal"));
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
        QVERIFY(QFileInfo(copy + "-journal").size() > 0);
        QVERIFY(readFile(copy) != readFile(db));

        const zev::dbfile::Inspection found = zev::dbfile::inspect(copy);
        QVERIFY2(found.ok(), qPrintable(found.detail));
        QCOMPARE(readRows(copy, "SELECT TC_No, Ad FROM t_hasta_tanim"), QStringList{"1|Kayıtlı"});
    }

    // Every test's database is a copy of the delivered one, not the clinic's file of the program
    // folder, and the delivered one holds no clinic data.
    void testsStartFromTheDeliveredDatabase()
    {
        QCOMPARE(QFileInfo(zev::test::builtDatabasePath()).fileName(), QStringLiteral("zev_vt_teslim.mde"));
        zev::test::TempProgramDir dir;
        QVERIFY(dir.isValid());
        for (const char* table : {"t_hasta_tanim", "t_hasta_kur", "t_doktor_tanim", "t_hastane_tanim", "T_LOG"})
            QCOMPARE(readRows(dir.databasePath(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(table))),
                     QStringList{"0"});
        QCOMPARE(readRows(dir.databasePath(), "SELECT SURUM FROM t_teslim_surum").size(), 1);
    }

    void backupIsTheCommittedStateWhileAnotherWorkstationWrites()
    {
        zev::test::TempProgramDir dir;
        const QString db = dir.databasePath();
        QCOMPARE(zev::test::execSql(db, "INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('1','Kayıtlı')"), QString());

        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(db.toUtf8().constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('2','Yazılıyor')",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        const QString target = dir.filePath("kopya.mde");
        QCOMPARE(zev::dbfile::onlineBackup(db, target), QString());
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);

        QCOMPARE(readRows(target, "SELECT TC_No, Ad FROM t_hasta_tanim"), QStringList{"1|Kayıtlı"});
        QVERIFY(zev::dbfile::inspect(target).ok());
        // The original went on: both rows.
        QCOMPARE(readRows(db, "SELECT COUNT(*) FROM t_hasta_tanim"), QStringList{"2"});
        // An existing file is never replaced, and no partial file is left behind.
        const QByteArray kept = fileHash(target);
        QVERIFY(!zev::dbfile::onlineBackup(db, target).isEmpty());
        QCOMPARE(fileHash(target), kept);
        QCOMPARE(QDir(dir.path()).entryList({"*.part"}, QDir::Files), QStringList());
    }

    void oneBackupADayAndTheLastThirtyKept()
    {
        zev::test::TempProgramDir dir;
        const QString db = dir.databasePath();
        const QDir yedek(dir.filePath("Yedek"));
        const QDate first(2026, 11, 1);
        // A backup asked for on the first day stays, whatever the days after it bring.
        const zev::backup::Result onDemand = zev::backup::now(db, QDateTime(first, QTime(15, 30, 5)));
        QVERIFY2(onDemand.ok(), qPrintable(onDemand.error));
        QCOMPARE(onDemand.file, yedek.filePath("zev_vt_2026-11-01_153005.mde"));

        for (int day = 0; day < 35; ++day) {
            QCOMPARE(zev::test::execSql(db, QStringLiteral("INSERT INTO t_hasta_tanim (TC_No) VALUES ('%1')").arg(day + 1)), QString());
            const zev::backup::Result r = zev::backup::daily(db, first.addDays(day));
            QVERIFY2(r.ok() && r.made, qPrintable(r.error));
            // A second start on the same day keeps the day's first backup.
            const zev::backup::Result again = zev::backup::daily(db, first.addDays(day));
            QVERIFY(again.ok() && !again.made);
            QCOMPARE(again.file, r.file);
        }
        QStringList days = yedek.entryList({"zev_vt_[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9].mde"}, QDir::Files, QDir::Name);
        QCOMPARE(days.size(), 30);
        QCOMPARE(days.first(), QStringLiteral("zev_vt_2026-11-06.mde"));
        QCOMPARE(days.last(), QStringLiteral("zev_vt_2026-12-05.mde"));
        QVERIFY(QFile::exists(onDemand.file));
        // Each day's backup holds that day's rows: the copy of 05.12 has 35 patients.
        QCOMPARE(readRows(yedek.filePath(days.last()), "SELECT COUNT(*) FROM t_hasta_tanim"), QStringList{"35"});
        QCOMPARE(zev::backup::newest(db), yedek.filePath(days.last()));
        // Made later on the newest day, an on-demand backup is the newest.
        const zev::backup::Result later = zev::backup::now(db, QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
        QVERIFY(later.ok());
        QCOMPARE(zev::backup::newest(db), later.file);
        // Two in the same second get different names.
        const zev::backup::Result twice = zev::backup::now(db, QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
        QVERIFY(twice.ok());
        QVERIFY(twice.file != later.file);
        QCOMPARE(zev::backup::newest(db), twice.file);
    }

    void backupFailureIsReported()
    {
        zev::test::TempProgramDir dir;
        const QString db = dir.databasePath();
        // "Yedek" taken by a file: no folder can be made there.
        QVERIFY(writeFile(dir.filePath("Yedek"), "x"));
        const zev::backup::Result r = zev::backup::daily(db, QDate(2026, 12, 25));
        QVERIFY(!r.ok());
        QVERIFY(!r.made);
        QCOMPARE(zev::backup::newest(db), QString());
    }
};

QTEST_GUILESS_MAIN(TstDbFile)
#include "tst_db_file.moc"
