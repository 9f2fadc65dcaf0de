// zev-sql's --db with a database server's address: passed on as an address (never looked for as
// a file), shown without its password, the password taken from the environment only.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Result {
    int code = -1;
    QString out;
    QString err;
};

Result zevSql(const QStringList& args, const QProcessEnvironment& env)
{
    Result r;
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZEV_SQL), args);
    if (!p.waitForStarted(30000) || !p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

const QString kSecret = QStringLiteral("Gizli-Şifre-5521");

}  // namespace

class TestZevSqlServer : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;  // no settings of the machine's user are read

    QProcessEnvironment environment(bool withPassword) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
        env.remove(QStringLiteral("PGPASSWORD"));
        if (withPassword)
            env.insert(QStringLiteral("PGPASSWORD"), kSecret);
        return env;
    }

private slots:
    // A server on a closed local port: the connection fails, naming the address as given (not as
    // a file path of this platform), and neither password is written anywhere.
    void anUnreachableServer_data()
    {
        QTest::addColumn<QString>("db");
        QTest::addColumn<QString>("shown");
        QTest::newRow("uri") << "postgresql://127.0.0.1:1/zev" << "postgresql://127.0.0.1:1/zev";
        QTest::newRow("host, port, database") << "127.0.0.1:1/zev" << "postgresql://127.0.0.1:1/zev";
        QTest::newRow("password in the address") << "postgresql://zev:Parola9@127.0.0.1:1/zev"
                                                 << "postgresql://zev:***@127.0.0.1:1/zev";
    }
    void anUnreachableServer()
    {
        QFETCH(QString, db);
        QFETCH(QString, shown);
        for (const bool withPassword : {true, false}) {
            const Result r = zevSql({QStringLiteral("--db"), db, QStringLiteral("SELECT 1 AS X")}, environment(withPassword));
            QCOMPARE(r.code, 2);
            QVERIFY2(r.err.startsWith(QStringLiteral("zev-sql: cannot open the database '%1': ").arg(shown)), qPrintable(r.err));
            QCOMPARE(r.out, QString());
            QVERIFY(!r.err.contains(kSecret));
            QVERIFY(!r.err.contains(QStringLiteral("Parola9")));
        }
    }

    // Only the environment carries the password: there is no option for it.
    void noPasswordOnTheCommandLine_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("--password") << "--password";
        QTest::newRow("-p") << "-p";
    }
    void noPasswordOnTheCommandLine()
    {
        QFETCH(QString, option);
        const Result r = zevSql({QStringLiteral("--db"), QStringLiteral("127.0.0.1:1/zev"), option, kSecret,
                                 QStringLiteral("SELECT 1")},
                                environment(false));
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("Unknown option")), qPrintable(r.err));
    }

    // What is no server address stays a file path, as before.
    void aPathIsStillAFile_data()
    {
        QTest::addColumn<QString>("db");
        QTest::newRow("relative, no port") << "sunucu/zev";
        QTest::newRow("drive-relative") << "C:5432/zev";
    }
    void aPathIsStillAFile()
    {
        QFETCH(QString, db);
        const Result r = zevSql({QStringLiteral("--db"), db, QStringLiteral("SELECT 1")}, environment(true));
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.startsWith(QStringLiteral("zev-sql: cannot open the database '%1': ").arg(db)), qPrintable(r.err));
        QVERIFY(!r.err.contains(QStringLiteral("postgresql://")));
    }
};

QTEST_MAIN(TestZevSqlServer)
#include "tst_zev_sql_server.moc"
