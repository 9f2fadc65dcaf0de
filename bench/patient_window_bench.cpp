// zev-patient-bench: the patient window TF_Hasta at clinic scale.
//
// Builds (or reuses) the synthetic clinic of zev-bench in a program folder of its own, adds the
// follow-up visits every patient save leaves (three per patient, with their laboratory, radiology
// and nuclear-medicine records and some comorbidities, derived by SQL from the generated
// patients), logs in through the real login window into a real main window and times what a user
// does in the patient window: opening it, the searches, the page changes, moving to the next and
// the last record, and reading and drawing the grid's visible rows. Each step is timed until the
// window has drawn the result (posted events processed). Prints the median of repeated runs with
// the interactive target beside it. A measuring program, not a test: the exit status says only
// whether every step ran.

#include "timing.h"
#include "app_context.h"
#include "clock.h"
#include "connection.h"
#include "dataset.h"
#include "dataset_grid.h"
#include "dataset_table_model.h"
#include "lazy_list_model.h"
#include "dialogs.h"
#include "generator.h"
#include "login_window.h"
#include "main_window.h"
#include "password_hash.h"
#include "patient_registration.h"
#include "patient_window.h"
#include "settings_store.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

using namespace zev;

namespace {

// The generator's "now": the clinic's dates lie around it.
const QDateTime kNow(QDate(2025, 3, 12), QTime(10, 30, 0));
constexpr double kInteractiveMs = 100.0;
// Three visits per patient; part of the fingerprint of the work file.
const char kVisitsVersion[] = "visits=3 tests=lab,rad2/3,nuc1/3 comorbidities=1/2";

const QString kDoctorId = QStringLiteral("4711");
const QString kUserName = QStringLiteral("Ayşe.Yılmaz");
const QString kUserPassword = QStringLiteral("Bench.2025");
// A text of several delivered diagnoses ("Meme malign neoplazmı", "Meme karsinoma in situ", ...).
const QString kDiagnosisWord = QStringLiteral("meme");

using bench::median;
using bench::msSince;
using bench::out;

class BenchClock final : public Clock {
public:
    QDateTime now() const override { return kNow; }
};

// Boxes answered without a person: the login window is driven, questions are answered Yes,
// and every box is noted so that the report can show what was not expected.
class BenchDialogs final : public Dialogs {
public:
    QStringList shown;

    bool ask(const QString& title, const QString& text, Preselect) override
    {
        shown << QStringLiteral("ask|") + title + '|' + text;
        return true;
    }
    void inform(const QString& title, const QString& text) override { shown << QStringLiteral("inform|") + title + '|' + text; }
    std::optional<QString> input(const QString& title, const QString& prompt, const QString&) override
    {
        shown << QStringLiteral("input|") + title + '|' + prompt;
        return std::nullopt;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    bool openUrl(const QUrl&) override { return false; }
    int execModal(QDialog& dialog) override
    {
        if (auto* login = qobject_cast<TF_Login*>(&dialog)) {
            login->txtLogin_Name->setText(kUserName);
            login->txtLogin_Pass->setText(kUserPassword);
            login->btnonay->click();
            return login->result();
        }
        shown << QStringLiteral("modal|") + dialog.windowTitle();
        return QDialog::Rejected;
    }
};

// ------------------------------------------------------------------ the work folder

// Everything in the delivered file's schema (as zev-bench reckons it), so that a reused file is
// made again after a change of tables or indexes.
QString schemaDigest(const QString& path)
{
    sqlite3* db = nullptr;
    QByteArray all;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY name", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                all += reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) + QByteArray(";");
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return QString::fromLatin1(QCryptographicHash::hash(all, QCryptographicHash::Sha1).toHex().left(12));
}

QString fileDigest(const QString& path)
{
    QFile f(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (f.open(QIODevice::ReadOnly))
        hash.addData(&f);
    return QString::fromLatin1(hash.result().toHex().left(12));
}

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

bool writeText(const QString& path, const QString& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8() + '\n') > 0;
}

void execSql(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw std::runtime_error(msg);
    }
}

// The follow-up visits of the clinic and the rows the login needs: the user's doctor row and a
// hospital definition with its limits.
void addVisits(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error(db ? sqlite3_errmsg(db) : "out of memory");
    struct Closer { sqlite3* db; ~Closer() { sqlite3_close(db); } } closer{db};
    execSql(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-524288; BEGIN;");
    for (const char* t : {"t_hasta_takip", "t_hasta_lab", "t_hasta_radyoloji", "t_hasta_nukleer", "t_hasta_ekhastalik"})
        execSql(db, QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(t)).toUtf8().constData());
    // Three visits a patient, about four months apart, at a time of day taken from the row.
    execSql(db,
            "INSERT INTO t_hasta_takip (TC_NO,TARIH,TANI_ID,TANI_TARIHI,BOY,YAS,KILO,EK_HASTALIK,ISIM,DOKTOR_ID) "
            "SELECT h.TC_No, strftime('%Y-%m-%d %H:%M:%S', '2025-03-12 08:00:00', '-' || (v.k * 120 + h.rowid % 97) || ' days', "
            "'+' || (h.rowid % 540) || ' minutes'), h.Tani_Id, h.Tani_Tarihi, h.Boy, h.Yas, h.Kilo, h.Ek_Hastalik, "
            "h.Ad || ' ' || h.Soyad, 4711 "
            "FROM t_hasta_tanim h, (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2) v ORDER BY h.rowid, v.k");
    // A laboratory record with every visit, radiology with two of three, nuclear with one.
    execSql(db,
            "INSERT INTO t_hasta_lab (TC_NO,TARIH,HBV,HCV,HIV,BUN,KREATININ,SODYUM,POTASYUM,ALT,AST,GLUKOZ,BEYAZKURE,"
            "NOTROFIL,HB,HCT,PLT,CEA,CA15_3,DOKTOR_ID) "
            "SELECT TC_NO, TARIH, 0, 0, 0, 8 + ID % 30, 0.5 + (ID % 12) / 10.0, 134 + ID % 12, 3.5 + (ID % 15) / 10.0, "
            "10 + ID % 50, 12 + ID % 45, 80 + ID % 90, 3 + (ID % 90) / 10.0, 1.5 + (ID % 60) / 10.0, 9 + (ID % 60) / 10.0, "
            "28 + ID % 20, 120 + ID % 300, (ID % 80) / 10.0, 10 + ID % 40, DOKTOR_ID FROM t_hasta_takip");
    execSql(db,
            "INSERT INTO t_hasta_radyoloji (TC_NO,TARIH,MRG,MRG_TARIH,BT,BT_TARIH,DOKTOR_ID) "
            "SELECT TC_NO, TARIH, 'Kontrastlı MRG: yeni lezyon izlenmedi.', substr(TARIH,1,10), "
            "'Toraks BT: ' || (ID % 20 + 3) || ' mm nodül, stabil.', substr(TARIH,1,10), DOKTOR_ID "
            "FROM t_hasta_takip WHERE ID % 3 <> 2");
    execSql(db,
            "INSERT INTO t_hasta_nukleer (TC_NO,TARIH,PET_CT,PET_CT_TARIH,KM_SINTI,KM_SINTI_TARIH,DOKTOR_ID) "
            "SELECT TC_NO, TARIH, 'PET-BT: patolojik FDG tutulumu izlenmedi.', substr(TARIH,1,10), "
            "'Kemik sintigrafisi: metastaz lehine bulgu yok.', substr(TARIH,1,10), DOKTOR_ID "
            "FROM t_hasta_takip WHERE ID % 3 = 0");
    // Every second patient with one or two delivered comorbidity codes.
    execSql(db,
            "INSERT INTO t_hasta_ekhastalik (TC_NO,ICD_KOD,ACIKLAMA) "
            "SELECT h.TC_No, d.ICD_KODU, d.ACIKLAMA FROM t_hasta_tanim h JOIN t_tani_icd_diger d "
            "ON d.ID IN (1 + h.rowid % 20, 21 + h.rowid % 7) WHERE h.rowid % 2 = 0 AND (d.ID <= 20 OR h.rowid % 4 = 0) "
            "ORDER BY h.rowid, d.ID");
    execSql(db, "DELETE FROM t_doktor_tanim WHERE ID=4711; DELETE FROM t_hastane_tanim;");
    execSql(db,
            "INSERT INTO t_doktor_tanim (ID,AD,SOYAD,UNVAN,TESCIL_NO) VALUES (4711,'Ayşe','Yılmaz','Uzm. Dr.','98765');"
            "INSERT INTO t_hastane_tanim (Kimlik,KURUM_ADI,KURUM_LOGO,KILO_ALT,KILO_UST,BOY_ALT,BOY_UST) "
            "VALUES (1,'Onkoloji Kliniği','logo.png',30,200,100,220);");
    execSql(db, "COMMIT; ANALYZE;");
}

// Whether this run made the clinic: the generator's memory then stays in the program's peak.
bool g_generated = false;

struct WorkFolder {
    QString dir;
    QString database;  // <dir>/zev_vt.mde: the program folder's database
};

// The work folder with its clinic: generated as zev-bench generates its own (a copy of the
// delivered database filled by the same generator), with the visits added; or reused.
bool prepareWorkFolder(const QString& source, const QString& dir, double scale, bool reuse, WorkFolder& work)
{
    work.dir = dir;
    work.database = QDir(dir).filePath(QStringLiteral("zev_vt.mde"));
    QDir().mkpath(dir);
    bench::GeneratorConfig config;
    config.size = scale == 1 ? bench::ClinicSize{} : bench::ClinicSize::scaled(scale);
    config.now = kNow;
    // The window shows the delivered reference rows: the whole delivered file counts, not only its schema.
    const QString fingerprint = config.fingerprint() + QStringLiteral(" schema=") + schemaDigest(source)
                                + QStringLiteral(" delivered=") + fileDigest(source) + ' ' + QLatin1String(kVisitsVersion);
    const QString stamp = work.database + QStringLiteral(".generated");
    if (reuse && QFileInfo(work.database).isFile() && readText(stamp) == fingerprint) {
        out() << "reusing the work folder's clinic (" << config.size.patients << " patients with their visits)\n";
        return true;
    }
    QFile::remove(stamp);
    QFile::remove(work.database);
    const auto t0 = std::chrono::steady_clock::now();
    if (!QFile::copy(source, work.database)) {
        std::fprintf(stderr, "zev-patient-bench: cannot copy %s to %s\n", qPrintable(source), qPrintable(work.database));
        return false;
    }
    QFile::setPermissions(work.database, QFile::permissions(work.database) | QFileDevice::WriteOwner);
    g_generated = true;
    out() << "generating " << config.size.patients << " patients, " << config.size.courses << " courses, "
          << config.size.applications << " applications, " << config.size.drugRows << " drug rows ...\n";
    out().flush();
    try {
        bench::generateClinic(work.database, config);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zev-patient-bench: generation failed: %s\n", e.what());
        return false;
    }
    out() << "adding the follow-up visits ...\n";
    out().flush();
    try {
        addVisits(work.database);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zev-patient-bench: adding the visits failed: %s\n", e.what());
        return false;
    }
    out() << "work folder ready in " << QString::number(msSince(t0) / 1000, 'f', 1) << " s\n";
    writeText(stamp, fingerprint);
    return true;
}

// ------------------------------------------------------------------ timing

// Lets the window do what the step set off: posted events, layout and painting.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Counts the paint events a widget receives: the grid must have drawn for a step to count.
class PaintCounter : public QObject {
public:
    int paints = 0;
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(o, e);
    }
};

struct Step {
    QString label;
    QString note;               // what was shown or checked, for the table
    std::vector<double> ms;
    QString error;
    double limit = kInteractiveMs;
};

// Which steps end with the patient grid drawn again (it is on the page shown).
enum class Grid { Draws, Hidden };

struct Bench {
    TF_Main& main;
    BenchDialogs& dialogs;
    PaintCounter& paints;       // on the patient grid's viewport
    int runs;
    std::vector<int> only;      // step numbers to time; empty: all
    std::vector<Step> steps;
    int number = 0;

    patients::TF_Hasta* window() const { return qobject_cast<patients::TF_Hasta*>(main.patientWindow()); }

    // Runs `prepare` (not timed) and `act` (timed, with settle()) `runs` times, after one warm-up.
    // `check` says what was shown, or why the step failed ("!..."); a step on the list page must
    // also have drawn the grid.
    Step& measure(const QString& label, const std::function<void()>& prepare, const std::function<void()>& act,
                  const std::function<QString()>& check, Grid grid, int runCount = -1)
    {
        ++number;
        const bool timed = only.empty() || std::find(only.begin(), only.end(), number) != only.end();
        steps.push_back({QStringLiteral("%1 ").arg(number, 2) + label, {}, {}, {}});
        Step& s = steps.back();
        // A step left out still runs once when later steps need what it does (the opening).
        const int n = timed ? (runCount > 0 ? runCount : runs) : 0;
        if (!timed && number != 1)
            return s;
        try {
            for (int r = -1; r < n; ++r) {
                if (prepare)
                    prepare();
                settle();
                paints.paints = 0;
                const auto t0 = std::chrono::steady_clock::now();
                act();
                settle();
                const double ms = msSince(t0);
                if (r >= 0)
                    s.ms.push_back(ms);
                QString problem = check ? check() : QString();
                if (grid == Grid::Draws && paints.paints == 0 && !problem.startsWith('!'))
                    problem = QStringLiteral("!the grid was not drawn");
                if (problem.startsWith('!')) {
                    s.error = problem.mid(1);
                    break;
                }
                s.note = problem;
            }
        } catch (const std::exception& e) {
            s.error = QString::fromUtf8(e.what());
        }
        return s;
    }
};

void sendReturn(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

QString fmtMs(double ms)
{
    return QString::number(ms, 'f', ms < 10 ? 2 : 1);
}

// A line of /proc/self/status in kB ("VmHWM", "VmRSS"); -1 where the system has none.
qint64 statusKb(const char* name)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Starts the peak (VmHWM) anew from the current resident size, so that making the clinic is not
// counted in the program's peak.
void resetPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zev-patient-bench"));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    out().setEncoding(QStringConverter::Utf8);

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral(
        "Times the patient window on the synthetic clinic of zev-bench (100,000 patients with their courses, "
        "three follow-up visits each with their tests)."));
    cli.addHelpOption();
    cli.addPositionalArgument(QStringLiteral("folder"),
                              QStringLiteral("Work program folder (default: zev-patient-bench in the temporary folder)."),
                              QStringLiteral("[folder]"));
    const QCommandLineOption reuseOpt(QStringLiteral("reuse"), QStringLiteral("Reuse the work folder's clinic when it was made with the same size, seed and delivered database."));
    const QCommandLineOption runsOpt(QStringLiteral("runs"), QStringLiteral("Timed runs per step (default 11)."), QStringLiteral("n"), QStringLiteral("11"));
    const QCommandLineOption openRunsOpt(QStringLiteral("open-runs"), QStringLiteral("Timed openings of the window (default 5)."), QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption scaleOpt(QStringLiteral("scale"), QStringLiteral("Clinic size as a fraction of the full size (default 1)."), QStringLiteral("f"), QStringLiteral("1"));
    const QCommandLineOption sourceOpt(QStringLiteral("source"), QStringLiteral("The delivered database to copy (default: zev_vt_teslim.mde beside this program)."), QStringLiteral("path"));
    const QCommandLineOption onlyOpt(QStringLiteral("only"), QStringLiteral("Time only these steps (numbers as listed, comma-separated); for profiling."), QStringLiteral("list"));
    cli.addOptions({reuseOpt, runsOpt, openRunsOpt, scaleOpt, sourceOpt, onlyOpt});
    cli.process(app);

    const int runs = cli.value(runsOpt).toInt();
    const int openRuns = cli.value(openRunsOpt).toInt();
    const double scale = cli.value(scaleOpt).toDouble();
    if (runs < 1 || openRuns < 1 || !(scale > 0)) {
        std::fprintf(stderr, "zev-patient-bench: --runs and --open-runs must be at least 1, --scale above 0\n");
        return 2;
    }
    const QString source = cli.isSet(sourceOpt) ? cli.value(sourceOpt)
                                                : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zev_vt_teslim.mde"));
    if (!QFileInfo(source).isFile()) {
        std::fprintf(stderr, "zev-patient-bench: delivered database not found: %s\n", qPrintable(source));
        return 2;
    }
    const QString folder = cli.positionalArguments().value(0, QDir::temp().filePath(QStringLiteral("zev-patient-bench")));

    out() << "zev-patient-bench  SQLite " << sqlite3_libversion() << ", Qt " << qVersion() << ", platform "
          << QGuiApplication::platformName() << "\n";
    out() << "program folder: " << QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()) << "\n";
    out().flush();
    WorkFolder work;
    if (!prepareWorkFolder(source, folder, scale, cli.isSet(reuseOpt), work))
        return 2;

    // The user: a doctor with a password of her own, so that the start asks nothing.
    const QString userFile = QDir(folder).filePath(QStringLiteral("ZEV.ini"));
    QFile::remove(userFile);
    {
        SettingsStore settings(folder, userFile);
        settings.setLoginName(kUserName);
        settings.setValue(QStringLiteral("K_PASS"), hashPassword(kUserPassword, 1000));
    }

    BenchDialogs dialogs;
    BenchClock clock;
    Connection connection;
    AppContext context(connection, dialogs, clock, QDir(folder), userFile);

    resetPeakMemory();
    const auto tStart = std::chrono::steady_clock::now();
    TF_Main main(context);
    if (main.exitRequested()) {
        std::fprintf(stderr, "zev-patient-bench: the login was refused: %s\n", qPrintable(dialogs.shown.join("; ")));
        return 2;
    }
    registerPatientWindow(main);
    main.resize(1366, 768);
    main.show();
    settle();
    out() << "logged in as " << kUserName << ", main window shown in " << fmtMs(msSince(tStart)) << " ms\n";
    const int startBoxes = int(dialogs.shown.size());

    PaintCounter paints;
    Bench b{main, dialogs, paints, runs, {}, {}};
    for (const QString& n : cli.value(onlyOpt).split(',', Qt::SkipEmptyParts))
        b.only.push_back(n.trimmed().toInt());
    const int total = [&] {
        Dataset q(connection);
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM t_hasta_tanim"));
        q.open();
        return int(q.field(QStringLiteral("N")).asInteger());
    }();

    auto closeWindow = [&] {
        if (patients::TF_Hasta* w = b.window()) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
                sub->close();
            else
                w->close();
        }
        flushDeletes();
    };
    auto listed = [&]() -> int {
        patients::TF_Hasta* w = b.window();
        return w ? w->Grid_Hasta->model()->rowCount() : -1;
    };

    // ---------------------------------------------------------------- opening
    b.measure(
        QStringLiteral("open the window (list of all patients)"),
        [&] { closeWindow(); },
        [&] {
            main.mm_HastaListesi->trigger();
            if (patients::TF_Hasta* w = b.window())
                w->Grid_Hasta->viewport()->installEventFilter(&paints);
        },
        [&]() -> QString {
            patients::TF_Hasta* w = b.window();
            if (!w)
                return QStringLiteral("!the window did not open");
            if (listed() != total)
                return QStringLiteral("!%1 rows listed, %2 patients").arg(listed()).arg(total);
            return QStringLiteral("%1 rows").arg(listed());
        },
        Grid::Draws, openRuns)
        .limit = 0;  // reported, not held to the interactive target

    patients::TF_Hasta* w = b.window();
    if (!w) {
        std::fprintf(stderr, "zev-patient-bench: the patient window did not open\n");
        return 1;
    }
    const int mid = total / 2;

    // ---------------------------------------------------------------- searches
    auto search = [&](int place, const QString& word) {
        w->cmb_aramatip->setCurrentIndex(place);
        w->txt_arama->setText(word);
        sendReturn(w->txt_arama);
    };
    auto showAll = [&] {
        w->cmb_aramatip->setCurrentIndex(0);
        w->txt_arama->clear();
        sendReturn(w->txt_arama);
        settle();
    };
    auto countNote = [&](bool wantSome) {
        return [&, wantSome]() -> QString {
            const int n = listed();
            if (wantSome && (n <= 0 || n >= total))
                return QStringLiteral("!%1 rows listed").arg(n);
            return QStringLiteral("%1 rows").arg(n);
        };
    };
    b.measure(QStringLiteral("search \"Hasta Adi\" for ") + bench::adSearchFragment(), showAll,
              [&] { search(1, bench::adSearchFragment()); }, countNote(true), Grid::Draws);
    b.measure(QStringLiteral("search \"Hasta Soyadı\" for ") + bench::soyadSearchFragment(), showAll,
              [&] { search(2, bench::soyadSearchFragment()); }, countNote(true), Grid::Draws);
    b.measure(QStringLiteral("search \"Tanı\" for ") + kDiagnosisWord, showAll, [&] { search(3, kDiagnosisWord); },
              countNote(true), Grid::Draws);
    b.measure(QStringLiteral("search \"T.C. No\" for 5 digits"), showAll,
              [&] { search(0, w->patientList()->keyAt(mid).mid(3, 5)); },
              countNote(true), Grid::Draws);
    b.measure(QStringLiteral("search with an empty word (all again)"), [&] { search(1, bench::adSearchFragment()); },
              [&] { search(1, QString()); }, countNote(false), Grid::Draws);

    // ---------------------------------------------------------------- pages
    showAll();
    w->selectPatientRow(mid);
    settle();
    const QString tc = w->qHasta.field(QStringLiteral("TC_No")).asString();
    auto page = [&](QWidget* p) { w->PageControl1->setCurrentWidget(p); };
    auto onPage = [&](QWidget* p) {
        return [&, p]() -> QString {
            if (w->PageControl1->currentWidget() != p)
                return QStringLiteral("!the page did not change");
            if (w->qHasta.field(QStringLiteral("TC_No")).asString() != tc)
                return QStringLiteral("!another patient is current");
            if (p == w->pgTakip)
                return QStringLiteral("%1 visits, %2 lab rows").arg(w->qHastaTakip.recordCount()).arg(w->qLabListe.recordCount());
            return QStringLiteral("%1 rows").arg(w->patientList()->rowCount());
        };
    };
    b.measure(QStringLiteral("page: list → record"), [&] { page(w->pgList); }, [&] { page(w->pgDetail); }, onPage(w->pgDetail),
              Grid::Hidden);
    b.measure(QStringLiteral("page: record → follow-up"), [&] { page(w->pgDetail); }, [&] { page(w->pgTakip); },
              onPage(w->pgTakip), Grid::Hidden);
    b.measure(QStringLiteral("page: follow-up → list"), [&] { page(w->pgTakip); }, [&] { page(w->pgList); }, onPage(w->pgList),
              Grid::Draws);
    // Another workstation changes a patient: the next page change reads every row again.
    sqlite3* other = nullptr;
    sqlite3_open_v2(work.database.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
    int edits = 0;
    const QVariant tel2 = w->qHasta.value(QStringLiteral("Tel2"));
    const QByteArray originalTel2 = tel2.isNull() ? QByteArray() : tel2.toString().toUtf8();
    b.measure(
        QStringLiteral("page: list → record, a patient changed elsewhere"),
        [&] {
            page(w->pgList);
            settle();
            const QString sql = QStringLiteral("UPDATE t_hasta_tanim SET Tel2='0555%1' WHERE TC_No='%2'")
                                    .arg(++edits, 7, 10, QLatin1Char('0')).arg(tc);
            sqlite3_exec(other, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        },
        [&] { page(w->pgDetail); },
        [&]() -> QString {
            const QString shown = w->qHasta.field(QStringLiteral("Tel2")).asString();
            if (!shown.endsWith(QString::number(edits)))
                return QStringLiteral("!the change was not read: %1").arg(shown);
            return onPage(w->pgDetail)();
        },
        Grid::Hidden);
    // The work file keeps the patient as generated.
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(other, "UPDATE t_hasta_tanim SET Tel2=? WHERE TC_No=?", -1, &st, nullptr);
        const QByteArray number = tc.toUtf8();
        if (originalTel2.isNull())
            sqlite3_bind_null(st, 1);
        else
            sqlite3_bind_text(st, 1, originalTel2.constData(), int(originalTel2.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, number.constData(), int(number.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
    }
    sqlite3_close(other);
    page(w->pgList);
    settle();

    // ---------------------------------------------------------------- moving
    auto at = [&](int row) {
        return [&, row] {
            w->selectPatientRow(row);
        };
    };
    auto rowIs = [&](std::function<int()> expected) {
        return [&, expected]() -> QString {
            const int want = expected();
            const int at = w->Grid_Hasta->viewRow(w->patientList()->currentRow());
            if (at != want)
                return QStringLiteral("!at row %1, not %2").arg(at).arg(want);
            return QStringLiteral("row %1").arg(want + 1);
        };
    };
    b.measure(QStringLiteral("next record (list page)"), at(mid), [&] { w->actNextRecord->trigger(); },
              rowIs([&] { return mid + 1; }), Grid::Draws);
    b.measure(QStringLiteral("last record (list page)"), at(mid), [&] { w->actLastRecord->trigger(); },
              rowIs([&] { return total - 1; }), Grid::Draws);
    page(w->pgDetail);
    settle();
    b.measure(QStringLiteral("next record (record page)"), at(mid), [&] { w->actNextRecord->trigger(); },
              rowIs([&] { return mid + 1; }), Grid::Hidden);
    b.measure(QStringLiteral("last record (record page)"), at(mid), [&] { w->actLastRecord->trigger(); },
              rowIs([&] { return total - 1; }), Grid::Hidden);
    page(w->pgList);
    settle();

    // ---------------------------------------------------------------- the grid
    w->selectPatientRow(mid);
    settle();
    ui::DatasetGrid* grid = w->Grid_Hasta;
    QAbstractItemModel* model = grid->model();
    const int firstRow = std::max(0, grid->rowAt(0));
    const int lastRow = grid->rowAt(grid->viewport()->height() - 1) < 0 ? model->rowCount() - 1
                                                                         : grid->rowAt(grid->viewport()->height() - 1);
    const int shownRows = lastRow - firstRow + 1;
    // The roles a table view asks of every cell it draws.
    const int roles[] = {Qt::DisplayRole, Qt::DecorationRole, Qt::FontRole, Qt::TextAlignmentRole,
                         Qt::BackgroundRole, Qt::ForegroundRole, Qt::CheckStateRole, Qt::SizeHintRole};
    qint64 sink = 0;
    b.measure(
        QStringLiteral("grid: data() of the visible rows"), {},
        [&] {
            for (int r = firstRow; r <= lastRow; ++r)
                for (int c = 0; c < model->columnCount(); ++c)
                    for (int role : roles)
                        sink += model->index(r, c).data(role).isValid() ? 1 : 0;
        },
        [&] { return QStringLiteral("%1 rows × %2 columns × %3 roles").arg(shownRows).arg(model->columnCount()).arg(std::size(roles)); },
        Grid::Hidden);
    b.measure(QStringLiteral("grid: draw the visible rows"), {}, [&] { grid->viewport()->repaint(); },
              [&] { return QStringLiteral("%1 rows, %2 px high").arg(shownRows).arg(grid->viewport()->height()); },
              Grid::Draws);

    // Sorting by the user: every row's value compared in Turkish order, no query.
    const int surname = w->patientList()->columnOf(QStringLiteral("Soyad"));
    auto sortProxy = qobject_cast<QSortFilterProxyModel*>(model);
    b.measure(
        QStringLiteral("grid: sort by \"Hasta Soyadı\" (header click)"),
        [&] {
            if (sortProxy)
                sortProxy->sort(-1);
            grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        },
        [&] { grid->sortByColumn(surname, Qt::AscendingOrder); },
        [&]() -> QString {
            const QString first = model->index(0, surname).data().toString();
            const QString last = model->index(model->rowCount() - 1, surname).data().toString();
            return QStringLiteral("%1 … %2").arg(first, last);
        },
        Grid::Draws);
    if (sortProxy)
        sortProxy->sort(-1);
    grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // The first click after the list was read again: the surnames are read from the database too.
    b.measure(
        QStringLiteral("grid: first sort by \"Hasta Soyadı\" (column read)"),
        [&] {
            if (sortProxy)
                sortProxy->sort(-1);
            grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
            w->patientList()->reload();
        },
        [&] { grid->sortByColumn(surname, Qt::AscendingOrder); },
        [&]() -> QString {
            const QString first = model->index(0, surname).data().toString();
            const QString last = model->index(model->rowCount() - 1, surname).data().toString();
            return QStringLiteral("%1 … %2").arg(first, last);
        },
        Grid::Draws);
    if (sortProxy)
        sortProxy->sort(-1);
    grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);

    // ---------------------------------------------------------------- the table
    out() << "\n" << total << " patients; " << runs << " timed runs per step (" << openRuns
          << " openings) after one warm-up; each step timed until its posted events, layout and painting are done\n\n";
    const QString head = QStringLiteral("  %1 %2 %3 %4  %5  %6")
                             .arg(QStringLiteral("step"), -45)
                             .arg(QStringLiteral("median ms"), 10)
                             .arg(QStringLiteral("min ms"), 8)
                             .arg(QStringLiteral("max ms"), 8)
                             .arg(QStringLiteral("target"), -9)
                             .arg(QStringLiteral("what was shown"));
    out() << head << "\n" << QString(head.size() + 10, '-') << "\n";
    bool anyError = false;
    for (const Step& s : b.steps) {
        if (s.ms.empty() && s.error.isEmpty())
            continue;  // not timed (--only)
        out() << "  " << s.label.leftJustified(45).left(45) << ' ';
        if (!s.error.isEmpty() || s.ms.empty()) {
            out() << "error: " << (s.error.isEmpty() ? QStringLiteral("no run") : s.error) << "\n";
            anyError = true;
            continue;
        }
        const double med = median(s.ms);
        const auto [mn, mx] = std::minmax_element(s.ms.begin(), s.ms.end());
        const QString target = s.limit <= 0 ? QStringLiteral("(opening)")
                               : med <= s.limit ? QStringLiteral("≤100 ms")
                                                : QStringLiteral("SLOW");
        out() << fmtMs(med).rightJustified(10) << ' ' << fmtMs(*mn).rightJustified(8) << ' ' << fmtMs(*mx).rightJustified(8)
              << "  " << target.leftJustified(9) << "  " << s.note << "\n";
    }
    // The program's peak with every patient in the list: after the window opened and every step ran.
    const qint64 peakKb = statusKb("VmHWM");
    if (peakKb >= 0) {
        const double peakMb = double(peakKb) / 1024.0;
        out() << "  " << QStringLiteral("peak memory (VmHWM), the list of all patients").leftJustified(45).left(45) << ' '
              << QString::number(peakMb, 'f', 1).rightJustified(10) << " MB" << QString(18, ' ')
              << (peakMb <= 150 ? QStringLiteral("≤150 MB  ") : QStringLiteral("HIGH     ")) << "  resident now "
              << QString::number(double(statusKb("VmRSS")) / 1024.0, 'f', 1) << " MB, " << total << " patients"
              << (g_generated ? " (the clinic was made in this run and counts: run again with --reuse)" : "") << "\n";
    }
    out() << "\nbuild: " <<
#ifdef NDEBUG
        "optimised (NDEBUG)"
#else
        "not optimised (assertions on)"
#endif
          << "\n";
    const QStringList boxes = dialogs.shown.mid(startBoxes);
    if (!boxes.isEmpty()) {
        out() << "boxes shown during the steps (none expected):\n";
        for (const QString& t : boxes)
            out() << "  " << t << "\n";
        anyError = true;
    }
    out().flush();
    closeWindow();
    (void)sink;
    return anyError ? 1 : 0;
}
