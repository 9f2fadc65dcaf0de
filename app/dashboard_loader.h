#pragma once
// Reads the dashboard's counts off the user-interface thread: one thread at a time with a
// read-only connection of its own to the database (a connection is never shared between
// threads). A newer request supersedes an older one: the running reading is asked to stop and
// the newest request follows it. The counts arrive as a signal on the loader's own thread.
// Destroying the loader stops the reading and waits for its thread, at most about one
// statement's time.

#include "dashboard_counts.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <optional>

class QThread;

namespace zev {

class DashboardLoader : public QObject {
    Q_OBJECT
public:
    // Called on the reading's thread before each statement and row, with the stop flag.
    using StepHook = std::function<void(const std::atomic<bool>& stop)>;

    explicit DashboardLoader(QObject* parent = nullptr);
    ~DashboardLoader() override;

    // `path` and `password` as the program's connection has them; `now` is the moment counted at.
    void request(const QString& path, const QString& password, const QDateTime& now);
    // Stops the running reading and drops the waiting one: nothing arrives from them.
    void cancel();
    // Stops and waits for the thread.
    void stop();
    // A reading is running or waiting.
    bool isBusy() const { return m_thread != nullptr || m_waiting.has_value(); }

    // For tests: slows or observes the reading.
    void setStepHook(StepHook hook) { m_hook = std::move(hook); }

signals:
    void ready(const zev::DashboardCounts& counts);

private:
    struct Job {
        QString path;
        QString password;
        QDateTime now;
    };
    void start(const Job& job);
    void finished(quint64 generation, const DashboardCounts& counts);

    QThread* m_thread = nullptr;
    std::atomic<bool> m_stop{false};
    quint64 m_generation = 0;  // of the running thread: what a stopped one posted is dropped
    std::optional<Job> m_waiting;
    StepHook m_hook;
};

}  // namespace zev
