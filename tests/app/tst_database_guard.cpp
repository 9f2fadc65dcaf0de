// The clinic's file at start and on demand: the day's backup before the login opens it, a
// damaged file refused with the newest backup named and nothing written into it, a failed backup
// shown without stopping the program, and "Veritabanı Yedeği Al".

#include "db_backup.h"
#include "shell_fixture.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;

namespace {

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

}  // namespace

class TstDatabaseGuard : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void startMakesTheDaysBackupOnce()
    {
        ZEV_SKIP_ON_SERVER("the day's backup copy of the file");
        Shell s;
        QCOMPARE(s.exec("INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('10000000001','Ali')"), QString());
        TF_Main& w = s.start();
        QVERIFY(!w.exitRequested());
        const QString day1 = s.dir.filePath("Yedek/zev_vt_2026-12-23.mde");
        QVERIFY(QFileInfo::exists(day1));
        QCOMPARE(readRows(day1, "SELECT TC_No, Ad FROM t_hasta_tanim"), QStringList{"10000000001|Ali"});
        const QByteArray first = fileHash(day1);

        // A second start the same day keeps the morning's backup as it was.
        QCOMPARE(s.exec("INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('10000000002','Ayşe')"), QString());
        s.startWith(typeAndLogin(kUserPassword));
        QVERIFY(!s.window->exitRequested());
        QCOMPARE(fileHash(day1), first);
        QCOMPARE(QDir(s.dir.filePath("Yedek")).entryList(QDir::Files).size(), 1);

        // The next day brings the next one, with both patients.
        s.clock.set(kWednesday.addDays(1));
        s.startWith(typeAndLogin(kUserPassword));
        const QString day2 = s.dir.filePath("Yedek/zev_vt_2026-12-24.mde");
        QCOMPARE(readRows(day2, "SELECT COUNT(*) FROM t_hasta_tanim"), QStringList{"2"});
        QCOMPARE(s.dialogs.count(Kind::Inform), 0);
    }

    void damagedFileIsRefusedAndNotWritten_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("earlierBackup");
        QTest::newRow("cut off, with a backup") << "cut" << true;
        QTest::newRow("page overwritten, with a backup") << "page" << true;
        QTest::newRow("cut off, no backup") << "cut" << false;
    }
    void damagedFileIsRefusedAndNotWritten()
    {
        QFETCH(QString, damage);
        QFETCH(bool, earlierBackup);
        ZEV_SKIP_ON_SERVER("the file damaged");

        Shell s;
        s.seedDefaultUser();
        const QString db = s.dir.databasePath();
        QString backup;
        if (earlierBackup) {
            backup = backup::daily(db, QDate(2026, 12, 22)).file;
            QVERIFY(QFileInfo::exists(backup));
        }
        QFile f(db);
        QVERIFY(f.open(QIODevice::ReadWrite));
        if (damage == "cut") {
            QVERIFY(f.resize(f.size() - 4096 * 3));
        } else {
            // The doctors' table: the page the login reads first.
            const QStringList root = readRows(db, "SELECT rootpage FROM sqlite_schema WHERE name='t_doktor_tanim'");
            QVERIFY(f.seek((root.value(0).toLongLong() - 1) * 4096));
            f.write(QByteArray(4096, '\x5a'));
        }
        f.close();
        const QByteArray before = fileHash(db);

        s.startWith(typeAndLogin(kUserPassword));
        QVERIFY(s.window->exitRequested() || !s.connection.isOpen());
        const QString expected = QStringLiteral("Bağlantı Başarız Tekrar Deneyiniz\nDosya bozuk: ") + native(db)
                                 + (earlierBackup ? QStringLiteral("\nEn son yedek: ") + native(backup)
                                                  : QStringLiteral("\nYedek bulunamadı."));
        QCOMPARE(s.dialogs.texts(Kind::Inform), QStringList{expected});
        QCOMPARE(s.dialogs.last(Kind::Inform)->title, QStringLiteral("Uyarı"));
        QVERIFY(!s.connection.isOpen());
        // Nothing written into the file, and no backup made of it.
        QCOMPARE(fileHash(db), before);
        QVERIFY(!QFileInfo::exists(s.dir.filePath("Yedek/zev_vt_2026-12-23.mde")));
    }

    void failedBackupIsShownAndTheProgramGoesOn()
    {
        ZEV_SKIP_ON_SERVER("the backup folder beside the file");
        Shell s;
        // "Yedek" taken by a file: the backup cannot be made.
        QFile blocker(s.dir.filePath("Yedek"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        s.seedDefaultUser();
        s.startWith(typeAndLogin(kUserPassword));
        QVERIFY(!s.window->exitRequested());
        QVERIFY(s.connection.isOpen());
        QCOMPARE(s.dialogs.count(Kind::Inform), 1);
        const auto* box = s.dialogs.last(Kind::Inform);
        QCOMPARE(box->title, QStringLiteral("Uyarı"));
        QVERIFY2(box->text.startsWith(QStringLiteral("Veritabanı yedeği alınamadı: ") + native(s.dir.filePath("Yedek"))),
                 qPrintable(box->text));
        // The login went on and wrote its row.
        QCOMPARE(s.rows("SELECT OLAY FROM T_LOG"), QStringList{"Giriş Yapıldı"});
    }

    void menuBackupSaysWhereItWrote_data()
    {
        QTest::addColumn<bool>("blocked");
        QTest::newRow("written") << false;
        QTest::newRow("no folder") << true;
    }
    void menuBackupSaysWhereItWrote()
    {
        QFETCH(bool, blocked);
        ZEV_SKIP_ON_SERVER("the backup copy of the file");
        Shell s;
        TF_Main& w = s.start();
        QCOMPARE(s.exec("INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('10000000001','Ali')"), QString());
        if (blocked)
            QVERIFY(QDir(s.dir.filePath("Yedek")).removeRecursively() && QFile(s.dir.filePath("Yedek")).open(QIODevice::WriteOnly));
        s.clock.set(QDateTime(QDate(2026, 12, 23), QTime(14, 5, 9)));
        auto* action = w.findChild<QAction*>("mm_YedekAl");
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        action->trigger();
        QCOMPARE(s.dialogs.count(Kind::Inform), 1);
        const auto* box = s.dialogs.last(Kind::Inform);
        const QString file = s.dir.filePath("Yedek/zev_vt_2026-12-23_140509.mde");
        if (blocked) {
            QCOMPARE(box->title, QStringLiteral("Uyarı"));
            QVERIFY2(box->text.startsWith(QStringLiteral("Veritabanı yedeği alınamadı: ")), qPrintable(box->text));
            QVERIFY(!QFileInfo::exists(file));
            return;
        }
        QCOMPARE(box->title, QStringLiteral("Bilgi"));
        QCOMPARE(box->text, QStringLiteral("Veritabanı yedeği alındı:\n") + native(file));
        QCOMPARE(readRows(file, "SELECT TC_No FROM t_hasta_tanim"), QStringList{"10000000001"});
    }

    // A database on a server is no file of this workstation: neither the start nor the menu
    // command copies anything, and the menu says who backs it up.
    void aServerDatabaseIsBackedUpOnTheServer()
    {
        if (!onServer())
            QSKIP("needs the server engine (ZEV_TEST_ENGINE=postgres)");
        Shell s;
        TF_Main& w = s.start();
        QVERIFY(!w.exitRequested());
        QVERIFY(s.connection.isOpen());
        auto* action = w.findChild<QAction*>("mm_YedekAl");
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        action->trigger();
        QCOMPARE(s.dialogs.texts(Kind::Inform),
                 QStringList{"Veritabanı bir sunucuda tutuluyor; yedeği sunucu üzerinde, sunucunun yöneticisi tarafından alınır."});
        QCOMPARE(s.dialogs.last(Kind::Inform)->title, QStringLiteral("Bilgi"));
        QCOMPARE(QDir(s.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"Raporlar", "Resimler"}));
    }
};

QTEST_MAIN(TstDatabaseGuard)
#include "tst_database_guard.moc"
