#include "dashboard_loader.h"

#include "connection.h"
#include "db_error.h"
#include "sql_exec.h"

#include <QThread>

namespace zev {

DashboardLoader::DashboardLoader(QObject* parent) : QObject(parent)
{
}

DashboardLoader::~DashboardLoader()
{
    stop();
}

void DashboardLoader::request(const QString& path, const QString& password, const QDateTime& now)
{
    const Job job{path, password, now};
    if (m_thread) {
        m_stop = true;
        m_waiting = job;
        return;
    }
    start(job);
}

void DashboardLoader::cancel()
{
    m_waiting.reset();
    if (m_thread)
        m_stop = true;
}

void DashboardLoader::stop()
{
    cancel();
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

void DashboardLoader::start(const Job& job)
{
    m_stop = false;
    const StepHook hook = m_hook;
    const quint64 generation = ++m_generation;
    m_thread = QThread::create([this, job, hook, generation] {
        DashboardCounts counts;
        {
            Connection connection;
            connection.setDatabasePath(job.path);
            connection.setPassword(job.password);
            connection.setReadOnly(true);
            const QDateTime now = job.now;
            connection.setClock([now] { return now; });
            try {
                connection.open();
                counts = readDashboardCounts(connection, now, [this, &hook] {
                    if (hook)
                        hook(m_stop);
                    return !m_stop.load();
                });
            } catch (const DbError& e) {
                counts.errors << errorBoxText(e.message(), e.statement());
            } catch (const std::exception& e) {
                counts.errors << QString::fromUtf8(e.what());
            }
        }
        // Posted to the loader's thread; a loader destroyed meanwhile takes the event with it.
        QMetaObject::invokeMethod(this, [this, generation, counts] { finished(generation, counts); }, Qt::QueuedConnection);
    });
    m_thread->setObjectName(QStringLiteral("DashboardLoader"));
    m_thread->start();
}

void DashboardLoader::finished(quint64 generation, const DashboardCounts& counts)
{
    if (!m_thread || generation != m_generation)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    const bool stopped = m_stop.exchange(false) || counts.cancelled;
    if (m_waiting) {
        const Job next = *m_waiting;
        m_waiting.reset();
        start(next);
        return;
    }
    if (!stopped)
        emit ready(counts);
}

}  // namespace zev
