// The login window on its own: what it reads and stores, the connection it opens, the password
// and name checks, its keys and buttons, driven headless with scripted boxes and a temporary
// user-settings file.

#include "connection_string.h"
#include "scramble.h"
#include "shell_fixture.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;

namespace {

const QString kDefault = QStringLiteral("4826TZB");

// The stored settings a test starts from; a null text leaves the value out.
struct Stored {
    QString name;        // K_ISIM, plain (stored scrambled)
    QString choice;      // K_LOGIN
    QString address;     // K_LOGIN_IP
    QString hint;        // K_NOTIFY
    QString password;    // K_PASS, plain (stored hashed)
};

void seed(const Shell& s, const Stored& v)
{
    SettingsStore st = s.userSettings();
    if (!v.name.isNull())
        st.setLoginName(v.name);
    if (!v.choice.isNull())
        st.setLoginChoice(v.choice);
    if (!v.address.isNull())
        st.setShareAddress(v.address);
    if (!v.hint.isNull())
        st.setPasswordHint(v.hint);
    if (!v.password.isNull())
        st.setValue(QStringLiteral("K_PASS"), hashPassword(v.password, 1000));
}

// A valid SQLite file that is no database of this program (no schema version).
bool writeForeignDatabase(const QString& path)
{
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    const bool ok = sqlite3_exec(db, "CREATE TABLE t_doktor_tanim (ID INTEGER, AD TEXT, SOYAD TEXT)", nullptr,
                                 nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

QString focusName(const QWidget& window)
{
    return window.focusWidget() ? window.focusWidget()->objectName() : QStringLiteral("<none>");
}

}  // namespace

class TstLogin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void windowFieldsAndButtons();
    void tabSkipsReminderAndClose();
    void creationReadsStoredSettings_data();
    void creationReadsStoredSettings();

    void passwordAndName_data();
    void passwordAndName();
    void apostropheInTheNameIsLookedUpAsTyped();
    void loginWritesTheLogRow_data();
    void loginWritesTheLogRow();
    void nameCheckDatabaseErrorKeepsTheWindowOpen();

    void connectionFailures_data();
    void connectionFailures();
    void failedShareAddressIsForgotten();
    void shareAddressOpensACopyElsewhere();
    void choosingLocalEmptiesTheShareAddress();
    void deleteKeyClearsTheChoiceAndItIsStored();
    void connectionStringPieces();

    void reminderBox_data();
    void reminderBox();
    void kapatAsksWithNoPreselected_data();
    void kapatAsksWithNoPreselected();
    void titleBarCloseStoresTheSettings();
    void closingStoresNameAndChoiceNeverThePassword_data();
    void closingStoresNameAndChoiceNeverThePassword();
    void enterMovesOnThenLogsIn();
};

void TstLogin::windowFieldsAndButtons()
{
    Shell s;
    TF_Login login(s.makeContext());
    QCOMPARE(login.windowTitle(), QStringLiteral("Kullanıcı Girişi"));
    QCOMPARE(login.lblLogin_Name->text(), QStringLiteral("Kullanıcı Adı"));
    QCOMPARE(login.lblLogin_Name->buddy(), login.txtLogin_Name);
    QCOMPARE(login.lblLogin_Pass->text(), QStringLiteral("Şifre"));
    QCOMPARE(login.lblLogin_Pass->buddy(), login.txtLogin_Pass);
    QCOMPARE(login.lblbaglanti->text(), QStringLiteral("Bağlantı"));
    QCOMPARE(login.lblbaglanti->buddy(), login.cmbbaglanti);
    QVERIFY(login.txtLogin_Name->alignment() & Qt::AlignHCenter);
    QCOMPARE(login.txtLogin_Pass->echoMode(), QLineEdit::Password);
    QCOMPARE(login.cmbbaglanti->count(), 2);
    QCOMPARE(login.cmbbaglanti->itemText(0), QStringLiteral("LOCAL"));
    QCOMPARE(login.cmbbaglanti->itemText(1), QStringLiteral("DİĞER"));
    QCOMPARE(login.btnbaglanti->text(), QStringLiteral("+"));
    QCOMPARE(login.btnhatirlat->text(), QStringLiteral(" ?"));
    QCOMPARE(login.btnhatirlat->toolTip(), QStringLiteral("Hatırlatma Metni"));
    QCOMPARE(login.btnonay->text(), QStringLiteral("Giriş"));
    QCOMPARE(login.btnkapat->text(), QStringLiteral("Kapat"));
    // A fixed border.
    QCOMPARE(login.minimumSize(), login.maximumSize());
    for (const char* name : {"txtLogin_Name", "txtLogin_Pass", "cmbbaglanti", "btnbaglanti", "btnhatirlat",
                             "btnonay", "btnkapat"})
        QVERIFY2(login.findChild<QWidget*>(QString::fromLatin1(name)), name);
}

void TstLogin::tabSkipsReminderAndClose()
{
    Shell s;
    seed(s, {QStringLiteral("Ayşe.Yılmaz"), {}, {}, {}, {}});
    TF_Login login(s.makeContext());
    login.show();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    login.txtLogin_Name->setFocus();
    QStringList chain{focusName(login)};
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        chain << focusName(login);
    }
    QCOMPARE(chain, (QStringList{"txtLogin_Name", "txtLogin_Pass", "cmbbaglanti", "btnbaglanti", "btnonay",
                                 "txtLogin_Name", "txtLogin_Pass"}));
    login.reject();
}

void TstLogin::creationReadsStoredSettings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<int>("expectedIndex");
    QTest::addColumn<QString>("expectedAddress");
    QTest::addColumn<QString>("expectedHint");
    QTest::addColumn<QString>("expectedFocus");

    const QString n;  // not stored
    QTest::newRow("new computer") << n << n << n << n << "" << 0 << "" << "" << "txtLogin_Name";
    QTest::newRow("stored name") << "İsmail.Işık" << "0" << "" << "okulum" << "İsmail.Işık" << 0 << "" << "okulum"
                                 << "txtLogin_Pass";
    QTest::newRow("other with address") << "ali.veli" << "1" << "/srv/zev/zev_vt.mde" << n << "ali.veli" << 1
                                        << "/srv/zev/zev_vt.mde" << "" << "txtLogin_Pass";
    QTest::newRow("other, no address") << "ali.veli" << "1" << "" << n << "ali.veli" << 1 << "" << "" << "txtLogin_Pass";
    QTest::newRow("-1: no selection") << n << "-1" << "" << n << "" << -1 << "" << "" << "txtLogin_Name";
    QTest::newRow("position not in the list") << "ali.veli" << "7" << "" << n << "ali.veli" << -1 << "" << ""
                                              << "txtLogin_Pass";
    // Not a number: the name is emptied and what comes after K_LOGIN is not read.
    QTest::newRow("K_LOGIN not digits") << "ali.veli" << "bir" << "/srv/zev/zev_vt.mde" << "okulum" << "" << 0 << ""
                                        << "okulum" << "txtLogin_Name";
}

void TstLogin::creationReadsStoredSettings()
{
    QFETCH(QString, name);
    QFETCH(QString, choice);
    QFETCH(QString, address);
    QFETCH(QString, hint);
    QFETCH(QString, expectedName);
    QFETCH(int, expectedIndex);
    QFETCH(QString, expectedAddress);
    QFETCH(QString, expectedHint);
    QFETCH(QString, expectedFocus);

    Shell s;
    if (choice.isNull() && onServer())
        QSKIP("a new computer's login names the program folder's database file; the server engine's "
              "workstation is set up for the server");
    seed(s, {name, choice, address, hint, {}});
    TF_Login login(s.makeContext());
    QCOMPARE(login.txtLogin_Name->text(), expectedName);
    QCOMPARE(login.txtLogin_Pass->text(), QString());
    QCOMPARE(login.cmbbaglanti->currentIndex(), expectedIndex);
    QCOMPARE(login.shareAddress(), expectedAddress);
    QCOMPARE(login.passwordHint(), expectedHint);
    QCOMPARE(focusName(login), expectedFocus);
    QVERIFY(s.dialogs.entries().isEmpty());
}

void TstLogin::passwordAndName_data()
{
    QTest::addColumn<QString>("storedPassword");  // null: none stored, the default is in force
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("expectedLogNo");

    const QString none;
    const QString own = QStringLiteral("Şifre.Büyük9");
    // The default password opens the program whatever the name; the main window checks it.
    QTest::newRow("default, unknown name") << none << "kim.bu" << kDefault << true << "";
    QTest::newRow("default, empty name") << none << "" << kDefault << true << "";
    QTest::newRow("default, lower case") << none << "İsmail.Işık" << "4826tzb" << false << "";
    QTest::newRow("default, empty password") << none << "İsmail.Işık" << "" << false << "";
    QTest::newRow("default stored as a hash") << kDefault << "kim.bu" << kDefault << true << "";
    // A password of one's own: exact, and the name must be a doctor's, in any case.
    QTest::newRow("own, exact name") << own << "İsmail.Işık" << own << true << "31";
    QTest::newRow("own, name in capitals") << own << "ISMAIL.IŞIK" << own << true << "31";
    QTest::newRow("own, name in small letters") << own << "ismail.ışık" << own << true << "31";
    QTest::newRow("own, password in small letters") << own << "İsmail.Işık" << "şifre.büyük9" << false << "";
    QTest::newRow("own, password in capitals") << own << "İsmail.Işık" << "ŞIFRE.BÜYÜK9" << false << "";
    QTest::newRow("own, default typed") << own << "İsmail.Işık" << kDefault << false << "";
    QTest::newRow("own, unknown name") << own << "Ismail.Isikli" << own << false << "";
    QTest::newRow("own, surname only") << own << "Işık" << own << false << "";
}

void TstLogin::passwordAndName()
{
    QFETCH(QString, storedPassword);
    QFETCH(QString, typedName);
    QFETCH(QString, typedPassword);
    QFETCH(bool, accepted);
    QFETCH(QString, expectedLogNo);

    Shell s;
    QCOMPARE(s.exec("INSERT INTO t_doktor_tanim (ID,AD,SOYAD,TESCIL_NO) VALUES (31,'İsmail','Işık','555')"), QString());
    seed(s, {{}, {}, {}, {}, storedPassword});
    const QString storedBefore = s.userSettings().value("K_PASS");
    TF_Login login(s.makeContext());
    login.txtLogin_Name->setText(typedName);
    login.txtLogin_Pass->setText(typedPassword);
    login.btnonay->click();

    QCOMPARE(login.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(s.context->currentUser().userName(), typedName);
    QCOMPARE(s.context->currentUser().logNo(), expectedLogNo);
    QVERIFY(s.connection.isOpen());
    if (accepted) {
        QVERIFY2(s.dialogs.entries().isEmpty(), qPrintable(s.dialogs.texts(Kind::Inform).join('\n')));
    } else {
        // The window stays open with its texts and the focus on the name.
        QCOMPARE(s.dialogs.count(Kind::Inform), 1);
        QCOMPARE(s.dialogs.last(Kind::Inform)->title, QStringLiteral("Uyarı"));
        QCOMPARE(s.dialogs.last(Kind::Inform)->text, QStringLiteral("Kullanıcı Adı/Şifre Yanlış"));
        QCOMPARE(focusName(login), QStringLiteral("txtLogin_Name"));
        QCOMPARE(login.txtLogin_Name->text(), typedName);
        QCOMPARE(login.txtLogin_Pass->text(), typedPassword);
    }
    // A row only for a login checked against the doctors.
    QCOMPARE(s.rows("SELECT COUNT(*) FROM T_LOG"), QStringList{expectedLogNo.isEmpty() ? "0" : "1"});
    // Neither way does the login touch the stored password.
    login.done(QDialog::Rejected);
    QCOMPARE(s.userSettings().value("K_PASS"), storedBefore);
}

void TstLogin::apostropheInTheNameIsLookedUpAsTyped()
{
    Shell s;
    QCOMPARE(s.exec("INSERT INTO t_doktor_tanim (ID,AD,SOYAD) VALUES (8,'Can','O''Neil')"), QString());
    QCOMPARE(s.exec("INSERT INTO t_doktor_tanim (ID,AD,SOYAD) VALUES (9,'x','y')"), QString());
    seed(s, {{}, {}, {}, {}, QStringLiteral("Parola.1")});
    TF_Login login(s.makeContext());
    // A name that would end the text early is only a name.
    login.txtLogin_Name->setText(QStringLiteral("x.y' OR '1'='1"));
    login.txtLogin_Pass->setText(QStringLiteral("Parola.1"));
    login.btnonay->click();
    QCOMPARE(login.result(), int(QDialog::Rejected));
    QCOMPARE(s.dialogs.texts(Kind::Inform), QStringList{"Kullanıcı Adı/Şifre Yanlış"});

    login.txtLogin_Name->setText(QStringLiteral("can.o'neil"));
    login.btnonay->click();
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QCOMPARE(s.context->currentUser().logNo(), QStringLiteral("8"));
    QCOMPARE(s.dialogs.count(Kind::Inform), 1);  // no "Hata" box
}

void TstLogin::loginWritesTheLogRow_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expectedLogNo");
    QTest::newRow("short number") << "4711" << "4711";
    QTest::newRow("cut to 8 characters") << "123456789" << "12345678";
}

void TstLogin::loginWritesTheLogRow()
{
    QFETCH(QString, id);
    QFETCH(QString, expectedLogNo);

    Shell s;
    QCOMPARE(s.exec("INSERT INTO t_doktor_tanim (ID,AD,SOYAD,TESCIL_NO) VALUES (" + id + ",'Ayşe','Yılmaz','1')"),
             QString());
    seed(s, {{}, {}, {}, {}, kUserPassword});
    s.clock.set(QDateTime(QDate(2027, 2, 3), QTime(7, 45, 12)));
    TF_Login login(s.makeContext());
    login.txtLogin_Name->setText(QStringLiteral("ayşe.yılmaz"));
    login.txtLogin_Pass->setText(kUserPassword);
    login.btnonay->click();
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QCOMPARE(s.context->currentUser().logNo(), expectedLogNo);
    // The name as typed, cut to 50 characters.
    QCOMPARE(s.rows("SELECT LOG_NO,KULLANICI,ACIKLAMA_1,ACIKLAMA_2,TARIH,OLAY FROM T_LOG"),
             QStringList{expectedLogNo + "|ayşe.yılmaz|||2027-02-03 07:45:12|Giriş Yapıldı"});
}

void TstLogin::nameCheckDatabaseErrorKeepsTheWindowOpen()
{
    Shell s;
    QCOMPARE(s.exec("ALTER TABLE t_doktor_tanim RENAME TO t_eski_doktor"), QString());
    seed(s, {{}, {}, {}, {}, kUserPassword});
    TF_Login login(s.makeContext());
    login.txtLogin_Name->setText(kUserName);
    login.txtLogin_Pass->setText(kUserPassword);
    login.btnonay->click();
    QCOMPARE(login.result(), int(QDialog::Rejected));
    QCOMPARE(s.dialogs.count(Kind::Inform), 1);
    const auto* box = s.dialogs.last(Kind::Inform);
    QCOMPARE(box->title, QStringLiteral("Hata"));
    const QString engineText = onServer() ? QStringLiteral("relation \"t_doktor_tanim\" does not exist")
                                          : QStringLiteral("no such table: t_doktor_tanim");
    QCOMPARE(box->text, QStringLiteral("Veritabanında tablo bulunamadı.\n") + engineText
                            + QStringLiteral("\nSELECT * FROM t_doktor_tanim WHERE AD&'.'&SOYAD='Ayşe.Yılmaz'"));
    QCOMPARE(s.context->currentUser().logNo(), QString());
}

void TstLogin::connectionFailures_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("choice");   // stored K_LOGIN
    QTest::addColumn<QString>("address");  // stored K_LOGIN_IP
    // The second line of the message; "@db" and "@dir" stand for the file's and the folder's path.
    QTest::addColumn<QString>("problem");

    const QString missing = QStringLiteral("Dosya bulunamadı: ");
    const QString foreign = QStringLiteral("Dosya bu programın veritabanı değil: @db");
    const QString noPath = QStringLiteral("Dosya bulunamadı: (dosya yolu boş)");
    QTest::newRow("local file missing") << "remove" << "0" << "" << missing + "@db";
    QTest::newRow("local file not a database") << "garbage" << "0" << "" << foreign;
    QTest::newRow("local file of another program") << "foreign" << "0" << "" << foreign;
    QTest::newRow("local file is a folder") << "folder" << "0" << "" << missing + "@db";
    QTest::newRow("local file empty") << "empty" << "0" << ""
                                      << "Dosya bozuk: @db\nYedek bulunamadı.";
    QTest::newRow("other, no address") << "" << "1" << "" << noPath;
    QTest::newRow("other, wrong address") << "" << "1" << "/yok/boyle/zev_vt.mde" << missing + "/yok/boyle/zev_vt.mde";
    QTest::newRow("other, a folder") << "" << "1" << "@dir" << missing + "@dir";
    QTest::newRow("no selection") << "" << "-1" << "" << noPath;
    QTest::newRow("address while local") << "" << "0" << "@db" << noPath;
}

void TstLogin::connectionFailures()
{
    QFETCH(QString, cause);
    QFETCH(QString, choice);
    QFETCH(QString, address);
    QFETCH(QString, problem);

    if (!cause.isEmpty())
        ZEV_SKIP_ON_SERVER("the program folder's file spoilt");
    Shell s;
    const QString db = s.dir.databasePath();
    problem.replace("@db", QDir::toNativeSeparators(db)).replace("@dir", QDir::toNativeSeparators(s.dir.path()));
    if (cause == "remove") {
        QVERIFY(QFile::remove(db));
    } else if (cause == "garbage") {
        QFile f(db);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    } else if (cause == "empty") {
        QFile f(db);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    } else if (cause == "foreign") {
        QVERIFY(writeForeignDatabase(db));
    } else if (cause == "folder") {
        QVERIFY(QFile::remove(db));
        QVERIFY(QDir(s.dir.path()).mkdir("zev_vt.mde"));
    }
    if (address == "@dir")
        address = s.dir.path();
    else if (address == "@db")
        address = db;  // a good file, but "LOCAL" with an address gives no connection string
    seed(s, {{}, choice, address, {}, {}});

    TF_Login login(s.makeContext());
    login.txtLogin_Name->setText(QStringLiteral("ali.veli"));
    login.txtLogin_Pass->setText(kDefault);
    login.btnonay->click();

    QCOMPARE(login.result(), int(QDialog::Rejected));
    QCOMPARE(s.dialogs.count(Kind::Inform), 1);
    QCOMPARE(s.dialogs.entries().size(), 1);
    QCOMPARE(s.dialogs.last(Kind::Inform)->title, QStringLiteral("Uyarı"));
    QCOMPARE(s.dialogs.last(Kind::Inform)->text, QStringLiteral("Bağlantı Başarız Tekrar Deneyiniz\n") + problem);
    QVERIFY(!s.connection.isOpen());
    // A file that is refused is not backed up either.
    QVERIFY(!QFileInfo::exists(s.dir.filePath("Yedek")));
    QCOMPARE(login.shareAddress(), QString());
    // The name is kept; the password is not checked yet.
    QCOMPARE(login.txtLogin_Name->text(), QStringLiteral("ali.veli"));
    QCOMPARE(s.context->currentUser().userName(), QStringLiteral("ali.veli"));
}

void TstLogin::failedShareAddressIsForgotten()
{
    ZEV_SKIP_ON_SERVER("\"LOCAL\" opens the program folder's file at the end");
    Shell s;
    seed(s, {{}, "1", "/yok/zev_vt.mde", {}, {}});
    TF_Login login(s.makeContext());
    login.txtLogin_Pass->setText(kDefault);
    login.btnonay->click();
    QCOMPARE(s.dialogs.texts(Kind::Inform),
             QStringList{"Bağlantı Başarız Tekrar Deneyiniz\nDosya bulunamadı: " + QDir::toNativeSeparators("/yok/zev_vt.mde")});
    QCOMPARE(login.shareAddress(), QString());
    // "DİĞER" stays selected and now has no address: failing again.
    login.btnonay->click();
    QCOMPARE(s.dialogs.count(Kind::Inform), 2);
    // With "LOCAL" the local file opens.
    login.cmbbaglanti->setCurrentIndex(0);
    login.btnonay->click();
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QCOMPARE(s.connection.databasePath(), s.dir.databasePath());
    login.done(QDialog::Accepted);
    // The address is forgotten in the stored settings too.
    QCOMPARE(s.userSettings().shareAddress(), QString());
    QCOMPARE(s.userSettings().loginChoice(), QStringLiteral("0"));
}

void TstLogin::shareAddressOpensACopyElsewhere()
{
    ZEV_SKIP_ON_SERVER("a copy of the file on a share");
    Shell s;
    QTemporaryDir share;
    const QString copy = share.filePath("zev_vt.mde");
    QVERIFY(QFile::copy(s.dir.databasePath(), copy));
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
    // The local one is not there: only the copy can open.
    QVERIFY(QFile::remove(s.dir.databasePath()));

    TF_Login login(s.makeContext());
    login.cmbbaglanti->setCurrentIndex(1);
    s.dialogs.answerInput(copy);
    login.btnbaglanti->click();
    const auto* box = s.dialogs.last(Kind::Input);
    QVERIFY(box);
    QCOMPARE(box->title, QStringLiteral("Paylaşım Adresi"));
    QCOMPARE(box->text, QStringLiteral("Paylaşım Adresi"));
    QCOMPARE(box->detail, QString());
    QCOMPARE(login.shareAddress(), copy);
    // "+" stores the choice and the address at once.
    QCOMPARE(s.userSettings().loginChoice(), QStringLiteral("1"));
    QCOMPARE(s.userSettings().shareAddress(), copy);

    // Cancelling the box keeps the address, and the box shows it.
    s.dialogs.answerInput(std::nullopt);
    login.btnbaglanti->click();
    QCOMPARE(s.dialogs.last(Kind::Input)->detail, copy);
    QCOMPARE(login.shareAddress(), copy);

    login.txtLogin_Name->setText(QStringLiteral("ali.veli"));
    login.txtLogin_Pass->setText(kDefault);
    login.btnonay->click();
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QVERIFY(s.connection.isOpen());
    QCOMPARE(s.connection.databasePath(), copy);
    QCOMPARE(s.context->connectionString().dataSource(), copy);
    login.done(QDialog::Accepted);

    // The next start begins with "DİĞER" and the address.
    TF_Login next(s.makeContext());
    QCOMPARE(next.cmbbaglanti->currentIndex(), 1);
    QCOMPARE(next.shareAddress(), copy);
    QCOMPARE(next.txtLogin_Name->text(), QStringLiteral("ali.veli"));
}

void TstLogin::choosingLocalEmptiesTheShareAddress()
{
    Shell s;
    seed(s, {{}, "1", "/srv/zev/zev_vt.mde", {}, {}});
    TF_Login login(s.makeContext());
    QCOMPARE(login.shareAddress(), QStringLiteral("/srv/zev/zev_vt.mde"));
    login.cmbbaglanti->setCurrentIndex(-1);
    QCOMPARE(login.shareAddress(), QStringLiteral("/srv/zev/zev_vt.mde"));
    login.cmbbaglanti->setCurrentIndex(0);
    QCOMPARE(login.shareAddress(), QString());
    login.done(QDialog::Rejected);
    QCOMPARE(s.userSettings().shareAddress(), QString());
}

void TstLogin::deleteKeyClearsTheChoiceAndItIsStored()
{
    Shell s;
    {
        TF_Login login(s.makeContext());
        QCOMPARE(login.cmbbaglanti->currentIndex(), s.workstationChoice());
        QTest::keyClick(login.cmbbaglanti, Qt::Key_Delete);
        QCOMPARE(login.cmbbaglanti->currentIndex(), -1);
        QCOMPARE(login.cmbbaglanti->currentText(), QString());
        login.txtLogin_Pass->setText(kDefault);
        login.btnonay->click();
        QCOMPARE(s.dialogs.texts(Kind::Inform),
                 QStringList{"Bağlantı Başarız Tekrar Deneyiniz\nDosya bulunamadı: (dosya yolu boş)"});
        QVERIFY(s.context->connectionString().isEmpty());
        QCOMPARE(login.result(), int(QDialog::Rejected));
        s.dialogs.answerAsk(true);
        login.btnkapat->click();
    }
    QCOMPARE(s.userSettings().loginChoice(), QStringLiteral("-1"));
    // The next start begins with no entry selected.
    TF_Login next(s.makeContext());
    QCOMPARE(next.cmbbaglanti->currentIndex(), -1);
}

void TstLogin::connectionStringPieces()
{
    QCOMPARE(ConnectionString::forFile(QStringLiteral("C:\\ZEV\\zev_vt.mde"), QStringLiteral("gizli")).assembled(),
             QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=gizli"
                            ";Data Source=C:\\ZEV\\zev_vt.mde;Persist Security Info=False"));
    QCOMPARE(ConnectionString().assembled(), QString());
    QVERIFY(ConnectionString().isEmpty());
    QVERIFY(!ConnectionString::forFile(QString(), QStringLiteral("x")).isEmpty());

    // Debug output leaves the password out.
    QString out;
    QDebug(&out) << ConnectionString::forFile(QStringLiteral("/srv/zev_vt.mde"), QStringLiteral("gizli"));
    QVERIFY2(!out.contains(QStringLiteral("gizli")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("/srv/zev_vt.mde")), qPrintable(out));

    // The login's string: the local file and the database password of the settings.
    ZEV_SKIP_ON_SERVER("the connection string of the program folder's file");
    Shell s;
    TF_Login login(s.makeContext());
    login.txtLogin_Pass->setText(kDefault);
    login.btnonay->click();
    QCOMPARE(login.result(), int(QDialog::Accepted));
    const ConnectionString& cs = s.context->connectionString();
    QCOMPARE(cs.dataSource(), s.dir.databasePath());
    QVERIFY(cs.assembled().contains(";Jet OLEDB:Database Password=0p9o8i7u6y5t4r3ş2ğ1.;"));
    // No box and no log row ever shows it.
    for (const auto& e : s.dialogs.entries())
        QVERIFY(!e.text.contains(QStringLiteral("0p9o8i7u6y5t4r3ş2ğ1.")));
}

void TstLogin::reminderBox_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("expected");
    QTest::newRow("stored") << "İlk okulumun adı" << "Hatırlatma Sorunuz : İlk okulumun adı";
    QTest::newRow("none") << QString() << "Hatırlatma Sorunuz : ";
}

void TstLogin::reminderBox()
{
    QFETCH(QString, hint);
    QFETCH(QString, expected);
    Shell s;
    seed(s, {{}, {}, {}, hint, {}});
    TF_Login login(s.makeContext());
    login.btnhatirlat->click();
    QCOMPARE(s.dialogs.count(Kind::Inform), 1);
    QCOMPARE(s.dialogs.last(Kind::Inform)->title, QStringLiteral("Bilgi"));
    QCOMPARE(s.dialogs.last(Kind::Inform)->text, expected);
    QCOMPARE(login.result(), int(QDialog::Rejected));
}

void TstLogin::kapatAsksWithNoPreselected_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes closes") << true;
    QTest::newRow("No stays") << false;
}

void TstLogin::kapatAsksWithNoPreselected()
{
    QFETCH(bool, yes);
    Shell s;
    TF_Login login(s.makeContext());
    login.txtLogin_Name->setText(QStringLiteral("ali.veli"));
    QSignalSpy finished(&login, &QDialog::finished);
    s.dialogs.answerAsk(yes);
    login.btnkapat->click();
    const auto* q = s.dialogs.last(Kind::Ask);
    QVERIFY(q);
    QCOMPARE(q->title, QStringLiteral("Uyarı"));
    QCOMPARE(q->text, QStringLiteral("Uygulama Kapatılacaktır. Onaylıyor Musunuz?"));
    QCOMPARE(q->preselected, Dialogs::Preselect::No);
    QCOMPARE(finished.count(), yes ? 1 : 0);
    QCOMPARE(login.result(), int(QDialog::Rejected));
    // Closing stores the name; staying open stores nothing yet.
    QCOMPARE(s.userSettings().loginName(), yes ? QStringLiteral("ali.veli") : QString());
}

void TstLogin::titleBarCloseStoresTheSettings()
{
    Shell s;
    TF_Login login(s.makeContext());
    login.show();
    QVERIFY(QTest::qWaitForWindowExposed(&login));
    login.txtLogin_Name->setText(QStringLiteral("ali.veli"));
    login.cmbbaglanti->setCurrentIndex(1);
    // Escape does not end the program.
    QTest::keyClick(&login, Qt::Key_Escape);
    QVERIFY(login.isVisible());
    QVERIFY(login.close());
    QCOMPARE(login.result(), int(QDialog::Rejected));
    QVERIFY(s.dialogs.entries().isEmpty());  // no question for the title-bar button
    QCOMPARE(s.userSettings().loginName(), QStringLiteral("ali.veli"));
    QCOMPARE(s.userSettings().loginChoice(), QStringLiteral("1"));
}

void TstLogin::closingStoresNameAndChoiceNeverThePassword_data()
{
    QTest::addColumn<QString>("storedPassword");  // null: none
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<QString>("expectedName");    // K_ISIM afterwards

    QTest::newRow("new computer, wrong password") << QString() << "ali.veli" << "Yanlis.Parola7" << "ali.veli";
    QTest::newRow("own password, wrong one typed") << "Benim.1" << "ali.veli" << "Yanlis.Parola7" << "ali.veli";
    QTest::newRow("empty name keeps the stored one") << "Benim.1" << "" << "Yanlis.Parola7" << "eski.ad";
}

void TstLogin::closingStoresNameAndChoiceNeverThePassword()
{
    QFETCH(QString, storedPassword);
    QFETCH(QString, typedName);
    QFETCH(QString, typedPassword);
    QFETCH(QString, expectedName);

    Shell s;
    seed(s, {QStringLiteral("eski.ad"), {}, {}, {}, storedPassword});
    const QString before = s.userSettings().value("K_PASS");
    {
        TF_Login login(s.makeContext());
        login.txtLogin_Name->setText(typedName);
        login.txtLogin_Pass->setText(typedPassword);
        login.btnonay->click();
        QCOMPARE(s.dialogs.texts(Kind::Inform), QStringList{"Kullanıcı Adı/Şifre Yanlış"});
        s.dialogs.answerAsk(true);
        login.btnkapat->click();
        QCOMPARE(login.result(), int(QDialog::Rejected));
    }
    SettingsStore after = s.userSettings();
    QCOMPARE(after.value("K_PASS"), before);
    QCOMPARE(after.loginName(), expectedName);
    QCOMPARE(after.value("K_ISIM"), ScrambleText(1, expectedName));
    QCOMPARE(after.loginChoice(), QString::number(s.workstationChoice()));
    QVERIFY(!after.passwordMatches(typedPassword));
    // The typed password is nowhere in the file, neither plain nor scrambled.
    QFile f(s.userSettingsFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString raw = QString::fromUtf8(f.readAll());
    QVERIFY(!raw.contains(typedPassword));
    QVERIFY(!raw.contains(ScrambleText(1, typedPassword)));
}

void TstLogin::enterMovesOnThenLogsIn()
{
    Shell s;
    TF_Login login(s.makeContext());
    login.show();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    QCOMPARE(QApplication::focusWidget(), login.txtLogin_Name);
    QTest::keyClicks(login.txtLogin_Name, QStringLiteral("ali.veli"));
    QTest::keyClick(login.txtLogin_Name, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), login.txtLogin_Pass);
    QVERIFY(s.dialogs.entries().isEmpty());
    QTest::keyClicks(login.txtLogin_Pass, QStringLiteral("4826tzb"));
    QTest::keyClick(login.txtLogin_Pass, Qt::Key_Return);
    QCOMPARE(s.dialogs.texts(Kind::Inform), QStringList{"Kullanıcı Adı/Şifre Yanlış"});
    QCOMPARE(QApplication::focusWidget(), login.txtLogin_Name);
    login.txtLogin_Pass->clear();
    QTest::keyClicks(login.txtLogin_Pass, kDefault);
    QTest::keyClick(login.txtLogin_Pass, Qt::Key_Enter);
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QVERIFY(!login.isVisible());
}

QTEST_MAIN(TstLogin)
#include "tst_login.moc"
