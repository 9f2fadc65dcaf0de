#include "app_context.h"

#include "clock.h"
#include "connection.h"
#include "dialogs.h"

#include <QTimer>

namespace zev {

AppContext::AppContext(Connection& connection, Dialogs& dialogs, Clock& clock, const QDir& programDir,
                       const QString& userSettingsFile)
    : qTmp(connection, QStringLiteral("qTmp")),
      qTmp1(connection, QStringLiteral("qTmp1")),
      qTmp2(connection, QStringLiteral("qTmp2")),
      qTmp3(connection, QStringLiteral("qTmp3")),
      qtmp4(connection, QStringLiteral("qtmp4")),
      qtmp7(connection, QStringLiteral("qtmp7")),
      qtmp_premedikasyon(connection, QStringLiteral("qtmp_premedikasyon")),
      qtmp_pre_kur(connection, QStringLiteral("qtmp_pre_kur")),
      qLog(connection, QStringLiteral("qLog")),
      qIl(connection, QStringLiteral("qIl")),
      qIlce(connection, QStringLiteral("qIlce")),
      qTaniIcd(connection, QStringLiteral("qTaniIcd")),
      qHastane(connection, QStringLiteral("qHastane")),
      qDoktor(connection, QStringLiteral("qDoktor")),
      m_connection(connection),
      m_dialogs(dialogs),
      m_clock(clock),
      m_programDir(programDir),
      m_settings(programDir.path(), userSettingsFile)
{
    m_connection.setClock([&clock] { return clock.now(); });
    m_connection.setErrorReporter([&dialogs](const QString& title, const QString& text) {
        dialogs.inform(title, text);
    });

    qIl.setSql(QStringLiteral("SELECT * FROM t_il ORDER BY PLAKA"));
    qIlce.setSql(QStringLiteral("SELECT * FROM t_ilce ORDER BY ILCEID"));
    qTaniIcd.setSql(QStringLiteral(
        "SELECT t_tani_icd.*,ICD_GENEL&' '&ACIKLAMA AS DEGER FROM t_tani_icd ORDER BY ID"));
    qHastane.setSql(QStringLiteral("SELECT * FROM t_hastane_tanim"));
    qDoktor.setSql(QStringLiteral("SELECT ID,AD&' '&SOYAD AS ISIM FROM t_doktor_tanim"));
}

AppContext::~AppContext()
{
    // The connection outlives the context; it must not call back into a dead one.
    m_connection.setErrorReporter({});
    m_connection.setClock({});
}

void AppContext::setConnectionString(const ConnectionString& cs)
{
    m_connectionString = cs;
    m_connection.setDatabasePath(cs.dataSource());
}

QDateTime AppContext::now() const
{
    return m_clock.now();
}

bool AppContext::EnsureConnected()
{
    if (!m_connection.isOpen() && !m_connection.databasePath().isEmpty()) {
        m_connection.open();
        setIdleTimerEnabled(false);
    }
    return m_connection.isOpen();
}

void AppContext::setIdleTimer(QTimer* timer)
{
    m_idleTimer = timer;
}

void AppContext::setIdleTimerEnabled(bool on)
{
    if (!m_idleTimer)
        return;
    if (on)
        m_idleTimer->start();
    else
        m_idleTimer->stop();
}

bool AppContext::idleTimerEnabled() const
{
    return m_idleTimer && m_idleTimer->isActive();
}

void AppContext::openLookups()
{
    for (Dataset* q : {&qIl, &qIlce, &qTaniIcd, &qHastane, &qDoktor})
        if (!q->isOpen())
            q->open();
}

void AppContext::closeLookups()
{
    for (Dataset* q : {&qIl, &qIlce, &qTaniIcd, &qHastane, &qDoktor})
        if (q->isOpen())
            q->close();
}

}  // namespace zev
