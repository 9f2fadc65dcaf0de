// zev-course-bench: the course window at clinic scale. Fills a copy of the delivered database with
// the synthetic clinic of zev-bench (or reuses the one it made before), then times opening the
// window with its course list, a search by name, moving through the courses on the detail page,
// showing a course of 20 drugs and recomputing its doses. Prints the median of repeated runs of
// each step. Given a PostgreSQL server's address, the clinic is also copied into a fresh database
// there and the same steps are timed on it, beside the file's. Run by hand:
//
//   build/bin/zev-course-bench [work folder] [scale] [server URL]
//   (defaults: /tmp/zev-course-bench, 1, no server; the server's password from PGPASSWORD)

#include "app_context.h"
#include "clock.h"
#include "connection.h"
#include "course_window.h"
#include "dialogs.h"
#include "generator.h"
#include "server_clinic.h"
#include "timing.h"

#include <sqlite3.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTabWidget>
#include <cstdio>
#include <memory>
#include <optional>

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

// Every box is noted and answered No: a step that shows one has failed.
class BenchDialogs final : public Dialogs {
public:
    QStringList shown;
    bool ask(const QString& t, const QString& x, Preselect) override { shown << t + ": " + x; return false; }
    void inform(const QString& t, const QString& x) override { shown << t + ": " + x; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    bool openUrl(const QUrl&) override { return false; }
    int execModal(QDialog&) override { return 0; }
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// A course of 20 drugs (the first 20 drug lines of the catalogue dosed by body surface area) for a
// patient of its own, added once to the generated clinic.
const char* const kBigCourseTc = "99999999920";

bool addBigCourse(const QString& database)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(database.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    const char* sql =
        "BEGIN;"
        "DELETE FROM t_hasta_kur_detay WHERE HASTA_KUR_ID IN (SELECT Id FROM t_hasta_kur WHERE TC_No='99999999920');"
        "DELETE FROM t_hasta_kur WHERE TC_No='99999999920';"
        "INSERT INTO t_hasta_kur (TC_No,Isim,Tani_Id,Kur_Id,Plan_Id,Boy,Kilo,Yas,Vya,Cinsiyet,Seri_No,Tarih,KUR_TARIHI,DOZ_REDUKSIYON)"
        " VALUES ('99999999920','Yirmi İlaç',1,1,1,170,70,60,1.81,'E',1,'2025-03-10 09:00:00','2025-03-11',20);"
        "INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,DOZ,HESAP_DOZ,BIRIM_1,BIRIM_2,VERILIS_SEKLI,EMESIZ,GUN_1,GUN_2,SIRA_NO)"
        " SELECT (SELECT Id FROM t_hasta_kur WHERE TC_No='99999999920'), ID, DOZ, DOZ*1.81, BIRIM_1, BIRIM_2, VERILIS, 1,"
        "  '1. gün','8. gün', ROW_NUMBER() OVER (ORDER BY ID)"
        " FROM (SELECT * FROM t_kur_detay WHERE BIRIM_1='mg/m²' AND DOZ > 0 ORDER BY ID LIMIT 20);"
        "COMMIT;";
    char* error = nullptr;
    const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok)
        std::fprintf(stderr, "zev-course-bench: %s\n", error ? error : "?");
    sqlite3_free(error);
    sqlite3_close(db);
    return ok;
}

struct Steps {
    std::vector<double> opening, search, moving, bigCourse, recompute;
    int bigCourseRows = 0;
    int courses = 0;
    QStringList shown;  // boxes shown: a step that shows one has failed
};

// The window's steps on `connection` (open), five times over.
Steps measure(Connection& connection, const QString& dir)
{
    Steps s;
    BenchDialogs dialogs;
    BenchClock clock;
    AppContext context(connection, dialogs, clock, QDir(dir), QDir(dir).filePath(QStringLiteral("user.ini")));
    for (int run = 0; run < 5; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        auto w = std::make_unique<course::TF_KurHazirlama>(context);
        w->resize(1366, 768);
        w->show();
        settle();
        s.opening.push_back(msSince(t0));
        s.courses = w->qHasta_Tedavi.recordCount();

        const auto t1 = std::chrono::steady_clock::now();
        w->SearchCourses(1, QStringLiteral("ayşe"));
        settle();
        s.search.push_back(msSince(t1));

        w->SearchCourses(0, QString());
        w->PageControl1->setCurrentWidget(w->pgDetail);
        settle();
        for (int i = 0; i < 10; ++i) {
            const auto t2 = std::chrono::steady_clock::now();
            w->actnext->trigger();
            settle();
            s.moving.push_back(msSince(t2));
        }

        // The course of 20 drugs: found, then shown on the detail page.
        w->PageControl1->setCurrentWidget(w->pgList);
        w->SearchCourses(0, QString::fromLatin1(kBigCourseTc));
        settle();
        const auto t3 = std::chrono::steady_clock::now();
        w->PageControl1->setCurrentWidget(w->pgDetail);
        settle();
        s.bigCourse.push_back(msSince(t3));
        s.bigCourseRows = int(w->drugRows().size());

        // Recomputing its doses, as "Doz Hesapla" and every change of the reduction do; the
        // drug table shows the result.
        constexpr int kRepeats = 200;
        const auto t4 = std::chrono::steady_clock::now();
        for (int i = 0; i < kRepeats; ++i)
            w->RecalculateDoses();
        s.recompute.push_back(msSince(t4) / kRepeats * 1000.0);
    }
    s.shown = dialogs.shown;
    return s;
}

// One step's median on the file, and beside it the server's with their ratio when there is one.
void report(const QString& label, const std::vector<double>& file, const std::vector<double>* server,
            const char* unit = "ms")
{
    const double f = median(file);
    out() << label.leftJustified(44) << QString::number(f, 'f', 1).rightJustified(9) << ' ' << unit;
    if (server) {
        const double s = median(*server);
        out() << QString::number(s, 'f', 1).rightJustified(10) << ' ' << unit << "  server/file "
              << QString::number(f > 0 ? s / f : 0, 'f', 2) << "×";
    }
    out() << "  (median of " << file.size() << ")\n";
    out().flush();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/zev-course-bench");
    const double scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
    const QString serverUrl = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (scale <= 0) {
        std::fprintf(stderr, "usage: zev-course-bench [work folder] [scale] [server URL]\n");
        return 2;
    }
    QDir().mkpath(dir);
    const QString source = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zev_vt_teslim.mde"));
    const QString database = QDir(dir).filePath(QStringLiteral("zev_vt.mde"));
    bench::GeneratorConfig config;
    config.size = scale == 1 ? bench::ClinicSize{} : bench::ClinicSize::scaled(scale);
    config.now = kNow;
    if (!bench::prepareClinic(source, database, config, "zev-course-bench"))
        return 1;

    if (!addBigCourse(database))
        return 1;

    Connection connection;
    connection.setDatabasePath(database);
    connection.open();
    const Steps file = measure(connection, dir);
    connection.close();

    std::optional<Steps> server;
    if (!serverUrl.isEmpty()) {
        const QString serverDatabase = QStringLiteral("zev_course_bench");
        const QString url = bench::copyClinicToServer(database, serverUrl, serverDatabase, "zev-course-bench");
        if (url.isEmpty())
            return 1;
        Connection onServer;
        onServer.setDatabasePath(url);
        onServer.setPassword(QString::fromUtf8(qgetenv("PGPASSWORD")));
        onServer.open();
        onServer.executeEngineSql(QStringLiteral("ANALYZE"));
        server = measure(onServer, dir);
        onServer.close();
        bench::dropServerDatabase(serverUrl, serverDatabase);
    }

    out() << file.courses << " courses listed" << (server ? QStringLiteral(" (server: %1)").arg(server->courses) : QString())
          << "\n";
    if (server)
        out() << QString().leftJustified(44) << "     file" << "      server\n";
    report(QStringLiteral("opening the window with its list"), file.opening, server ? &server->opening : nullptr);
    report(QStringLiteral("search by name"), file.search, server ? &server->search : nullptr);
    report(QStringLiteral("next course on the detail page"), file.moving, server ? &server->moving : nullptr);
    out() << "course of " << file.bigCourseRows << " drugs"
          << (server ? QStringLiteral(" (server: %1)").arg(server->bigCourseRows) : QString()) << ":\n";
    report(QStringLiteral("  shown on the detail page"), file.bigCourse, server ? &server->bigCourse : nullptr);
    report(QStringLiteral("  doses recomputed (window, into the table)"), file.recompute,
           server ? &server->recompute : nullptr, "µs");
    QStringList shown = file.shown;
    if (server)
        for (const QString& box : server->shown)
            shown << QStringLiteral("server: ") + box;
    if (!shown.isEmpty()) {
        out() << "boxes shown: " << shown.join(QStringLiteral(" | ")) << '\n';
        return 1;
    }
    if (server && (server->courses != file.courses || server->bigCourseRows != file.bigCourseRows)) {
        out() << "the server listed other rows than the file\n";
        return 1;
    }
    return 0;
}
