// The login window checks and backs up the database file while the user types; "Giriş" uses
// that verdict only for the same file, unchanged since, on the same day, and checks again
// otherwise. The main window's first steps take from the login whether the default password is
// still in force.

#include "shell_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace zev;
using namespace zev::test;

namespace {

using Kind = ScriptedDialogs::Kind;

QStringList backups(const Shell& s)
{
    return QDir(s.dir.filePath("Yedek")).entryList({"zev_vt_*.mde"}, QDir::Files, QDir::Name);
}

}  // namespace

class TstLoginEarlyCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void theFileIsBackedUpWhileTheUserTypes()
    {
        ZEV_SKIP_ON_SERVER("the check and backup of the file");
        Shell s;
        s.seedDefaultUser();
        TF_Login login(s.makeContext());
        // Before "Giriş": the day's backup of the checked file.
        QTRY_COMPARE_WITH_TIMEOUT(backups(s), QStringList{"zev_vt_2026-12-23.mde"}, 10000);
        login.txtLogin_Pass->setText(kUserPassword);
        login.btnonay->click();
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QVERIFY(s.connection.isOpen());
        QCOMPARE(backups(s), QStringList{"zev_vt_2026-12-23.mde"});
        QVERIFY2(s.dialogs.entries().isEmpty(), qPrintable(s.dialogs.texts(Kind::Inform).join('\n')));
    }

    void aFileChangedAfterItsCheckIsCheckedAgain_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("problem");  // "@db" stands for the file's path
        QTest::newRow("overwritten") << "garbage" << "Dosya bu programın veritabanı değil: @db";
        QTest::newRow("emptied") << "empty" << "Dosya bozuk: @db\nEn son yedek: @backup";
        QTest::newRow("removed") << "remove" << "Dosya bulunamadı: @db";
    }
    void aFileChangedAfterItsCheckIsCheckedAgain()
    {
        QFETCH(QString, change);
        QFETCH(QString, problem);
        ZEV_SKIP_ON_SERVER("the file changed after its check");
        Shell s;
        s.seedDefaultUser();
        const QString db = s.dir.databasePath();
        TF_Login login(s.makeContext());
        QTRY_COMPARE_WITH_TIMEOUT(backups(s).size(), 1, 10000);
        // The early check has ended; the file changes before "Giriş".
        QTest::qWait(20);
        if (change == "remove") {
            QVERIFY(QFile::remove(db));
        } else {
            QFile f(db);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (change == "garbage")
                f.write(QByteArray(4096, 'x'));
        }
        login.txtLogin_Pass->setText(kUserPassword);
        login.btnonay->click();

        problem.replace("@db", QDir::toNativeSeparators(db))
            .replace("@backup", QDir::toNativeSeparators(s.dir.filePath("Yedek/zev_vt_2026-12-23.mde")));
        QCOMPARE(login.result(), int(QDialog::Rejected));
        QVERIFY(!s.connection.isOpen());
        QCOMPARE(s.dialogs.texts(Kind::Inform), QStringList{"Bağlantı Başarız Tekrar Deneyiniz\n" + problem});
    }

    void anotherDayOrFileIsCheckedAgain()
    {
        ZEV_SKIP_ON_SERVER("the day's backup of the file");
        Shell s;
        s.seedDefaultUser();
        TF_Login login(s.makeContext());
        QTRY_COMPARE_WITH_TIMEOUT(backups(s).size(), 1, 10000);
        // Past midnight before "Giriş": the new day's backup is made at "Giriş".
        s.clock.set(QDateTime(QDate(2026, 12, 24), QTime(0, 5)));
        login.txtLogin_Pass->setText(kUserPassword);
        login.btnonay->click();
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QCOMPARE(backups(s), (QStringList{"zev_vt_2026-12-23.mde", "zev_vt_2026-12-24.mde"}));
    }

    void theDefaultPasswordTypedStillForcesItsChange_data()
    {
        QTest::addColumn<bool>("typedDefault");
        QTest::newRow("default") << true;
        QTest::newRow("own") << false;
    }
    void theDefaultPasswordTypedStillForcesItsChange()
    {
        QFETCH(bool, typedDefault);
        Shell s;
        s.seedDefaultUser();
        if (typedDefault)
            s.userSettings().setValue(QStringLiteral("K_PASS"), QString());
        bool passwordWindow = false;
        s.startWith(typeAndLogin(typedDefault ? SettingsStore::defaultPassword() : kUserPassword, kUserName));
        QVERIFY(!s.window->exitRequested());
        s.window->registerWindow(TF_Main::ChildWindow::Password, [&passwordWindow](AppContext&, QWidget*) -> QWidget* {
            passwordWindow = true;
            return new QWidget;
        });
        s.window->runShownSteps();
        QCOMPARE(passwordWindow, typedDefault);
        QCOMPARE(s.dialogs.texts(Kind::Inform).contains(QStringLiteral("Şifrenizi Değiştirmeniz Gerekli.")), typedDefault);
    }
};

QTEST_MAIN(TstLoginEarlyCheck)
#include "tst_login_early_check.moc"
