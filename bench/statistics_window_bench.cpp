// zev-stats-bench: the statistics window at clinic scale. Fills a copy of the delivered database
// with the synthetic clinic of zev-bench (or reuses the one it made before) and a dozen doctors,
// then times reading the pivot's records straight into the pivot's store, opening the window (until
// it is shown and usable, and until its records, read on the window's own thread, are in), the
// longest the user interface waits meanwhile, the changes a user makes to the layout (a field
// into the rows, one with a value per patient, a filter, a sort) and the export of the result.
// Prints the median of repeated runs of each step and the process's peak memory. Run by hand:
//
//   build/bin/zev-stats-bench [work folder] [scale]     (defaults: /tmp/zev-stats-bench, 1)

#include "app_context.h"
#include "clock.h"
#include "connection.h"
#include "dataset.h"
#include "dialogs.h"
#include "generator.h"
#include "pivot_model.h"
#include "statistics_window.h"
#include "timing.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sqlite3.h>

using namespace zev;
using bench::median;
using bench::msSince;
using bench::out;

namespace {

const QDateTime kNow(QDate(2025, 3, 12), QTime(10, 30, 0));

class BenchClock final : public Clock {
public:
    QDateTime now() const override { return kNow; }
};

// The export's dialog gets a file in the work folder and its question No; any other box is
// noted, and a step that shows one has failed.
class BenchDialogs final : public Dialogs {
public:
    QString exportFile;
    QStringList shown;
    bool ask(const QString& t, const QString&, Preselect) override
    {
        if (t != QStringLiteral("Uyarı"))
            shown << t;
        return false;
    }
    void inform(const QString& t, const QString& x) override { shown << t + ": " + x; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return exportFile; }
    bool openUrl(const QUrl&) override { return false; }
    int execModal(QDialog&) override { return 0; }
};

// Takes the rows and keeps none: what the engine's reading costs alone.
class NullSink final : public RowSink {
public:
    int rows = 0;
    bool row(const RowView&) override
    {
        ++rows;
        return true;
    }
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void report(const char* label, const std::vector<double>& ms)
{
    out() << QString::fromUtf8(label).leftJustified(48) << QString::number(median(ms), 'f', 1).rightJustified(9)
          << " ms (median of " << ms.size() << ")\n";
    out().flush();
}

// Starts measuring the peak resident memory anew (Linux).
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Peak resident memory of the process in MiB (Linux); 0 where unknown.
double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The generator's courses name doctors 1 to 12.
bool addDoctors(const QString& database)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(database.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    const char* sql =
        "INSERT OR IGNORE INTO t_doktor_tanim (ID, AD, SOYAD, UNVAN) VALUES "
        "(1,'Ali','Kaya','Dr.'),(2,'Ayşe','Demir','Doç. Dr.'),(3,'Mehmet','Öztürk','Prof. Dr.'),"
        "(4,'Zeynep','Çelik','Uzm. Dr.'),(5,'Can','Şahin','Dr.'),(6,'Elif','Yıldız','Dr.'),"
        "(7,'Hasan','Aydın','Doç. Dr.'),(8,'Fatma','Arslan','Uzm. Dr.'),(9,'Murat','Doğan','Dr.'),"
        "(10,'Sibel','Koç','Prof. Dr.'),(11,'Emre','Kurt','Dr.'),(12,'Gül','Özdemir','Uzm. Dr.')";
    const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/zev-stats-bench");
    const double scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
    if (scale <= 0) {
        std::fprintf(stderr, "usage: zev-stats-bench [work folder] [scale]\n");
        return 2;
    }
    QDir().mkpath(dir);
    const QString source = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zev_vt_teslim.mde"));
    const QString database = QDir(dir).filePath(QStringLiteral("zev_vt.mde"));
    bench::GeneratorConfig config;
    config.size = scale == 1 ? bench::ClinicSize{} : bench::ClinicSize::scaled(scale);
    config.now = kNow;
    if (!bench::prepareClinic(source, database, config, "zev-stats-bench", addDoctors))
        return 1;

    BenchDialogs dialogs;
    dialogs.exportFile = QDir(dir).filePath(QStringLiteral("İstatistik.xlsx"));
    BenchClock clock;
    Connection connection;
    AppContext context(connection, dialogs, clock, QDir(dir), QDir(dir).filePath(QStringLiteral("user.ini")));
    connection.setDatabasePath(database);
    connection.open();

    const int runs = 3;
    std::vector<double> engine, query, shown, usable, dataIn, stall, toRows, perPatient, filter, sort, exportXlsx;
    int records = 0;
    double peakReading = 0;
    for (int run = 0; run < runs; ++run) {
        {
            Dataset q(connection);
            q.setSql(stats::TF_Istatistik::kStatement);
            NullSink rows;
            const auto t0 = std::chrono::steady_clock::now();
            q.stream(rows);
            engine.push_back(msSince(t0));
        }
        {
            Dataset q(connection);
            q.setSql(stats::TF_Istatistik::kStatement);
            stats::PivotDataReader reader({QStringLiteral("KUR_TARIHI")});
            const auto t0 = std::chrono::steady_clock::now();
            q.stream(reader);
            const auto data = reader.finish();
            query.push_back(msSince(t0));
            records = data->recordCount();
        }

        resetPeak();
        const auto t0 = std::chrono::steady_clock::now();
        auto w = std::make_unique<stats::TF_Istatistik>(context);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->resize(1366, 768);
        bool read = false, finished = false;
        QObject::connect(w.get(), &stats::TF_Istatistik::readingFinished, [&](bool ok) {
            read = ok;
            finished = true;
        });
        w->show();
        settle();
        shown.push_back(msSince(t0));
        // Usable: the field lists show the fields. Meanwhile a timer every 10 ms notes the longest
        // the event loop was kept from running.
        QElapsedTimer tick;
        tick.start();
        double longest = 0;
        QTimer beat;
        beat.setInterval(10);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            longest = std::max(longest, double(tick.nsecsElapsed()) / 1e6);
            tick.restart();
        });
        beat.start();
        while (!finished && w->lstFiltre->count() == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        usable.push_back(msSince(t0));
        while (!finished)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        dataIn.push_back(msSince(t0));
        // Putting the records into the table is part of the wait.
        longest = std::max(longest, double(tick.nsecsElapsed()) / 1e6);
        peakReading = std::max(peakReading, peakMiB());
        beat.stop();
        stall.push_back(longest);
        if (!read) {
            std::fprintf(stderr, "zev-stats-bench: the window did not read its records\n");
            return 1;
        }

        stats::PivotModel& m = *w->model();
        auto timed = [&](std::vector<double>& into, const std::function<void()>& step) {
            const auto t = std::chrono::steady_clock::now();
            step();
            settle();
            into.push_back(msSince(t));
        };
        timed(toRows, [&] { m.moveField(m.fieldIndex(QStringLiteral("PLAN")), stats::PivotArea::Row, 0); });
        timed(filter, [&] {
            const int sex = m.fieldIndex(QStringLiteral("CINSIYET"));
            m.setExcluded(sex, {m.pivotData()->positionOf(sex, QStringLiteral("K"))});
        });
        timed(sort, [&] { m.setSortOrder(m.fieldIndex(QStringLiteral("ILAC")), Qt::DescendingOrder); });
        timed(exportXlsx, [&] { w->actExcel->trigger(); });
        timed(perPatient, [&] { m.moveField(m.fieldIndex(QStringLiteral("HASTA_ADI")), stats::PivotArea::Row, 0); });
    }
    out() << records << " drug rows in the pivot\n";
    report("the statement alone (no row kept)", engine);
    report("reading the records into the pivot", query);
    report("opening the window: shown", shown);
    report("opening the window: shown and usable", usable);
    report("opening the window: the records in", dataIn);
    report("longest wait of the user interface meanwhile", stall);
    report("a field into the rows (PLAN)", toRows);
    report("a filter (CINSIYET without K)", filter);
    report("sorting the drugs descending", sort);
    report("exporting the result (xlsx)", exportXlsx);
    report("the patients' names into the rows", perPatient);
    out() << "peak memory while the window reads " << QString::number(peakReading, 'f', 0) << " MiB\n";
    out() << "peak memory of the last run's layout steps " << QString::number(peakMiB(), 'f', 0) << " MiB\n";
    if (!dialogs.shown.isEmpty()) {
        out() << "boxes shown: " << dialogs.shown.join(QStringLiteral(" | ")) << '\n';
        return 1;
    }
    return 0;
}
