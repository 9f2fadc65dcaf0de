// zev-bench: the data layer at clinic scale.
//
// Builds (or reuses) a synthetic clinic database and times the statements the windows run most
// often, each once through the data layer (ExecuteSql on a Dataset: translate, bind, run, read
// every row into the dataset) and once as the same engine SQL through plain SQLite (prepare,
// bind, step, read every column of every row), on the same file. Prints the median of each,
// their ratio and the row counts. With --server, the clinic is also copied into a fresh database
// on that PostgreSQL server and the same statements are timed through the data layer there,
// beside the file's. A measuring program, not a test: the targets are shown beside the figures,
// and the exit status says only whether every statement ran (and gave the same rows on both).

#include "timing.h"
#include "connection.h"
#include "dataset.h"
#include "db_error.h"
#include "generator.h"
#include "jet/translator.h"
#include "schema.h"
#include "server_clinic.h"
#include "sqlite_probe.h"
#include "sql_exec.h"
#include "sql_functions.h"
#include "sql_quote.h"
#include "turkish.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>
#include <algorithm>
#include <optional>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

using namespace zev;
using namespace zev::bench::probe;

namespace {

// A Wednesday morning: the week of the dashboard runs from Monday 10.03 to Sunday 16.03.
const QDateTime kNow(QDate(2025, 3, 12), QTime(10, 30, 0));

constexpr double kInteractiveMs = 100.0;
volatile std::uint64_t g_sink = 0;  // what the plain path read, so that its reads are not dropped
constexpr double kOverheadLimit = 1.2;

using bench::median;
using bench::msSince;
using bench::out;

// ------------------------------------------------------------------ the statements

struct Param {
    QString name;
    QVariant windowValue;   // as the window sets it (regional date text)
    QVariant engineValue;   // the stored form, bound directly on the plain path
};

struct Case {
    QString label;
    QString sql;                 // Jet text, as the window writes it
    std::vector<Param> params;   // empty: run through ExecuteSql; else setSql + setParam + open
    int number = 0;              // as listed
};

struct Sample {
    qint64 courseId = 0;
    int protocol = 0;
    QString tc;
};

QString dateParam(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }
QString storedDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// A dashboard statement over courses and applications with the applications as a semi-join:
// "a.ID IN (SELECT HASTA_KUR_ID FROM t_hasta_kur_uygulama WHERE ...)".
QString semiJoin(QString sql)
{
    sql.replace(QStringLiteral("COUNT(*) AS SAYI,cinsiyet  FROM"), QStringLiteral("COUNT(*) AS SAYI,cinsiyet FROM"));
    const QString from = QStringLiteral("from t_hasta_kur as a,t_hasta_kur_uygulama as b WHERE a.ID=b.HASTA_KUR_ID AND ");
    const int at = sql.indexOf(from);
    const int groupAt = sql.indexOf(QStringLiteral(" GROUP BY a.cinsiyet"));
    if (at < 0 || groupAt < 0)
        return sql;
    QString where = sql.mid(at + from.size(), groupAt - at - from.size());
    where.replace(QStringLiteral("B.TARIH"), QStringLiteral("TARIH"));
    return sql.left(at) + QStringLiteral("from t_hasta_kur as a WHERE a.ID IN (SELECT HASTA_KUR_ID FROM t_hasta_kur_uygulama WHERE ")
           + where + ")" + sql.mid(groupAt);
}

// The same groups with the identity number as the first grouping term.
QString byNumberFirst(QString sql)
{
    return sql.replace(QStringLiteral("GROUP BY a.cinsiyet,a.TC_No"), QStringLiteral("GROUP BY a.TC_No,a.cinsiyet"));
}

std::vector<Case> buildCases(const Sample& s)
{
    const QString overdue = QStringLiteral(
        "SELECT COUNT(*) AS SAYI,cinsiyet FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a,t_hasta_kur_uygulama as b "
        "WHERE a.ID=b.HASTA_KUR_ID AND B.TARIH<NOW AND ONAY_DRM<>2 GROUP BY a.cinsiyet,a.TC_No) group by cinsiyet");
    const QString week = QStringLiteral(
        "SELECT COUNT(*) AS SAYI,cinsiyet  FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a,t_hasta_kur_uygulama as b "
        "WHERE a.ID=b.HASTA_KUR_ID AND B.TARIH>=:tarih1 and B.TARIH<=:tarih2 AND ONAY_DRM<>2 GROUP BY a.cinsiyet,a.TC_No) group by cinsiyet");
    // Group 4: group 2 with "falls on the current day" instead of "lies before now".
    QString today = overdue;
    today.replace(QStringLiteral("B.TARIH<NOW"), QStringLiteral("Format(B.TARIH,'DD.MM.YYYY')=Format(Now,'DD.MM.YYYY')"));
    QString todayRange = overdue;
    todayRange.replace(QStringLiteral("B.TARIH<NOW"), QStringLiteral("B.TARIH>=:bugun AND B.TARIH<:yarin"));

    // The dashboard's week: Jet's weekday d (1 = Sunday) and g = d - 2.
    const QDate now = kNow.date();
    const int g = now.dayOfWeek() % 7 + 1 - 2;
    const QDate monday = now.addDays(-g), sunday = monday.addDays(6);

    const QString tcFragment = s.tc.mid(3, 5);
    return {
        {QStringLiteral("patient search, Ad fragment"),
         QStringLiteral("SELECT * from t_hasta_tanim where Ad like '%") + bench::adSearchFragment() + "%'", {}},
        {QStringLiteral("patient search, Soyad fragment"),
         QStringLiteral("SELECT * from t_hasta_tanim where Soyad like '%") + bench::soyadSearchFragment() + "%'", {}},
        {QStringLiteral("dashboard 1, all patients"),
         QStringLiteral("SELECT COUNT(*) AS SAYI,cinsiyet from t_hasta_tanim GROUP BY cinsiyet"), {}},
        {QStringLiteral("dashboard 2, overdue"), overdue, {}},
        {QStringLiteral("dashboard 3, this week"), week,
         {{QStringLiteral("tarih1"), dateParam(monday), storedDate(monday)},
          {QStringLiteral("tarih2"), dateParam(sunday), storedDate(sunday)}}},
        {QStringLiteral("dashboard 4, today (Format = Format)"), today, {}},
        {QStringLiteral("dashboard 4, today (as a range)"), todayRange,
         {{QStringLiteral("bugun"), dateParam(now), storedDate(now)},
          {QStringLiteral("yarin"), dateParam(now.addDays(1)), storedDate(now.addDays(1))}}},
        {QStringLiteral("applications of a protocol"),
         QStringLiteral("Select * From t_hasta_kur_uygulama where KUR_ID=%1 AND TC_NO=%2").arg(s.protocol).arg(sql::quote(s.tc)), {}},
        {QStringLiteral("course list, TC_No fragment"),
         QStringLiteral("SELECT k.*  FROM t_hasta_kur k where TC_No like '%") + tcFragment + "%'", {}},
        {QStringLiteral("course list, one patient"),
         QStringLiteral("select * from t_hasta_kur where tc_no =%1 ORDER BY ID DESC").arg(sql::quote(s.tc)), {}},
        {QStringLiteral("patient by identity number"),
         QStringLiteral("SELECT * FROM t_hasta_tanim WHERE TC_No=%1").arg(sql::quote(s.tc)), {}},
        {QStringLiteral("drug rows of a course"),
         QStringLiteral("Select * From t_hasta_kur_detay where HASTA_KUR_ID=%1 ORDER BY SIRA_NO").arg(s.courseId), {}},
        // The patient summary report's approved applications: a per-patient statement whose
        // plan depends on which application index the engine picks.
        {QStringLiteral("report: approved applications"),
         QStringLiteral("SELECT u.TARIH,h.Seri_No&' . Seri '&k.K_ADI AS ACIKLAMA,\n"
                        "IIF(h.KT_DEGISIM_SEBEBI IS NOT NULL,h.KT_DEGISIM_SEBEBI&' Nedeni İle '&h.Seri_No&' . Seri ye Geçildi ','') AS SEBEP \n"
                        "FROM t_hasta_kur_uygulama u,t_hasta_kur h,t_kur k WHERE u.ONAY_DRM=2  AND u.HASTA_KUR_ID=h.ID AND h.Kur_Id = k.PROTOKOL_ID  "
                        "AND h.TC_NO=:Hasta_Id  ORDER BY u.ID,u.TARIH"),
         {{QStringLiteral("Hasta_Id"), s.tc, s.tc}}},
        // The dashboard's groups 2-4 as the program runs them: each course found once.
        {QStringLiteral("dashboard 2, overdue (courses once)"), semiJoin(overdue), {}},
        {QStringLiteral("dashboard 3, this week (courses once)"), semiJoin(week),
         {{QStringLiteral("tarih1"), dateParam(monday), storedDate(monday)},
          {QStringLiteral("tarih2"), dateParam(sunday), storedDate(sunday)}}},
        {QStringLiteral("dashboard 4, today (courses once)"), semiJoin(today), {}},
        // Group 2 as the program runs it: each course once, grouped by identity number first.
        {QStringLiteral("dashboard 2, overdue (as run)"), byNumberFirst(semiJoin(overdue)), {}},
    };
}

// ------------------------------------------------------------------ the two paths

struct Measured {
    std::vector<double> layerMs, plainMs, translateMs, serverMs;
    int layerRows = -1, plainRows = -1, serverRows = -1;
    QString error;
    QString engineSql;
    std::vector<QVariant> plainBinds;  // per "?" of engineSql
};

// The same translation the dataset asks for: with the letter-free parameters marked.
jet::Options datasetOptions(Connection& conn, const Case& c)
{
    const jet::Translation& plain = conn.translate(c.sql, {false, 0});
    std::uint64_t mask = 0;
    for (int i = 0; i < plain.paramNames.size() && i < 64; ++i)
        for (const Param& p : c.params)
            if (schema::sameName(p.name, plain.paramNames[i])
                && (p.windowValue.typeId() != QMetaType::QString || !turkish::hasLetters(p.windowValue.toString())))
                mask |= std::uint64_t(1) << i;
    return {false, mask};
}

class Runner {
public:
    Runner(Connection& conn, sqlite3* plain) : m_conn(conn), m_plain(plain), m_query(conn, QStringLiteral("qBench"))
    {
        // The "Hata" box text is the engine's message followed by the statement: keep the message.
        m_conn.setErrorReporter([this](const QString&, const QString& text) { m_lastError = text; });
    }

    // Translates once through the connection (as the dataset will) and fixes the plain path's
    // statement and bound values.
    bool prepare(const Case& c, Measured& m)
    {
        try {
            const jet::Options opt = datasetOptions(m_conn, c);
            const jet::Translation tr = m_conn.translate(c.sql, opt);
            m.engineSql = tr.sql;
            for (const jet::ParamSlot& slot : tr.paramSlots) {
                QVariant v;
                for (const Param& p : c.params)
                    if (schema::sameName(p.name, tr.paramNames[slot.nameIndex]))
                        v = p.engineValue;
                m.plainBinds.push_back(v);
            }
            m_options = opt;
            return true;
        } catch (const DbError& e) {
            m.error = e.message();
            return false;
        }
    }

    double translate(const Case& c)
    {
        const auto t0 = std::chrono::steady_clock::now();
        try {
            (void)jet::translate(c.sql, m_options);
        } catch (const DbError&) {
        }
        return msSince(t0);
    }

    double layer(const Case& c, int& rows, QString& error)
    {
        m_query.close();  // freeing the previous result is not part of the statement
        m_lastError.clear();
        bool ok = true;
        const auto t0 = std::chrono::steady_clock::now();
        if (c.params.empty()) {
            ok = ExecuteSql(m_query, c.sql, SqlMode::Open);
        } else {
            // As the dashboard's group 3 does it: not through ExecuteSql.
            try {
                m_query.close();
                m_query.setSql(c.sql);
                m_query.clearParams();
                for (const Param& p : c.params)
                    m_query.setParam(p.name, p.windowValue);
                m_query.open();
            } catch (const DbError& e) {
                ok = false;
                m_lastError = e.message();
            }
        }
        const double ms = msSince(t0);
        rows = ok ? m_query.recordCount() : -1;
        if (!ok) {
            error = m_lastError;
            if (error.endsWith(c.sql))
                error.chop(c.sql.size());
        }
        return ms;
    }

    double plain(const Measured& m, int& rows, QString& error)
    {
        const auto t0 = std::chrono::steady_clock::now();
        const QByteArray sql = m.engineSql.toUtf8();
        sqlite3_stmt* st = nullptr;
        rows = -1;
        if (sqlite3_prepare_v2(m_plain, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
            error = QString::fromUtf8(sqlite3_errmsg(m_plain));
            sqlite3_finalize(st);
            return msSince(t0);
        }
        for (size_t i = 0; i < m.plainBinds.size(); ++i) {
            const QVariant& v = m.plainBinds[i];
            const int pos = int(i) + 1;
            if (v.isNull())
                sqlite3_bind_null(st, pos);
            else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
                sqlite3_bind_int64(st, pos, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(st, pos, v.toDouble());
            else {
                const QByteArray u = v.toString().toUtf8();
                sqlite3_bind_text(st, pos, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            }
        }
        const int n = sqlite3_column_count(st);
        int count = 0, rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i) {
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER: m_sink += std::uint64_t(sqlite3_column_int64(st, i)); break;
                case SQLITE_FLOAT: m_sink += std::uint64_t(sqlite3_column_double(st, i)); break;
                case SQLITE_TEXT: m_sink += std::uint64_t(sqlite3_column_bytes(st, i)) + *sqlite3_column_text(st, i); break;
                case SQLITE_BLOB: m_sink += std::uint64_t(sqlite3_column_bytes(st, i)); (void)sqlite3_column_blob(st, i); break;
                default: break;
                }
            }
            ++count;
        }
        if (rc != SQLITE_DONE)
            error = QString::fromUtf8(sqlite3_errmsg(m_plain));
        else
            rows = count;
        sqlite3_finalize(st);
        return msSince(t0);
    }

    std::uint64_t sink() const { return m_sink; }

private:
    Connection& m_conn;
    sqlite3* m_plain;
    Dataset m_query;
    jet::Options m_options;
    QString m_lastError;
    std::uint64_t m_sink = 0;  // keeps the plain path's reads from being optimised away
};

// The first value of a pragma (or a parenthesised query after SELECT) as text; empty on an error.
Sample findSample(sqlite3* db)
{
    // A course in the middle of the file on one of the ten most common protocols, and its patient.
    Sample s;
    sqlite3_stmt* st = nullptr;
    const char* sql =
        "SELECT Id, TC_No, Kur_Id FROM t_hasta_kur WHERE Kur_Id = 1 AND Id >= (SELECT MAX(Id) / 2 FROM t_hasta_kur) "
        "ORDER BY Id LIMIT 1";
    // On a small clinic that protocol may not come up: then the course in the middle.
    const char* fallback = "SELECT Id, TC_No, Kur_Id FROM t_hasta_kur ORDER BY Id LIMIT 1 OFFSET (SELECT COUNT(*) / 2 FROM t_hasta_kur)";
    for (const char* q : {sql, fallback}) {
        if (sqlite3_prepare_v2(db, q, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            s.courseId = sqlite3_column_int64(st, 0);
            s.tc = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            s.protocol = sqlite3_column_int(st, 2);
        }
        sqlite3_finalize(st);
        st = nullptr;
        if (!s.tc.isEmpty())
            break;
    }
    return s;
}

QString frontEndKind()
{
    const QString probe = QStringLiteral("SELECT COUNT(*) AS SAYI FROM t_hasta_kur_uygulama WHERE TARIH<NOW");
    try {
        return jet::translate(probe, {}).sql == probe ? QStringLiteral("pass-through stub (statements reach the engine as written)")
                                                      : QStringLiteral("Jet-dialect front end");
    } catch (const std::exception&) {
        return QStringLiteral("Jet-dialect front end (probe statement refused)");
    }
}

// Statements of several lines, with their continuation lines under the first.
QString indented(const QString& sql)
{
    QString t = sql;
    return t.replace('\n', QStringLiteral("\n     "));
}

QString fmtMs(double ms) { return QString::number(ms, 'f', ms < 10 ? 2 : 1); }

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zev-bench"));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    out().setEncoding(QStringConverter::Utf8);

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral(
        "Times the data layer against plain SQLite on a synthetic clinic database "
        "(100,000 patients, 300,000 courses, 1,500,000 applications, 3,000,000 drug rows)."));
    cli.addHelpOption();
    cli.addPositionalArgument(QStringLiteral("file"),
                              QStringLiteral("Work database to create (default: zev-bench/clinic.mde in the temporary folder)."),
                              QStringLiteral("[file]"));
    const QCommandLineOption reuseOpt(QStringLiteral("reuse"), QStringLiteral("Reuse the work file when it was generated with the same size, seed and schema."));
    const QCommandLineOption runsOpt(QStringLiteral("runs"), QStringLiteral("Timed runs per statement and path (default 15)."), QStringLiteral("n"), QStringLiteral("15"));
    const QCommandLineOption scaleOpt(QStringLiteral("scale"), QStringLiteral("Clinic size as a fraction of the full size (default 1)."), QStringLiteral("f"), QStringLiteral("1"));
    const QCommandLineOption sourceOpt(QStringLiteral("source"), QStringLiteral("The delivered database to copy (default: zev_vt_teslim.mde beside this program)."), QStringLiteral("path"));
    const QCommandLineOption planOpt(QStringLiteral("plan"), QStringLiteral("Print the engine SQL and its plan for every statement (otherwise only for those over 100 ms)."));
    const QCommandLineOption onlyOpt(QStringLiteral("only"), QStringLiteral("Run only these statements (numbers as listed, comma-separated)."), QStringLiteral("list"));
    const QCommandLineOption pathOpt(QStringLiteral("path"), QStringLiteral("Time only one path, for profiling: layer or plain (default both)."), QStringLiteral("which"), QStringLiteral("both"));
    const QCommandLineOption cacheOpt(QStringLiteral("cache-mib"), QStringLiteral("Engine page cache of both connections in MiB (default: the engine's own, 2 MiB)."), QStringLiteral("n"));
    const QCommandLineOption serverOpt(QStringLiteral("server"),
                                       QStringLiteral("Also time the data layer on a PostgreSQL server: the clinic is copied into a fresh "
                                                      "database \"zev_bench\" there (replaced at every run). Password from PGPASSWORD."),
                                       QStringLiteral("url"));
    cli.addOptions({reuseOpt, runsOpt, scaleOpt, sourceOpt, planOpt, onlyOpt, pathOpt, cacheOpt, serverOpt});
    cli.process(app);

    const int runs = cli.value(runsOpt).toInt();
    const double scale = cli.value(scaleOpt).toDouble();
    const QString path = cli.value(pathOpt);
    const bool timeLayer = path != QLatin1String("plain"), timePlain = path != QLatin1String("layer");
    const int cacheMib = cli.isSet(cacheOpt) ? cli.value(cacheOpt).toInt() : 0;
    if (runs < 1 || !(scale > 0) || (path != QLatin1String("both") && timeLayer == timePlain) || cacheMib < 0) {
        std::fprintf(stderr, "zev-bench: --runs must be at least 1, --scale above 0, --path layer, plain or both\n");
        return 2;
    }
    const QString source = cli.isSet(sourceOpt) ? cli.value(sourceOpt)
                                                : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zev_vt_teslim.mde"));
    if (!QFileInfo(source).isFile()) {
        std::fprintf(stderr, "zev-bench: delivered database not found: %s\n", qPrintable(source));
        return 2;
    }
    const QString serverUrl = cli.value(serverOpt);
    if (cli.isSet(serverOpt) && !timeLayer) {
        std::fprintf(stderr, "zev-bench: --server times the layer: it cannot go with --path plain\n");
        return 2;
    }
    const QString work = cli.positionalArguments().value(0, QDir::temp().filePath(QStringLiteral("zev-bench/clinic.mde")));
    QDir().mkpath(QFileInfo(work).absolutePath());

    bench::GeneratorConfig config;
    config.size = scale == 1 ? bench::ClinicSize{} : bench::ClinicSize::scaled(scale);
    config.now = kNow;
    const QString fingerprint = config.fingerprint() + QStringLiteral(" schema=") + schemaDigest(source);
    const QString stamp = work + QStringLiteral(".generated");

    out() << "zev-bench  SQLite " << sqlite3_libversion() << ", Qt " << qVersion() << "\n";
    out() << "front end: " << frontEndKind() << "\n";
    out() << "work file: " << QDir::toNativeSeparators(QFileInfo(work).absoluteFilePath()) << "\n";
    out().flush();

    if (cli.isSet(reuseOpt) && QFileInfo(work).isFile() && readText(stamp) == fingerprint) {
        out() << "reusing the generated clinic (" << config.size.patients << " patients, " << config.size.courses
              << " courses, " << config.size.applications << " applications, " << config.size.drugRows << " drug rows)\n";
    } else {
        if (cli.isSet(reuseOpt))
            out() << "no reusable work file (missing, or made with another size, seed or schema): generating\n";
        QFile::remove(stamp);
        QFile::remove(work);
        if (!QFile::copy(source, work)) {
            std::fprintf(stderr, "zev-bench: cannot copy %s to %s\n", qPrintable(source), qPrintable(work));
            return 2;
        }
        QFile::setPermissions(work, QFile::permissions(work) | QFileDevice::WriteOwner);
        out() << "generating " << config.size.patients << " patients, " << config.size.courses << " courses, "
              << config.size.applications << " applications, " << config.size.drugRows << " drug rows ...\n";
        out().flush();
        const auto t0 = std::chrono::steady_clock::now();
        try {
            bench::generateClinic(work, config);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zev-bench: generation failed: %s\n", e.what());
            return 2;
        }
        out() << "generated in " << QString::number(msSince(t0) / 1000, 'f', 1) << " s, file "
              << QString::number(double(QFileInfo(work).size()) / (1 << 20), 'f', 0) << " MiB\n";
        writeText(stamp, fingerprint);
    }

    // The layer's connection, and a plain one on the same file with the functions the
    // translated SQL calls.
    Connection conn;
    conn.setDatabasePath(work);
    conn.setClock([] { return kNow; });
    try {
        conn.open();
    } catch (const DbError& e) {
        std::fprintf(stderr, "zev-bench: cannot open the work file: %s\n", qPrintable(e.message()));
        return 2;
    }
    sqlite3* plain = nullptr;
    if (sqlite3_open_v2(work.toUtf8().constData(), &plain, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "zev-bench: cannot open the work file: %s\n", plain ? sqlite3_errmsg(plain) : "out of memory");
        return 2;
    }
    registerJetFunctions(plain, [] { return kNow; });
    if (cacheMib > 0)
        conn.executeEngineSql(QStringLiteral("PRAGMA cache_size=-%1").arg(cacheMib * 1024));
    // The plain connection runs with the layer's own settings, so that the ratio is the layer's.
    QStringList settings;
    for (const char* pragma : {"cache_size", "locking_mode", "temp_store", "mmap_size"}) {
        const QString value = conn.engineValue(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma))).toString();
        sqlite3_exec(plain, QStringLiteral("PRAGMA %1=%2").arg(QLatin1String(pragma), value).toUtf8().constData(),
                     nullptr, nullptr, nullptr);
        const QString plainValue = pragmaValue(plain, pragma);
        settings << QStringLiteral("%1=%2").arg(QLatin1String(pragma), value)
                        + (plainValue == value ? QString() : QStringLiteral(" (plain: %1)").arg(plainValue));
    }
    out() << "settings of both connections: " << settings.join(", ") << "; statistics: "
          << (pragmaValue(plain, "(SELECT COUNT(*) FROM sqlite_stat1)") .isEmpty() ? "none" : "ANALYZE") << "\n";

    // The same clinic on the server, reached through the same data layer.
    Connection serverConn;
    const QString serverDatabase = QStringLiteral("zev_bench");
    QString serverWork;
    if (!serverUrl.isEmpty()) {
        serverWork = bench::copyClinicToServer(work, serverUrl, serverDatabase, "zev-bench");
        if (serverWork.isEmpty())
            return 2;
        serverConn.setDatabasePath(serverWork);
        serverConn.setPassword(QString::fromUtf8(qgetenv("PGPASSWORD")));
        serverConn.setClock([] { return kNow; });
        try {
            serverConn.open();
            // A copied database has no statistics until autovacuum comes by: as a clinic's server has them.
            serverConn.executeEngineSql(QStringLiteral("ANALYZE"));
            out() << "server: PostgreSQL " << serverConn.engineValue(QStringLiteral("SHOW server_version")).toString()
                  << ", shared_buffers=" << serverConn.engineValue(QStringLiteral("SHOW shared_buffers")).toString()
                  << ", fsync=" << serverConn.engineValue(QStringLiteral("SHOW fsync")).toString() << "; statistics: ANALYZE\n";
        } catch (const DbError& e) {
            std::fprintf(stderr, "zev-bench: cannot open the server database: %s\n", qPrintable(e.message()));
            return 2;
        }
    }

    const Sample sample = findSample(plain);
    if (sample.tc.isEmpty()) {
        std::fprintf(stderr, "zev-bench: the work file holds no courses\n");
        return 2;
    }
    std::vector<Case> cases = buildCases(sample);
    for (size_t i = 0; i < cases.size(); ++i)
        cases[i].number = int(i) + 1;
    if (cli.isSet(onlyOpt)) {
        std::vector<Case> chosen;
        for (const QString& n : cli.value(onlyOpt).split(',', Qt::SkipEmptyParts))
            if (const int k = n.trimmed().toInt(); k >= 1 && k <= int(cases.size()))
                chosen.push_back(cases[size_t(k - 1)]);
        cases = std::move(chosen);
    }
    out() << "now = " << kNow.toString(QStringLiteral("dd.MM.yyyy HH:mm dddd")) << "; sample course " << sample.courseId
          << " (protocol " << sample.protocol << ") of patient " << sample.tc << "; " << runs
          << " timed runs per path after one warm-up\n\n";
    for (size_t i = 0; i < cases.size(); ++i)
        out() << QString::number(cases[i].number).rightJustified(3) << "  " << indented(cases[i].sql) << "\n";
    out() << "\n";
    out().flush();

    Runner runner(conn, plain);
    std::optional<Runner> serverRunner;
    if (serverConn.isOpen())
        serverRunner.emplace(serverConn, nullptr);
    std::vector<Measured> results(cases.size());
    bool anyError = false;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Measured& m = results[i];
        if (!runner.prepare(c, m)) {
            anyError = true;
            continue;
        }
        QString layerError, plainError, serverError;
        int rows = 0;
        // A warm-up on each path (translation cached, pages in memory), then the paths in turn.
        if (timeLayer)
            runner.layer(c, rows, layerError);
        if (timePlain)
            runner.plain(m, rows, plainError);
        if (serverRunner)
            serverRunner->layer(c, rows, serverError);
        for (int r = 0; r < runs; ++r) {
            if (timeLayer)
                m.layerMs.push_back(runner.layer(c, m.layerRows, layerError));
            if (timePlain)
                m.plainMs.push_back(runner.plain(m, m.plainRows, plainError));
            if (serverRunner)
                m.serverMs.push_back(serverRunner->layer(c, m.serverRows, serverError));
            m.translateMs.push_back(runner.translate(c));
        }
        if (!layerError.isEmpty() || !plainError.isEmpty() || !serverError.isEmpty()) {
            m.error = !layerError.isEmpty()   ? QStringLiteral("layer: ") + layerError
                      : !plainError.isEmpty() ? QStringLiteral("plain: ") + plainError
                                              : QStringLiteral("server: ") + serverError;
            anyError = true;
        }
        if (serverRunner && m.serverRows >= 0 && m.layerRows >= 0 && m.serverRows != m.layerRows)
            anyError = true;
    }

    // ---------------------------------------------------------------- the table
    const bool withServer = serverRunner.has_value();
    // The server's columns come after the file's ratio, so that scripts reading the first four
    // figures of a row read the same ones with or without a server.
    const QString serverHead = withServer ? QStringLiteral(" %1 %2").arg(QStringLiteral("server ms"), 10).arg(QStringLiteral("server/file"), 11)
                                          : QString();
    const QString head = QStringLiteral("  #  %1 %2 %3 %4 %5%6 %7  %8")
                             .arg(QStringLiteral("statement"), -38)
                             .arg(QStringLiteral("rows"), 8)
                             .arg(QStringLiteral("layer ms"), 9)
                             .arg(QStringLiteral("plain ms"), 9)
                             .arg(QStringLiteral("layer/plain"), 11)
                             .arg(serverHead)
                             .arg(QStringLiteral("translate ms"), 12)
                             .arg(QStringLiteral("targets"));
    out() << head << "\n" << QString(head.size(), '-') << "\n";
    for (size_t i = 0; i < cases.size(); ++i) {
        const Measured& m = results[i];
        out() << QString::number(cases[i].number).rightJustified(3) << "  " << cases[i].label.leftJustified(38).left(38) << ' ';
        if (m.translateMs.empty()) {
            out() << "error: " << m.error << "\n";
            continue;
        }
        const bool layerOk = m.layerRows >= 0, plainOk = m.plainRows >= 0;
        const double layer = median(m.layerMs), plainMs = median(m.plainMs), ratio = plainMs > 0 ? layer / plainMs : 0;
        QString rows = !layerOk ? QString::number(m.plainRows)
                       : !plainOk || m.layerRows == m.plainRows ? QString::number(m.layerRows)
                                                                : QStringLiteral("%1≠%2").arg(m.layerRows).arg(m.plainRows);
        QStringList flags;
        if (layerOk && plainOk) {
            flags << (std::max(layer, plainMs) <= kInteractiveMs ? QStringLiteral("≤100 ms") : QStringLiteral("SLOW"));
            flags << (ratio <= kOverheadLimit ? QStringLiteral("≤1.2×") : QStringLiteral("OVERHEAD"));
        }
        QString serverCells;
        if (withServer) {
            const bool serverOk = m.serverRows >= 0;
            const double serverMs = median(m.serverMs);
            serverCells = QStringLiteral(" %1 %2")
                              .arg(serverOk ? fmtMs(serverMs) : QStringLiteral("error"), 10)
                              .arg(serverOk && layerOk && layer > 0 ? QString::number(serverMs / layer, 'f', 2) + "×" : QStringLiteral("-"), 11);
            if (serverOk) {
                flags << (serverMs <= kInteractiveMs ? QStringLiteral("server ≤100 ms") : QStringLiteral("server SLOW"));
                if (layerOk && m.serverRows != m.layerRows)
                    flags << QStringLiteral("SERVER ROWS %1").arg(m.serverRows);
            }
        }
        out() << (layerOk || plainOk ? rows : QStringLiteral("-")).rightJustified(8) << ' '
              << (layerOk ? fmtMs(layer) : QStringLiteral("error")).rightJustified(9) << ' '
              << (plainOk ? fmtMs(plainMs) : QStringLiteral("error")).rightJustified(9) << ' '
              << (layerOk && plainOk ? QString::number(ratio, 'f', 2) + "×" : QStringLiteral("-")).rightJustified(11)
              << serverCells << ' '
              << QString::number(median(m.translateMs), 'f', 3).rightJustified(12) << "  " << flags.join(' ');
        if (!m.error.isEmpty())
            out() << "  " << m.error;
        out() << "\n";
    }
    // A fresh connection: opening the file, its settings and functions, then the first query.
    {
        const QString tcSql = QStringLiteral("SELECT * FROM t_hasta_tanim WHERE TC_No=%1").arg(sql::quote(sample.tc));
        std::vector<double> layerMs, plainMs;
        int layerRows = -1, plainRows = -1;
        for (int r = 0; r <= runs; ++r) {
            auto t0 = std::chrono::steady_clock::now();
            {
                Connection fresh;
                fresh.setDatabasePath(work);
                fresh.setClock([] { return kNow; });
                fresh.open();
                Dataset q(fresh);
                layerRows = ExecuteSql(q, tcSql, SqlMode::Open) ? q.recordCount() : -1;
            }
            const double layer = msSince(t0);
            t0 = std::chrono::steady_clock::now();
            {
                sqlite3* db = nullptr;
                sqlite3_open_v2(work.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
                registerJetFunctions(db, [] { return kNow; });
                sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-32768", nullptr, nullptr, nullptr);
                const QByteArray engineSql = conn.translate(tcSql, {false, 0}).sql.toUtf8();
                sqlite3_stmt* st = nullptr;
                plainRows = 0;
                if (sqlite3_prepare_v2(db, engineSql.constData(), -1, &st, nullptr) == SQLITE_OK)
                    while (sqlite3_step(st) == SQLITE_ROW)
                        for (int i = 0; i < sqlite3_column_count(st); ++i, ++plainRows)
                            (void)sqlite3_column_value(st, i);
                sqlite3_finalize(st);
                sqlite3_close(db);
            }
            if (r > 0) {  // after one warm-up, as above
                layerMs.push_back(layer);
                plainMs.push_back(msSince(t0));
            }
        }
        // The same through a fresh connection to the server: logging in, the session's settings,
        // the first query.
        std::vector<double> serverMs;
        int serverRows = -1;
        if (withServer) {
            for (int r = 0; r <= runs; ++r) {
                const auto t0 = std::chrono::steady_clock::now();
                try {
                    Connection fresh;
                    fresh.setDatabasePath(serverWork);
                    fresh.setPassword(QString::fromUtf8(qgetenv("PGPASSWORD")));
                    fresh.setClock([] { return kNow; });
                    fresh.open();
                    Dataset q(fresh);
                    serverRows = ExecuteSql(q, tcSql, SqlMode::Open) ? q.recordCount() : -1;
                } catch (const DbError&) {
                    serverRows = -1;
                }
                if (r > 0)
                    serverMs.push_back(msSince(t0));
            }
        }
        const double layer = median(layerMs), plainMedian = median(plainMs);
        out() << "  -  " << QStringLiteral("fresh connection + patient by TC").leftJustified(38).left(38) << ' '
              << QString::number(layerRows).rightJustified(8) << ' ' << fmtMs(layer).rightJustified(9) << ' '
              << fmtMs(plainMedian).rightJustified(9) << ' '
              << (QString::number(plainMedian > 0 ? layer / plainMedian : 0, 'f', 2) + "×").rightJustified(11);
        if (withServer) {
            const double server = median(serverMs);
            out() << QStringLiteral(" %1 %2")
                         .arg(serverRows >= 0 ? fmtMs(server) : QStringLiteral("error"), 10)
                         .arg(serverRows >= 0 && layer > 0 ? QString::number(server / layer, 'f', 2) + "×" : QStringLiteral("-"), 11);
            if (serverRows != layerRows) {
                out() << "  SERVER ROWS " << serverRows;
                anyError = true;
            }
        }
        out() << "\n";
        (void)plainRows;
    }
    out() << "\nmedians of " << runs << " runs; layer = ExecuteSql (or setSql/setParam/open) into a Dataset, translation cached; "
          << "plain = the same engine SQL prepared, bound, stepped and every column read; "
          << "translate = one uncached translation of the Jet text"
          << (withServer ? "; server = the layer's path on the PostgreSQL server, server/file = server ms / layer ms" : "")
          << ".\n";

    // ---------------------------------------------------------------- plans
    bool header = false;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Measured& m = results[i];
        const bool slow = std::max(median(m.layerMs), median(m.plainMs)) > kInteractiveMs;
        if (m.engineSql.isEmpty() || !(slow || cli.isSet(planOpt)))
            continue;
        if (!header) {
            out() << "\nengine SQL and plan" << (cli.isSet(planOpt) ? "" : " of the statements over 100 ms") << ":\n";
            header = true;
        }
        out() << "\n" << QString::number(cases[i].number).rightJustified(3) << "  " << indented(m.engineSql) << "\n";
        for (const QString& line : queryPlan(plain, m.engineSql))
            out() << "       " << line << "\n";
    }
    out().flush();

    sqlite3_close(plain);
    conn.close();
    if (withServer) {
        serverRunner.reset();
        serverConn.close();
        // The copy is made again at every run: it takes no room on the server in between.
        if (!bench::dropServerDatabase(serverUrl, serverDatabase))
            out() << "the server database " << serverDatabase << " could not be dropped\n";
    }
    g_sink = runner.sink();
    return anyError ? 1 : 0;
}
