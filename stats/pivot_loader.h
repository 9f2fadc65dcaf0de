#pragma once
// Reads the records of a statement into a PivotData off the user-interface thread: a thread of
// its own with a read-only connection of its own to the database file (a connection is never
// shared between threads), the rows streamed into the pivot's store as they come. The results
// arrive as signals on the thread that owns the loader. Destroying the loader stops the reading
// and waits for its thread.

#include "pivot_model.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

class QThread;

namespace zev::stats {

class PivotLoader : public QObject {
    Q_OBJECT
public:
    // `countStatement`, when given, counts about as many rows as the statement gives (one field):
    // the store makes room for them at once and expectedRows() tells how far the reading is.
    PivotLoader(const QString& databasePath, const QString& statement, const QStringList& dateFields,
                const QString& countStatement = {}, QObject* parent = nullptr);
    ~PivotLoader() override;
    // The server login's password when the database is on a server.
    void setPassword(const QString& password) { m_password = password; }

    // Starts a reading; false while one is still running.
    bool start();
    // Asks the running reading to stop; cancelled() follows.
    void cancel();
    bool isRunning() const { return m_thread != nullptr; }
    // Rows read so far by the running reading (from any thread).
    int rowsRead() const { return m_rows.load(std::memory_order_relaxed); }
    // About how many rows the running reading gives; 0 while not known.
    int expectedRows() const { return m_expected.load(std::memory_order_relaxed); }

signals:
    // The result's fields, without records, before the first row is read.
    void fieldsKnown(std::shared_ptr<const PivotData> fields);
    void finished(std::shared_ptr<const PivotData> data);
    // The reading failed: the text of the "Hata" box.
    void failed(const QString& text);
    void cancelled();

private:
    void run();
    void done();

    QString m_path;
    QString m_password;
    QString m_statement;
    QStringList m_dateFields;
    QString m_countStatement;
    QThread* m_thread = nullptr;
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_rows{0};
    std::atomic<int> m_expected{0};
};

}  // namespace zev::stats
