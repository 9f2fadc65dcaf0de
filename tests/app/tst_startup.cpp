// The program's start through the login window: a first start on a new computer, the forced
// password change, the first-run question with and without a doctor window, and a cancelled
// login ending the program before its main window is shown.

#include "command_window.h"
#include "password_window.h"
#include "shell_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;

namespace {

const QString kDefault = QStringLiteral("4826TZB");
const QString kFirstRun = QStringLiteral(
    "Uygulamayı Kullanabilmek İçin Doktor Tanım Bilgilerini Girmelisiniz.Şimdi Tanımlamak İstiyor Musunuz?");
const QString kNoLogo = QStringLiteral("Kurum Logosu Programa Kayıt Edilmemiş. Lütfen Kayıt Ediniz");
const QString kChange = QStringLiteral("Şifrenizi Değiştirmeniz Gerekli.");

// Stands in for the doctor window: counts its insert commands.
class FakeDoctorWindow : public QWidget, public CommandWindow {
public:
    explicit FakeDoctorWindow(int* inserts) : m_inserts(inserts) { setObjectName("doctor"); }
    void runInsertCommand() override { ++*m_inserts; }

private:
    int* m_inserts;
};

QStringList subWindowNames(const TF_Main& w)
{
    QStringList out;
    for (QMdiSubWindow* sub : w.mdiArea->subWindowList())
        out << sub->widget()->objectName();
    return out;
}

}  // namespace

class TstStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void firstStartOnANewComputer_data();
    void firstStartOnANewComputer();
    void ownPasswordKnownDoctorAsksNothing();
    void cancelledLoginEndsTheProgram_data();
    void cancelledLoginEndsTheProgram();
};

void TstStartup::firstStartOnANewComputer_data()
{
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<bool>("answerYes");          // to the first-run question
    QTest::addColumn<bool>("doctorWindow");       // a doctor window is registered
    QTest::addColumn<QStringList>("expectedAsks");
    QTest::addColumn<QStringList>("expectedInforms");
    QTest::addColumn<QStringList>("expectedWindows");
    QTest::addColumn<bool>("expectEnd");
    QTest::addColumn<QString>("expectedLogNo");
    QTest::addColumn<QString>("expectedDoctorNo");

    const QStringList none;
    QTest::newRow("unknown name, No ends the program")
        << "kim.bu" << false << true << QStringList{kFirstRun} << none << none << true << "" << "";
    QTest::newRow("empty name, No") << "" << false << false << QStringList{kFirstRun} << none << none << true << "" << "";
    QTest::newRow("unknown name, Yes, doctor window")
        << "kim.bu" << true << true << QStringList{kFirstRun} << none << QStringList{"doctor"} << false << "" << "";
    QTest::newRow("unknown name, Yes, no doctor window yet")
        << "kim.bu" << true << false << QStringList{kFirstRun} << none << none << false << "" << "";
    // A doctor's name with the default password: the change is forced, whatever the case typed.
    QTest::newRow("known doctor") << "İsmail.Işık" << false << false << none << QStringList{kNoLogo, kChange}
                                  << QStringList{"TF_Password"} << false << "555" << "31";
    QTest::newRow("known doctor in capitals") << "ISMAIL.IŞIK" << false << true << none << QStringList{kNoLogo, kChange}
                                              << QStringList{"TF_Password"} << false << "555" << "31";
    QTest::newRow("known doctor with an apostrophe")
        << "can.o'neil" << false << false << none << QStringList{kNoLogo, kChange} << QStringList{"TF_Password"}
        << false << "" << "8";
}

void TstStartup::firstStartOnANewComputer()
{
    QFETCH(QString, typedName);
    QFETCH(bool, answerYes);
    QFETCH(bool, doctorWindow);
    QFETCH(QStringList, expectedAsks);
    QFETCH(QStringList, expectedInforms);
    QFETCH(QStringList, expectedWindows);
    QFETCH(bool, expectEnd);
    QFETCH(QString, expectedLogNo);
    QFETCH(QString, expectedDoctorNo);

    Shell s;
    QCOMPARE(s.exec("INSERT INTO t_doktor_tanim (ID,AD,SOYAD,TESCIL_NO) VALUES (31,'İsmail','Işık','555')"), QString());
    QCOMPARE(s.exec("INSERT INTO t_doktor_tanim (ID,AD,SOYAD,TESCIL_NO) VALUES (8,'Can','O''Neil',NULL)"), QString());
    QCOMPARE(s.exec("DELETE FROM t_hastane_tanim"), QString());

    // Nothing stored: the login starts with "LOCAL" and an empty name (on the server engine
    // the workstation has only its connection to the server).
    bool startedEmpty = false;
    TF_Main& w = s.startWith([&](QDialog& d) {
        auto& login = static_cast<TF_Login&>(d);
        startedEmpty = login.txtLogin_Name->text().isEmpty() && login.cmbbaglanti->currentIndex() == s.workstationChoice()
                       && login.shareAddress() == s.workstationAddress();
        return typeAndLogin(kDefault, typedName)(d);
    });
    QVERIFY(startedEmpty);
    QVERIFY(!w.exitRequested());
    QVERIFY(s.connection.isOpen());
    QCOMPARE(s.connection.databasePath(), s.dir.databasePath());
    QCOMPARE(s.dialogs.count(Kind::Modal), 1);
    QCOMPARE(s.dialogs.last(Kind::Modal)->title, QStringLiteral("Kullanıcı Girişi"));
    // The default password: no name check at the login and no log row.
    QCOMPARE(s.rows("SELECT COUNT(*) FROM T_LOG"), QStringList{"0"});
    QCOMPARE(s.context->currentUser().userName(), typedName);
    // Stored by the login's closing step: the name and the choice, not the password.
    QCOMPARE(s.userSettings().loginName(), typedName);
    QCOMPARE(s.userSettings().loginChoice(), QString::number(s.workstationChoice()));
    QCOMPARE(s.userSettings().value("K_PASS"), QString());

    int inserts = 0;
    if (doctorWindow)
        w.registerWindow(TF_Main::ChildWindow::Doctor,
                         [&](AppContext&, QWidget*) -> QWidget* { return new FakeDoctorWindow(&inserts); });
    s.dialogs.clear();
    s.dialogs.answerAsk(answerYes);
    QSignalSpy terminated(&w, &TF_Main::terminated);
    w.show();
    QTRY_VERIFY(s.dialogs.count(Kind::Ask) + s.dialogs.count(Kind::Inform) > 0);
    QCoreApplication::processEvents();

    QCOMPARE(s.dialogs.texts(Kind::Ask), expectedAsks);
    for (const auto& e : s.dialogs.entries())
        QCOMPARE(e.title, QStringLiteral("Uyarı"));
    QCOMPARE(s.dialogs.texts(Kind::Inform), expectedInforms);
    QCOMPARE(subWindowNames(w), expectedWindows);
    QCOMPARE(terminated.count(), expectEnd ? 1 : 0);
    QCOMPARE(s.context->currentUser().logNo(), expectedLogNo);
    QCOMPARE(s.context->currentUser().doctorNo(), expectedDoctorNo);
    QCOMPARE(inserts, expectedWindows.contains("doctor") ? 1 : 0);

    if (expectedWindows.contains("TF_Password")) {
        auto* password = w.mdiArea->findChild<TF_Password*>();
        QVERIFY(password);
        // Opened in its edit state, ready for the new password.
        QVERIFY(password->isEditing());
        QVERIFY(password->actSave->isEnabled());
        QCOMPARE(password->focusWidget(), password->cxKULLANICI_SIFRE);
    }
}

void TstStartup::ownPasswordKnownDoctorAsksNothing()
{
    Shell s;
    QCOMPARE(s.exec("DELETE FROM t_hastane_tanim"), QString());
    QCOMPARE(s.exec("INSERT INTO t_hastane_tanim (KURUM_ADI,KURUM_LOGO,KILO_ALT,KILO_UST,BOY_ALT,BOY_UST) "
                    "VALUES ('Devlet Hastanesi','C:\\ZEV\\logo.bmp',30,180,120,220)"),
             QString());
    TF_Main& w = s.start();
    QCOMPARE(s.context->currentUser().logNo(), kDoctorId);
    w.show();
    QTRY_COMPARE(s.context->currentUser().logNo(), kDoctorRegistry);
    QCOMPARE(s.context->currentUser().doctorNo(), kDoctorId);
    QCOMPARE(s.context->currentUser().weightMax(), 180.0);
    QVERIFY(s.dialogs.entries().isEmpty());
    QVERIFY(w.mdiArea->subWindowList().isEmpty());
}

void TstStartup::cancelledLoginEndsTheProgram_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Kapat") << "kapat";
    QTest::newRow("wrong password, then Kapat") << "wrong";
    QTest::newRow("no database, then Kapat") << "nodb";
    QTest::newRow("title-bar button") << "close";
}

void TstStartup::cancelledLoginEndsTheProgram()
{
    QFETCH(QString, how);

    if (how == "nodb")
        ZEV_SKIP_ON_SERVER("the program folder's file removed");
    Shell s;
    s.seedDefaultUser();
    if (how == "nodb")
        QVERIFY(QFile::remove(s.dir.databasePath()));
    const QString storedHash = s.userSettings().value("K_PASS");
    s.dialogs.answerAsk(true);
    TF_Main& w = s.startWith([&](QDialog& d) {
        auto& login = static_cast<TF_Login&>(d);
        if (how == "close") {
            login.show();
            login.close();
            return login.result();
        }
        if (how != "kapat") {
            login.txtLogin_Pass->setText(QStringLiteral("Yanlis.1"));
            login.btnonay->click();
        }
        login.btnkapat->click();
        return login.result();
    });
    QVERIFY(w.exitRequested());
    QVERIFY(!w.isVisible());
    QVERIFY(!s.connection.isOpen());
    QVERIFY(!s.context->qIl.isOpen());
    QVERIFY(!s.context->idleTimerEnabled());
    QVERIFY(!w.tmrStatusClock->isActive());
    // The stored password stays as it was.
    QCOMPARE(s.userSettings().value("K_PASS"), storedHash);
    QVERIFY(s.userSettings().passwordMatches(kUserPassword));
    if (how != "nodb")
        QCOMPARE(s.rows("SELECT COUNT(*) FROM T_LOG"), QStringList{"0"});
    // Closing a window that never started asks nothing more.
    const int asks = s.dialogs.count(Kind::Ask);
    w.close();
    QCOMPARE(s.dialogs.count(Kind::Ask), asks);
}

QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
