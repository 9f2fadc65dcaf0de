// zev-concurrent-save-bench: two workstations saving courses into one database at once.
//
// Starts two worker processes (this program with --worker) on one database: a fresh copy of the
// generated clinic file; that copy put into a fresh database on the server given with --server
// URL; or a server database given with --db ADDRESS, used as it is (passwords from PGPASSWORD). Each
// worker saves N courses of one shared patient through the course window's writer (the code the
// window's "Kaydet" runs), as fast as it can: the series number is proposed the way the intake
// proposes it (before the save, outside its transaction), and the writer takes the next one under
// the lock. Every tenth save a favourite protocol is saved as well. A save refused because of the
// other workstation is counted and tried again, showing nothing; any other failure stops the worker.
// At the end: rows expected and present per table, duplicate keys, conflicts, saves per second and
// the per-save median and 95th percentile. Exit status 0 only when nothing was lost or duplicated.
//
//   zev-concurrent-save-bench [--work DIR] [--scale S] [--saves N] [--db ADDRESS | --server URL]

#include "timing.h"
#include "connection.h"
#include "course_writer.h"
#include "dataset.h"
#include "db_conflict.h"
#include "db_error.h"
#include "favorite_writer.h"
#include "generator.h"
#include "server_address.h"
#include "server_clinic.h"
#include "sql_exec.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTextStream>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace zev;

namespace {

const QDateTime kNow(QDate(2025, 3, 12), QTime(10, 30, 0));
const QString kPatient = QStringLiteral("90000000001");  // not among the generated identity numbers
constexpr int kDrugsPerCourse = 5;
constexpr int kApplicationsPerCourse = 6;
constexpr int kFavouriteEvery = 10;
constexpr int kFavouriteDrugs = 2;
constexpr int kMaxAttempts = 50;

using bench::median;
using bench::msSince;
using bench::out;

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t rank = size_t(std::ceil(p * double(v.size()))) - 1;
    return v[std::min(rank, v.size() - 1)];
}

qint64 scalar(Connection& c, const QString& sql, const SqlValues& values = {})
{
    Dataset q(c);
    ExecuteSql(q, sql, values, SqlMode::Open, SqlErrors::Throw);
    return q.isEmpty() || q.fieldAt(0).isNull() ? 0 : q.fieldAt(0).asInteger();
}

// ------------------------------------------------------------------ the worker

struct Attempts {
    int conflicts = 0;
    QString failure;  // not a conflict: the worker stops
};

// Runs `save` until it succeeds; a conflict with the other workstation is counted and retried.
// `lastError` holds the text the "Hata" box would have shown.
template <typename Save>
bool untilSaved(const Save& save, const QString& lastError, Attempts& a)
{
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        QString thrown;
        try {
            if (save())
                return true;
        } catch (const DbError& e) {
            thrown = e.message();
        }
        const QString why = thrown.isEmpty() ? lastError : thrown;
        if (writeConflict(why) == WriteConflict::None) {
            a.failure = why;
            return false;
        }
        ++a.conflicts;
    }
    a.failure = QStringLiteral("still refused after %1 attempts: %2").arg(kMaxAttempts).arg(lastError);
    return false;
}

course::DrugRows courseDrugs(int n)
{
    course::DrugRows rows;
    for (int i = 0; i < kDrugsPerCourse; ++i) {
        course::DrugTableRow r;
        r.drugId = 1 + (n + i) % 40;
        r.dose = 75.0 + i;
        r.unit = QStringLiteral("mg/m²");
        r.computed.value = 1.8 * (75.0 + i);
        r.unit2 = QStringLiteral("mg");
        r.administration = QStringLiteral("IV 30 dk");
        r.emesis = QStringLiteral("2");
        r.days[0] = QStringLiteral("1. gün");
        rows.push_back(r);
    }
    return rows;
}

course::ApplicationRows courseApplications(int n)
{
    course::ApplicationRows rows;
    for (int i = 0; i < kApplicationsPerCourse; ++i) {
        course::ApplicationTableRow r;
        r.label = QStringLiteral("%1. Kür").arg(i + 1);
        r.date = kNow.date().addDays(n % 200 + 21 * i);
        rows.push_back(r);
    }
    return rows;
}

course::FavoriteProtocol favourite(int worker, int n)
{
    course::FavoriteProtocol f;
    f.name = QStringLiteral("EŞZAMANLI %1-%2").arg(worker).arg(n);
    f.emesis = 2;
    course::FavoriteDrug d{QStringLiteral("SİSPLATİN"), 75.0, QStringLiteral("mg/m²"), QStringLiteral("mg"),
                           QStringLiteral("IV"), QStringLiteral("4"), {}};
    d.days = {QStringLiteral("1. gün")};
    f.drugs = std::vector<course::FavoriteDrug>(kFavouriteDrugs, d);
    f.applications = {QStringLiteral("1. Kür")};
    return f;
}

int runWorker(const QString& db, int worker, int saves, const QString& resultFile)
{
    Connection c;
    c.setDatabasePath(db);
    c.setPassword(QString::fromUtf8(qgetenv("PGPASSWORD")));
    QString lastError;
    c.setErrorReporter([&lastError](const QString&, const QString& text) { lastError = text; });
    c.setClock([] { return kNow; });
    try {
        c.open();
    } catch (const DbError& e) {
        std::fprintf(stderr, "worker %d: cannot open the database: %s\n", worker, qPrintable(e.message()));
        return 2;
    }

    Attempts a;
    std::vector<double> perSave;
    int saved = 0, favourites = 0;
    course::CourseWriter writer(c);
    Dataset proposal(c, QStringLiteral("qTmp2"));
    Dataset fav(c, QStringLiteral("qFavori"));
    const auto start = std::chrono::steady_clock::now();
    for (int n = 1; n <= saves && a.failure.isEmpty(); ++n) {
        const auto t0 = std::chrono::steady_clock::now();
        // The intake's proposal: the patient's highest series number + 1, read before the save.
        ExecuteSql(proposal, QStringLiteral("SELECT ID,KUR_TARIHI,Seri_No from t_hasta_kur where TC_No=:TC_NO "
                                            "ORDER BY Seri_No DESC"),
                   {{QStringLiteral("TC_NO"), kPatient}});
        const qint64 proposed = (proposal.isOpen() && !proposal.isEmpty() ? proposal.field(QStringLiteral("Seri_No")).asInteger() : 0) + 1;
        proposal.close();

        Dataset course(c, QStringLiteral("qHasta_Tedavi"));
        course.setSql(QStringLiteral("SELECT * FROM t_hasta_kur WHERE Id=0"));
        course.open();
        course.append();
        const std::pair<const char*, QVariant> values[] = {
            {"TC_No", kPatient}, {"Isim", QStringLiteral("Eşzamanlı Hasta")}, {"Tani_Id", 1}, {"Kur_Id", 1},
            {"Plan_Id", 1}, {"Boy", 170}, {"Kilo", 70}, {"Yas", 55}, {"Vya", 1.81}, {"Cinsiyet", QStringLiteral("K")},
            {"Seri_No", proposed}, {"Doktor_Id", worker}, {"Tarih", kNow},
        };
        for (const auto& [field, value] : values)
            course.setField(QString::fromLatin1(field), value);
        const course::DrugRows drugs = courseDrugs(n);
        const course::ApplicationRows apps = courseApplications(n);
        if (!untilSaved([&] { return writer.save(course, drugs, apps, false); }, lastError, a))
            break;
        ++saved;
        perSave.push_back(msSince(t0));

        if (n % kFavouriteEvery == 0) {
            if (!untilSaved([&] { course::SaveFavorite(fav, favourite(worker, n)); return true; }, lastError, a))
                break;
            ++favourites;
        }
    }
    const double seconds = msSince(start) / 1000.0;

    QFile f(resultFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    QTextStream s(&f);
    s << "saved " << saved << '\n' << "favourites " << favourites << '\n' << "conflicts " << a.conflicts << '\n'
      << "seconds " << seconds << '\n' << "failure " << QString(a.failure).replace(u'\n', u' ') << '\n';
    for (double ms : perSave)
        s << "ms " << ms << '\n';
    return a.failure.isEmpty() ? 0 : 1;
}

// ------------------------------------------------------------------ the run

struct WorkerResult {
    int saved = 0;
    int favourites = 0;
    int conflicts = 0;
    double seconds = 0;
    QString failure;
    std::vector<double> perSave;
};

WorkerResult readResult(const QString& path)
{
    WorkerResult r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.failure = QStringLiteral("no result");
        return r;
    }
    QTextStream s(&f);
    QString line;
    while (s.readLineInto(&line)) {
        const QString key = line.section(u' ', 0, 0);
        const QString value = line.section(u' ', 1);
        if (key == QLatin1String("saved")) r.saved = value.toInt();
        else if (key == QLatin1String("favourites")) r.favourites = value.toInt();
        else if (key == QLatin1String("conflicts")) r.conflicts = value.toInt();
        else if (key == QLatin1String("seconds")) r.seconds = value.toDouble();
        else if (key == QLatin1String("failure")) r.failure = value;
        else if (key == QLatin1String("ms")) r.perSave.push_back(value.toDouble());
    }
    return r;
}

struct Counts {
    qint64 courses = 0, drugs = 0, applications = 0, protocols = 0, definitions = 0, definitionDrugs = 0;
};

Counts countRows(Connection& c)
{
    Counts n;
    n.courses = scalar(c, QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur"));
    n.drugs = scalar(c, QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur_detay"));
    n.applications = scalar(c, QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur_uygulama"));
    n.protocols = scalar(c, QStringLiteral("SELECT COUNT(*) FROM t_tani"));
    n.definitions = scalar(c, QStringLiteral("SELECT COUNT(*) FROM t_kur"));
    n.definitionDrugs = scalar(c, QStringLiteral("SELECT COUNT(*) FROM t_kur_detay"));
    return n;
}

// Rows sharing a value that must be unique: the groups that hold more than one row.
qint64 duplicates(Connection& c, const QString& table, const QString& columns, const QString& where = {})
{
    return scalar(c, QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 FROM %2 %3 GROUP BY %1 HAVING COUNT(*)>1) AS d")
                         .arg(columns, table, where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where));
}

bool line(const char* label, qint64 expected, qint64 present)
{
    out() << QString::fromUtf8(label).leftJustified(34) << QString::number(expected).rightJustified(10)
          << QString::number(present).rightJustified(10) << (expected == present ? "" : "   LOST OR EXTRA") << '\n';
    return expected == present;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QCommandLineParser parser;
    const QCommandLineOption workOption(QStringLiteral("work"), QString(), QStringLiteral("DIR"),
                                        QStringLiteral("/tmp/zev-concurrent-save-bench"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QString(), QStringLiteral("S"), QStringLiteral("0.1"));
    const QCommandLineOption savesOption(QStringLiteral("saves"), QString(), QStringLiteral("N"), QStringLiteral("500"));
    const QCommandLineOption dbOption(QStringLiteral("db"), QString(), QStringLiteral("ADDRESS"));
    const QCommandLineOption workerOption(QStringLiteral("worker"), QString(), QStringLiteral("ID"));
    const QCommandLineOption resultOption(QStringLiteral("result"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption serverOption(QStringLiteral("server"), QString(), QStringLiteral("URL"));
    parser.addOptions({workOption, scaleOption, savesOption, dbOption, serverOption, workerOption, resultOption});
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "zev-concurrent-save-bench: %s\n"
                             "usage: zev-concurrent-save-bench [--work DIR] [--scale S] [--saves N] [--db ADDRESS | --server URL]\n",
                     qPrintable(parser.errorText()));
        return 2;
    }
    const int saves = parser.value(savesOption).toInt();
    const double scale = parser.value(scaleOption).toDouble();
    if (saves <= 0 || scale <= 0) {
        std::fprintf(stderr, "zev-concurrent-save-bench: --saves and --scale need positive numbers\n");
        return 2;
    }
    if (parser.isSet(workerOption))
        return runWorker(parser.value(dbOption), parser.value(workerOption).toInt(), saves, parser.value(resultOption));

    const QString dir = parser.value(workOption);
    QDir().mkpath(dir);
    QString db = parser.value(dbOption);
    const QString serverUrl = parser.value(serverOption);
    if (!db.isEmpty() && !serverUrl.isEmpty()) {
        std::fprintf(stderr, "zev-concurrent-save-bench: --db and --server cannot go together\n");
        return 2;
    }
    const bool server = !db.isEmpty() || !serverUrl.isEmpty();
    const QString serverDatabase = QStringLiteral("zev_concurrent_save");
    if (!db.isEmpty()) {
        db = serverAddressUri(db);
        if (db.isEmpty()) {
            std::fprintf(stderr, "zev-concurrent-save-bench: --db takes a database server's address "
                                 "(postgresql://host/database or host:port/database)\n");
            return 2;
        }
    }
    if (db.isEmpty()) {
        const QString source = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zev_vt_teslim.mde"));
        const QString prepared = QDir(dir).filePath(QStringLiteral("clinic.mde"));
        bench::GeneratorConfig config;
        config.size = bench::ClinicSize::scaled(scale);
        config.now = kNow;
        if (!bench::prepareClinic(source, prepared, config, "zev-concurrent-save-bench"))
            return 1;
        // The run writes into a copy: the prepared clinic stays as generated for the next run.
        if (!serverUrl.isEmpty()) {
            db = bench::copyClinicToServer(prepared, serverUrl, serverDatabase, "zev-concurrent-save-bench");
            if (db.isEmpty())
                return 1;
        } else {
            db = QDir(dir).filePath(QStringLiteral("zev_vt.mde"));
            QFile::remove(db);
            if (!QFile::copy(prepared, db)) {
                std::fprintf(stderr, "zev-concurrent-save-bench: cannot copy %s\n", qPrintable(prepared));
                return 1;
            }
        }
    }

    Connection c;
    c.setDatabasePath(db);
    c.setPassword(QString::fromUtf8(qgetenv("PGPASSWORD")));
    Counts before;
    qint64 seriesBefore = 0;
    try {
        c.open();
        before = countRows(c);
        seriesBefore = scalar(c, QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur WHERE TC_No=:TC"), {{QStringLiteral("TC"), kPatient}});
        c.close();  // the workers only, while they run
    } catch (const DbError& e) {
        std::fprintf(stderr, "zev-concurrent-save-bench: %s\n", qPrintable(e.message()));
        return 1;
    }

    out() << "two workers, " << saves << " course saves each (" << kDrugsPerCourse << " drug rows, "
          << kApplicationsPerCourse << " applications), a favourite every " << kFavouriteEvery << " saves, on "
          << (server ? QStringLiteral("a database server") : QStringLiteral("one shared file: ") + db) << "\n";
    out().flush();

    std::vector<std::unique_ptr<QProcess>> workers;
    const auto t0 = std::chrono::steady_clock::now();
    for (int w = 1; w <= 2; ++w) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--worker"), QString::number(w), QStringLiteral("--db"), db, QStringLiteral("--saves"),
                  QString::number(saves), QStringLiteral("--result"),
                  QDir(dir).filePath(QStringLiteral("worker%1.txt").arg(w))});
        workers.push_back(std::move(p));
    }
    bool allRan = true;
    for (auto& p : workers)
        allRan = p->waitForFinished(-1) && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0 && allRan;
    const double wallSeconds = msSince(t0) / 1000.0;

    std::vector<WorkerResult> results;
    std::vector<double> perSave;
    int saved = 0, favourites = 0, conflicts = 0;
    for (int w = 1; w <= 2; ++w) {
        WorkerResult r = readResult(QDir(dir).filePath(QStringLiteral("worker%1.txt").arg(w)));
        out() << "worker " << w << ": " << r.saved << " saves, " << r.favourites << " favourites, " << r.conflicts
              << " conflicts reported and retried, " << QString::number(r.seconds, 'f', 1) << " s"
              << (r.failure.isEmpty() ? QString() : QStringLiteral(", STOPPED: ") + r.failure) << '\n';
        saved += r.saved;
        favourites += r.favourites;
        conflicts += r.conflicts;
        perSave.insert(perSave.end(), r.perSave.begin(), r.perSave.end());
        results.push_back(std::move(r));
    }

    Counts after;
    qint64 seriesAfter = 0, seriesDuplicates = 0, seriesHighest = 0, keyDuplicates = 0;
    try {
        c.open();
        after = countRows(c);
        const SqlValues patient{{QStringLiteral("TC"), kPatient}};
        seriesAfter = scalar(c, QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur WHERE TC_No=:TC"), patient);
        seriesHighest = scalar(c, QStringLiteral("SELECT MAX(Seri_No) FROM t_hasta_kur WHERE TC_No=:TC"), patient);
        Dataset q(c);
        ExecuteSql(q, QStringLiteral("SELECT COUNT(*) FROM (SELECT Seri_No FROM t_hasta_kur WHERE TC_No=:TC "
                                     "GROUP BY Seri_No HAVING COUNT(*)>1) AS d"),
                   patient, SqlMode::Open, SqlErrors::Throw);
        seriesDuplicates = q.fieldAt(0).asInteger();
        q.close();
        for (const auto& [table, key] : {std::pair{"t_hasta_kur", "Id"}, std::pair{"t_tani", "ID"}, std::pair{"t_kur", "ID"},
                                         std::pair{"t_kur_detay", "ID"}, std::pair{"t_hasta_kur_uygulama", "ID"}})
            keyDuplicates += duplicates(c, QString::fromLatin1(table), QString::fromLatin1(key));
        keyDuplicates += duplicates(c, QStringLiteral("t_hasta_kur_detay"), QStringLiteral("HASTA_KUR_ID, SIRA_NO"));
    } catch (const DbError& e) {
        std::fprintf(stderr, "zev-concurrent-save-bench: %s\n", qPrintable(e.message()));
        return 1;
    }

    out() << "\n" << QStringLiteral("table").leftJustified(34) << QStringLiteral("expected").rightJustified(10)
          << QStringLiteral("present").rightJustified(10) << '\n';
    bool whole = true;
    whole = line("t_hasta_kur (courses)", before.courses + saved, after.courses) && whole;
    whole = line("t_hasta_kur_detay (drug rows)", before.drugs + qint64(saved) * kDrugsPerCourse, after.drugs) && whole;
    whole = line("t_hasta_kur_uygulama (applications)", before.applications + qint64(saved) * kApplicationsPerCourse,
                 after.applications) && whole;
    whole = line("t_tani (favourite protocols)", before.protocols + favourites, after.protocols) && whole;
    whole = line("t_kur (their definitions)", before.definitions + favourites, after.definitions) && whole;
    whole = line("t_kur_detay (their drugs)", before.definitionDrugs + qint64(favourites) * kFavouriteDrugs,
                 after.definitionDrugs) && whole;
    whole = line("courses of the shared patient", seriesBefore + saved, seriesAfter) && whole;
    out() << "duplicate keys (course, application, favourite ids; drug positions): " << keyDuplicates << '\n'
          << "duplicate series numbers of the shared patient: " << seriesDuplicates << " (highest " << seriesHighest
          << ")\n"
          << "conflicts reported (and retried): " << conflicts << '\n'
          << "saves per second (both workers): " << QString::number(double(saved) / wallSeconds, 'f', 1) << " ("
          << saved << " in " << QString::number(wallSeconds, 'f', 1) << " s)\n"
          << "per save: median " << QString::number(median(perSave), 'f', 1) << " ms, 95th percentile "
          << QString::number(percentile(perSave, 0.95), 'f', 1) << " ms\n";
    out().flush();
    if (!serverUrl.isEmpty()) {
        c.close();
        if (!bench::dropServerDatabase(serverUrl, serverDatabase))
            out() << "the server database " << serverDatabase << " could not be dropped\n";
    }
    const bool sound = allRan && whole && keyDuplicates == 0 && seriesDuplicates == 0 && saved == 2 * saves
                       && (seriesBefore > 0 || seriesHighest == saved);
    return sound ? 0 : 1;
}
