// The "DİĞER" connection to a database server: the address forms the share-address field takes,
// and the database password, which goes to the server login and nowhere else.

#include "connection_string.h"
#include "pg_test_env.h"
#include "schema_postgres.h"
#include "shell_fixture.h"

#include <QComboBox>
#include <QDebug>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;

namespace {

const QString kSecret = QStringLiteral("Gizli-Şifre-7319");
QStringList g_messages;  // debug and warning output while a test runs

void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages << message;
}

}  // namespace

class TstLoginServer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void addressForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("uri");  // empty: a file path
        QTest::newRow("uri") << "postgresql://db.klinik.local/zev" << "postgresql://db.klinik.local/zev";
        QTest::newRow("short scheme, options") << "postgres://zev@10.0.0.5:5433/onko?sslmode=require"
                                               << "postgres://zev@10.0.0.5:5433/onko?sslmode=require";
        QTest::newRow("scheme in capitals") << "PostgreSQL://sunucu/zev" << "PostgreSQL://sunucu/zev";
        QTest::newRow("host, port, database") << "sunucu:5432/zev" << "postgresql://sunucu:5432/zev";
        QTest::newRow("with spaces around") << "  10.0.0.5:5432/zev_klinik " << "postgresql://10.0.0.5:5432/zev_klinik";
        QTest::newRow("user before host") << "onkoloji@db-1.hastane:6432/zev" << "postgresql://onkoloji@db-1.hastane:6432/zev";
        QTest::newRow("IPv6") << "[::1]:5432/zev" << "postgresql://[::1]:5432/zev";
        QTest::newRow("UNC share") << "\\\\SUNUCU\\ZEV\\zev_vt.mde" << "";
        QTest::newRow("share with slashes") << "//sunucu/zev/zev_vt.mde" << "";
        QTest::newRow("mounted share") << "/mnt/zev/zev_vt.mde" << "";
        QTest::newRow("drive path") << "Z:\\ZEV\\zev_vt.mde" << "";
        QTest::newRow("drive, forward slashes") << "Z:/zev/zev_vt.mde" << "";
        QTest::newRow("drive-relative path") << "C:5432/zev" << "";
        QTest::newRow("relative path, no port") << "sunucu/zev" << "";
        QTest::newRow("port not a number") << "sunucu:port/zev" << "";
        QTest::newRow("port too large") << "sunucu:70000/zev" << "";
        QTest::newRow("a folder after the database") << "sunucu:5432/zev/zev_vt.mde" << "";
        QTest::newRow("scheme alone") << "postgresql://" << "";
        QTest::newRow("empty") << "" << "";
    }
    void addressForms()
    {
        QFETCH(QString, typed);
        QFETCH(QString, uri);
        QCOMPARE(ConnectionString::serverUri(typed), uri);
    }

    void aPasswordInTheAddressIsNeverShown_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::newRow("in the user part") << "postgresql://zev:Parola1@db/zev" << "postgresql://zev:***@db/zev";
        QTest::newRow("as an option") << "postgresql://db/zev?sslmode=require&password=Parola1&x=1"
                                      << "postgresql://db/zev?sslmode=require&password=***&x=1";
        QTest::newRow("none") << "postgresql://zev@db:5432/zev" << "postgresql://zev@db:5432/zev";
        QTest::newRow("a file keeps its name") << "/mnt/a:b@c/zev_vt.mde" << "/mnt/a:b@c/zev_vt.mde";
    }
    void aPasswordInTheAddressIsNeverShown()
    {
        QFETCH(QString, address);
        QFETCH(QString, shown);
        QCOMPARE(ConnectionString::shownAddress(address), shown);
        QString out;
        QDebug(&out) << ConnectionString::forServer(address, kSecret);
        QVERIFY(!out.contains(kSecret));
        QVERIFY(!out.contains(QStringLiteral("Parola1")));
    }

    // A server that does not answer (a closed local port): the login fails as for a file, says
    // which server, and the password appears in no box, no debug output and no stored setting.
    void anUnreachableServerNeverShowsThePassword_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("uri");
        QTest::newRow("host, port, database") << "127.0.0.1:1/zev" << "postgresql://127.0.0.1:1/zev";
        QTest::newRow("uri") << "postgresql://zev@127.0.0.1:1/zev" << "postgresql://zev@127.0.0.1:1/zev";
    }
    void anUnreachableServerNeverShowsThePassword()
    {
        QFETCH(QString, address);
        QFETCH(QString, uri);
        Shell s;
        QVERIFY(s.isValid());
        SettingsStore st = s.userSettings();
        st.setLoginChoice(QStringLiteral("1"));
        st.setShareAddress(address);
        st.setValue(QStringLiteral("K_DB_PASS"), kSecret);

        g_messages.clear();
        const QtMessageHandler before = qInstallMessageHandler(collect);
        {
            TF_Login login(s.makeContext());
            login.txtLogin_Pass->setText(QStringLiteral("4826TZB"));
            login.btnonay->click();
            QCOMPARE(login.result(), int(QDialog::Rejected));
            QCOMPARE(s.connection.databasePath(), uri);
            QVERIFY(!s.connection.isOpen());
            login.done(QDialog::Rejected);
        }
        qInstallMessageHandler(before);

        const QStringList boxes = s.dialogs.texts(Kind::Inform);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith(QStringLiteral("Bağlantı Başarız Tekrar Deneyiniz\nSunucuya bağlanılamadı: ")
                                          + uri),
                 qPrintable(boxes.first()));
        // Not taken for a file: no file check, no backup folder.
        QVERIFY(!boxes.first().contains(QStringLiteral("Dosya")));
        QVERIFY(!QFileInfo::exists(s.dir.filePath(QStringLiteral("Yedek"))));
        for (const ScriptedDialogs::Entry& e : s.dialogs.entries())
            QVERIFY(!e.title.contains(kSecret) && !e.text.contains(kSecret) && !e.detail.contains(kSecret));
        for (const QString& m : g_messages)
            QVERIFY2(!m.contains(kSecret), qPrintable(m));
        // Nothing of the attempt reached the activity log, and the password is where it was.
        QCOMPARE(s.rows(QStringLiteral("SELECT COUNT(*) FROM T_LOG")), QStringList{"0"});
        QFile settings(s.userSettingsFile());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QString stored = QString::fromUtf8(settings.readAll());
        QCOMPARE(stored.count(QStringLiteral("K_DB_PASS")), 1);
    }

    // With a file path in the same field the file opens as before, and no password goes with it.
    void aSharedFileStillOpens()
    {
        Shell s;
        QVERIFY(s.isValid());
        QTemporaryDir share;
        const QString copy = share.filePath(QStringLiteral("zev_vt.mde"));
        QVERIFY(QFile::copy(s.dir.databasePath(), copy));
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
        SettingsStore st = s.userSettings();
        st.setLoginChoice(QStringLiteral("1"));
        st.setShareAddress(copy);
        st.setValue(QStringLiteral("K_DB_PASS"), kSecret);
        TF_Login login(s.makeContext());
        login.txtLogin_Pass->setText(QStringLiteral("4826TZB"));
        login.btnonay->click();
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QCOMPARE(s.connection.databasePath(), copy);
        QVERIFY(s.connection.isOpen());
        QVERIFY(!s.context->connectionString().isServer());
        login.done(QDialog::Accepted);
    }

    // On the test server: the database password setting is the server login's password. With the
    // right one the login goes through; with a wrong one it fails, naming neither.
    void aServerLoginUsesTheDatabasePasswordSetting_data()
    {
        QTest::addColumn<bool>("rightPassword");
        QTest::newRow("right") << true;
        QTest::newRow("wrong") << false;
    }
    void aServerLoginUsesTheDatabasePasswordSetting()
    {
        QFETCH(bool, rightPassword);
        ZEV_REQUIRE_PG_TEST_SERVER(server);
        Connection admin;
        admin.setDatabasePath(server.url);
        admin.setPassword(server.password);
        admin.open();
        const QString name = QStringLiteral("zevlogin_%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
        admin.executeEngineSql(QStringLiteral("CREATE DATABASE %1").arg(name));
        struct Drop {
            Connection& c;
            QString name;
            ~Drop()
            {
                try {
                    c.executeEngineSql(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
                } catch (...) {
                }
            }
        } drop{admin, name};
        const QString url = pgDatabaseUrl(server.url, name);
        {
            Connection c;
            c.setDatabasePath(url);
            c.setPassword(server.password);
            c.open();
            for (const QString& statement : schema::postgresCreateStatements())
                c.executeEngineSql(statement);
        }

        Shell s;
        QVERIFY(s.isValid());
        SettingsStore st = s.userSettings();
        st.setLoginChoice(QStringLiteral("1"));
        st.setShareAddress(url);
        st.setValue(QStringLiteral("K_DB_PASS"), rightPassword ? server.password : kSecret);
        g_messages.clear();
        const QtMessageHandler before = qInstallMessageHandler(collect);
        {
            TF_Login login(s.makeContext());
            login.txtLogin_Pass->setText(QStringLiteral("4826TZB"));
            login.btnonay->click();
            QCOMPARE(login.result(), int(rightPassword ? QDialog::Accepted : QDialog::Rejected));
            QCOMPARE(s.connection.isOpen(), rightPassword);
            QVERIFY(s.context->connectionString().isServer());
            login.done(login.result());
        }
        qInstallMessageHandler(before);
        s.connection.close();
        const QStringList boxes = s.dialogs.texts(Kind::Inform);
        if (rightPassword) {
            QCOMPARE(boxes, QStringList());
        } else {
            QCOMPARE(boxes.size(), 1);
            QVERIFY2(boxes.first().startsWith(QStringLiteral("Bağlantı Başarız Tekrar Deneyiniz\nSunucuya bağlanılamadı: ")),
                     qPrintable(boxes.first()));
        }
        for (const QString& secret : {kSecret, server.password}) {
            for (const QString& b : boxes)
                QVERIFY(!b.contains(secret));
            for (const QString& m : g_messages)
                QVERIFY(!m.contains(secret));
        }
    }

    // The "+" button says which forms the address takes.
    void theShareButtonNamesTheForms()
    {
        Shell s;
        TF_Login login(s.makeContext());
        const QString tip = login.btnbaglanti->toolTip();
        QVERIFY(tip.contains(QStringLiteral("postgresql://sunucu/veritabanı")));
        QVERIFY(tip.contains(QStringLiteral("sunucu:port/veritabanı")));
        QVERIFY(tip.contains(QStringLiteral("zev_vt.mde")));
    }
};

QTEST_MAIN(TstLoginServer)
#include "tst_login_server.moc"
