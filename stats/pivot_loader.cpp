#include "pivot_loader.h"

#include "connection.h"
#include "dataset.h"
#include "db_error.h"
#include "sql_exec.h"

#include <QThread>
#include <algorithm>
#include <new>

namespace zev::stats {

namespace {

// Hands the rows on to the pivot's reader, counting them, and stops when asked to.
class CountingSink final : public RowSink {
public:
    CountingSink(PivotDataReader& reader, const std::atomic<bool>& cancel, std::atomic<int>& rows,
                 std::function<void()> onColumns)
        : m_reader(reader), m_cancel(cancel), m_rows(rows), m_onColumns(std::move(onColumns))
    {
    }

    void columns(const RowView& result) override
    {
        m_reader.columns(result);
        m_onColumns();
    }

    bool row(const RowView& row) override
    {
        if (m_cancel.load(std::memory_order_relaxed))
            return false;
        m_reader.row(row);
        m_rows.store(m_reader.recordCount(), std::memory_order_relaxed);
        return true;
    }

private:
    PivotDataReader& m_reader;
    const std::atomic<bool>& m_cancel;
    std::atomic<int>& m_rows;
    std::function<void()> m_onColumns;
};

}  // namespace

PivotLoader::PivotLoader(const QString& databasePath, const QString& statement, const QStringList& dateFields,
                         const QString& countStatement, QObject* parent)
    : QObject(parent), m_path(databasePath), m_statement(statement), m_dateFields(dateFields),
      m_countStatement(countStatement)
{
}

PivotLoader::~PivotLoader()
{
    m_cancel = true;
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

bool PivotLoader::start()
{
    if (m_thread)
        return false;
    m_cancel = false;
    m_rows = 0;
    m_expected = 0;
    m_thread = QThread::create([this] { run(); });
    m_thread->setObjectName(QStringLiteral("PivotLoader"));
    m_thread->start();
    return true;
}

void PivotLoader::cancel()
{
    m_cancel = true;
}

void PivotLoader::done()
{
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

// On the loader's thread. What it finds is posted to the loader's own thread as its last step;
// a loader destroyed meanwhile takes its posted events with it.
void PivotLoader::run()
{
    std::shared_ptr<const PivotData> data;
    QString error;
    bool stopped = false;
    {
        Connection connection;
        connection.setDatabasePath(m_path);
        connection.setPassword(m_password);
        connection.setReadOnly(true);
        Dataset query(connection, QStringLiteral("qIstatistik"));
        PivotDataReader reader(m_dateFields);
        CountingSink sink(reader, m_cancel, m_rows, [this, &reader] {
            std::shared_ptr<const PivotData> fields = reader.fields();
            QMetaObject::invokeMethod(this, [this, fields] { emit fieldsKnown(fields); }, Qt::QueuedConnection);
        });
        try {
            connection.open();
            if (!m_countStatement.isEmpty()) {
                query.setSql(m_countStatement);
                query.open();
                const int expected = query.fieldCount() > 0 ? query.fieldAt(0).value().toInt() : 0;
                query.close();
                reader.reserve(expected);
                m_expected = std::max(0, expected);
            }
            query.setSql(m_statement);
            stopped = !query.stream(sink);
            if (!stopped)
                data = reader.finish();
        } catch (const DbError& e) {
            error = errorBoxText(e.message(), e.statement().isEmpty() ? query.displayStatement() : e.statement());
        } catch (const std::bad_alloc&) {
            error = QStringLiteral("Kayıtlar okunurken bellek yetmedi; kayıtlar gösterilemiyor.");
        }
    }
    QMetaObject::invokeMethod(this, [this, data, error, stopped] {
        done();
        if (!error.isEmpty())
            emit failed(error);
        else if (stopped)
            emit cancelled();
        else
            emit finished(data);
    }, Qt::QueuedConnection);
}

}  // namespace zev::stats
