// A server address typed with its password inside ("postgresql://user:secret@host/db", or
// "?password=secret"): the password connects this session and is stored nowhere; the address is
// stored without it. What is cut off is exactly what the server's client reads as the password.

#include "pg_test_env.h"
#include "server_address.h"
#include "shell_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QMap>
#include <QTest>
#include <QUrl>
#include <libpq-fe.h>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;

namespace {

const QString kNotStored = QStringLiteral(
    "Adrese yazılan şifre kaydedilmez; yalnızca bu oturumda sunucuya bağlanırken kullanılır.\n"
    "Sonraki girişler için sunucunun şifresi veritabanı şifresi ayarına yazılmalıdır.");

// The settings libpq reads from an address; "<invalid>" when it cannot read it.
QMap<QString, QString> libpqOptions(const QString& address)
{
    QMap<QString, QString> out;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(address.toUtf8().constData(), &error);
    if (!options) {
        PQfreemem(error);
        out.insert(QStringLiteral("<invalid>"), QString());
        return out;
    }
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val)
            out.insert(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val));
    PQconninfoFree(options);
    return out;
}

// The test server's address of `database` with the password written into it.
QString withPasswordInside(const QString& url, const QString& password, bool inUserPart)
{
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(password));
    if (!inUserPart)
        return url + (url.contains(u'?') ? u'&' : u'?') + QStringLiteral("password=") + encoded;
    const qsizetype at = url.indexOf(u'@', url.indexOf(QLatin1String("://")) + 3);
    return at < 0 ? QString() : url.left(at) + u':' + encoded + url.mid(at);
}

}  // namespace

class TstLoginAddressPassword : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void thePasswordIsCutFromTheAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("password");
        QTest::newRow("user part") << "postgresql://zev:Gizli.7@db.klinik/zev" << "postgresql://zev@db.klinik/zev"
                                   << "Gizli.7";
        QTest::newRow("user part, encoded, with options")
            << "postgresql://zev:p%40ss%3Aw%2F1@db:5432/zev?sslmode=require"
            << "postgresql://zev@db:5432/zev?sslmode=require" << "p@ss:w/1";
        QTest::newRow("user part, Turkish letters") << "postgres://zev:%C5%9Fifre%C4%B0@db/zev" << "postgres://zev@db/zev"
                                                    << "şifreİ";
        QTest::newRow("only option") << "postgres://db/zev?password=Gizli" << "postgres://db/zev" << "Gizli";
        QTest::newRow("option between others") << "postgresql://db/zev?sslmode=require&password=Gizli&connect_timeout=5"
                                               << "postgresql://db/zev?sslmode=require&connect_timeout=5" << "Gizli";
        QTest::newRow("option first") << "postgresql://db/zev?password=a%26b&sslmode=require"
                                      << "postgresql://db/zev?sslmode=require" << "a&b";
        QTest::newRow("socket folder as option") << "postgresql://zev@/zev?host=/tmp/pg&password=s1"
                                                 << "postgresql://zev@/zev?host=/tmp/pg" << "s1";
        QTest::newRow("both places: the option counts") << "postgresql://zev:a@db/zev?password=b"
                                                        << "postgresql://zev@db/zev" << "b";
        QTest::newRow("option without a database") << "postgresql://db?password=x" << "postgresql://db" << "x";
        QTest::newRow("empty password") << "postgresql://zev:@db/zev" << "postgresql://zev@db/zev" << "";
        QTest::newRow("user without password") << "postgresql://zev@db:5432/zev" << "postgresql://zev@db:5432/zev"
                                               << "";
        QTest::newRow("an option that is not it") << "postgresql://db/zev?passfile=/x&application_name=p"
                                                  << "postgresql://db/zev?passfile=/x&application_name=p" << "";
        QTest::newRow("host, port, database") << "zev@sunucu:5432/zev" << "zev@sunucu:5432/zev" << "";
        QTest::newRow("file with ':' and '@'") << "/mnt/a:b@c/zev_vt.mde" << "/mnt/a:b@c/zev_vt.mde" << "";
        QTest::newRow("UNC share") << "\\\\SUNUCU\\ZEV\\zev_vt.mde" << "\\\\SUNUCU\\ZEV\\zev_vt.mde" << "";
        QTest::newRow("empty") << "" << "" << "";
    }
    void thePasswordIsCutFromTheAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, stored);
        QFETCH(QString, password);
        QCOMPARE(addressWithoutPassword(address), stored);
        QCOMPARE(passwordInAddress(address), password);
        if (serverAddressUri(address).isEmpty() || !address.contains(QLatin1String("://")))
            return;
        // The server's client reads the same address less its password, and that password.
        QMap<QString, QString> original = libpqOptions(address);
        QVERIFY(!original.contains(QStringLiteral("<invalid>")));
        QCOMPARE(original.value(QStringLiteral("password")), password);
        original.remove(QStringLiteral("password"));
        QCOMPARE(libpqOptions(stored), original);
    }

    // On the test server, with the database password setting wrong for it: the password typed
    // into the address signs in, the settings get the address without it, and nothing of the
    // password is left in them.
    void aLoginWithThePasswordInTheAddress_data()
    {
        QTest::addColumn<bool>("inUserPart");
        QTest::newRow("user part") << true;
        QTest::newRow("option") << false;
    }
    void aLoginWithThePasswordInTheAddress()
    {
        QFETCH(bool, inUserPart);
        ZEV_REQUIRE_PG_TEST_SERVER(server);
        const QString typed = withPasswordInside(server.url, server.password, inUserPart);
        if (typed.isEmpty())
            QSKIP("the test server's address names no user");
        const QString stored = addressWithoutPassword(typed);
        QVERIFY(!stored.contains(QString::fromLatin1(QUrl::toPercentEncoding(server.password))));
        QVERIFY(!stored.contains(server.password));

        Shell s;
        QVERIFY(s.isValid());
        SettingsStore st = s.userSettings();
        st.setLoginChoice(QStringLiteral("1"));
        st.setShareAddress(QString());
        st.setValue(QStringLiteral("K_DB_PASS"), QStringLiteral("baska-bir-sifre"));
        {
            TF_Login login(s.makeContext());
            login.cmbbaglanti->setCurrentIndex(1);
            s.dialogs.answerInput(typed);
            login.btnbaglanti->click();
            // Said once, when the address is entered; "+" stores it at once, without the password.
            QCOMPARE(s.dialogs.texts(Kind::Inform), QStringList{kNotStored});
            QCOMPARE(s.dialogs.last(Kind::Inform)->title, QStringLiteral("Bilgi"));
            QCOMPARE(s.userSettings().shareAddress(), stored);

            login.txtLogin_Pass->setText(SettingsStore::defaultPassword());
            login.btnonay->click();
            QCOMPARE(s.dialogs.count(Kind::Inform), 1);
            QCOMPARE(login.result(), int(QDialog::Accepted));
            QVERIFY(s.connection.isOpen());
            QVERIFY(s.context->connectionString().isServer());
            // The address the program goes on with holds no password either.
            QCOMPARE(s.connection.databasePath(), stored);
            QCOMPARE(s.context->connectionString().dataSource(), stored);
            login.done(QDialog::Accepted);
        }
        s.connection.close();
        QCOMPARE(s.userSettings().shareAddress(), stored);
        QCOMPARE(s.userSettings().value(QStringLiteral("K_DB_PASS")), QStringLiteral("baska-bir-sifre"));
        QFile file(s.userSettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString raw = QString::fromUtf8(file.readAll());
        QVERIFY(!raw.contains(server.password));
        QVERIFY(!raw.contains(QString::fromLatin1(QUrl::toPercentEncoding(server.password))));

        // The next start has the address without the password: the setting's password, wrong
        // here, is refused by the server.
        TF_Login next(s.makeContext());
        QCOMPARE(next.shareAddress(), stored);
        next.txtLogin_Pass->setText(SettingsStore::defaultPassword());
        next.btnonay->click();
        QCOMPARE(next.result(), int(QDialog::Rejected));
        QVERIFY(!s.connection.isOpen());
        next.done(QDialog::Rejected);
    }

    // An address stored with its password by an earlier version still connects once, and is
    // stored without it from then on.
    void anAddressStoredWithItsPasswordIsCleanedAtClosing()
    {
        ZEV_REQUIRE_PG_TEST_SERVER(server);
        const QString typed = withPasswordInside(server.url, server.password, false);
        Shell s;
        QVERIFY(s.isValid());
        SettingsStore st = s.userSettings();
        st.setLoginChoice(QStringLiteral("1"));
        st.setShareAddress(typed);
        {
            TF_Login login(s.makeContext());
            login.txtLogin_Pass->setText(SettingsStore::defaultPassword());
            login.btnonay->click();
            QCOMPARE(login.result(), int(QDialog::Accepted));
            QVERIFY(s.dialogs.entries().isEmpty());
            login.done(QDialog::Accepted);
        }
        s.connection.close();
        QCOMPARE(s.userSettings().shareAddress(), addressWithoutPassword(typed));
        QFile file(s.userSettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!QString::fromUtf8(file.readAll()).contains(server.password));
    }
};

QTEST_MAIN(TstLoginAddressPassword)
#include "tst_login_address_password.moc"
