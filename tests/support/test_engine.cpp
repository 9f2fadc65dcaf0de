#include "test_engine.h"

#include "pg_test_env.h"
#include "server_sql.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>

namespace zev::test {

namespace {

QString uniquePart()
{
    return QStringLiteral("%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate(), 0, 16);
}

// Without the server a test binary asked to run on it ends here: skipped (CTest's skip status),
// or failed under CI, which never passes by skipping.
void requireServer()
{
    if (!qEnvironmentVariableIsEmpty("ZEV_TEST_PG_URL") && !qEnvironmentVariableIsEmpty("ZEV_TEST_PG_PASSWORD"))
        return;
    std::fprintf(stderr, "ZEV_TEST_ENGINE=postgres, but there is no test database server: ZEV_TEST_PG_URL and "
                         "ZEV_TEST_PG_PASSWORD are not set (scripts/test starts one)\n");
    std::exit(runningInCi() ? 1 : 77);
}

// The template of the process: the delivered database copied onto the server once, by the same
// copy the clinics use (zev-makedb --copy); dropped when the process ends.
class Template {
public:
    Template()
    {
        requireServer();
        const QString name = QStringLiteral("zev_tpl_") + uniquePart();
        if (!serverCommand(serverUrl({}), QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(name), &m_error))
            return;
        m_name = name;
        QProcess copy;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), qEnvironmentVariable("ZEV_TEST_PG_PASSWORD"));
        copy.setProcessEnvironment(env);
        copy.start(QStringLiteral(ZEV_MAKEDB),
                   {QStringLiteral("--copy"), QStringLiteral(ZEV_TEMPLATE_DATABASE), pgDatabaseUrl(qEnvironmentVariable("ZEV_TEST_PG_URL"), name)});
        if (!copy.waitForFinished(120000) || copy.exitStatus() != QProcess::NormalExit || copy.exitCode() != 0) {
            m_error = QStringLiteral("the delivered database was not copied to the server: ")
                      + QString::fromUtf8(copy.readAllStandardError()).trimmed();
            return;
        }
        const QString url = pgDatabaseUrl(qEnvironmentVariable("ZEV_TEST_PG_URL"), name);
        for (const QString& statement : sqliteFunctionStatements())
            if (!serverCommand(url, statement, &m_error))
                return;
        m_ready = true;
    }
    ~Template()
    {
        if (!m_name.isEmpty()) {
            QString ignored;
            serverCommand(serverUrl({}), QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_name), &ignored);
        }
    }
    bool ready() const { return m_ready; }
    const QString& name() const { return m_name; }
    const QString& error() const { return m_error; }

private:
    QString m_name;
    QString m_error;
    bool m_ready = false;
};

Template& processTemplate()
{
    static Template t;
    return t;
}

}  // namespace

bool onServer()
{
    return qEnvironmentVariable("ZEV_TEST_ENGINE").trimmed().compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0;
}

QString serverPassword()
{
    return onServer() ? qEnvironmentVariable("ZEV_TEST_PG_PASSWORD") : QString();
}

ServerDatabase::ServerDatabase()
{
    Template& t = processTemplate();
    if (!t.ready()) {
        m_error = t.error();
        return;
    }
    static int counter = 0;
    const QString name = QStringLiteral("zev_t_%1_%2").arg(uniquePart()).arg(++counter);
    if (!serverCommand(serverUrl({}), QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(name, t.name()), &m_error))
        return;
    m_name = name;
    m_url = serverUrl(name);
}

ServerDatabase::~ServerDatabase()
{
    if (m_name.isEmpty())
        return;
    QString ignored;
    serverCommand(serverUrl({}), QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_name), &ignored);
}

}  // namespace zev::test
