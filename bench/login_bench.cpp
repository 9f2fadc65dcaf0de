// zev-login-bench: from the login window's OK to a usable main window, at clinic scale.
//
// Builds (or reuses) the synthetic clinic of zev-bench in a program folder of its own with a
// doctor row for the user and a hospital row, then, run after run, creates the real main window
// with a fresh connection, lets the real login window stand open while the user types
// (--typing-ms, untimed), presses "Giriş" with the user's name and password (a hash of the
// program's own strength), shows the window and measures from "Giriş"
//  - login: until the login window has accepted (file check, opening, password, log row);
//  - usable: until the main window is shown with its steps after the first show done (the
//    user's doctor row, the hospital's limits) and the events they posted processed;
//  - dashboard: until the statistics panel's twelve numbers are in.
// The clock is the generator's "now", so that the clinic's applications lie around today. The
// first login of a day also backs the file up; it is timed once, apart, before the runs.
// A measuring program, not a test: the exit status says only whether every run ran.

#include "timing.h"
#include "app_context.h"
#include "clock.h"
#include "connection.h"
#include "dashboard_panel.h"
#include "database_guard.h"
#include "dialogs.h"
#include "generator.h"
#include "login_window.h"
#include "main_window.h"
#include "password_hash.h"
#include "settings_store.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <chrono>
#include <cstdio>
#include <optional>
#include <sqlite3.h>
#include <vector>

using namespace zev;

namespace {

const QDateTime kNow(QDate(2025, 3, 12), QTime(10, 30, 0));
constexpr double kGoalMs = 500.0;
const QString kUserName = QStringLiteral("Ayşe.Yılmaz");
const QString kUserPassword = QStringLiteral("Bench.2025");

using bench::median;
using bench::msSince;
using bench::out;

class BenchClock final : public Clock {
public:
    QDateTime now() const override { return kNow; }
};

// The login window is driven; every other box is noted, so that a run that met one is known.
class BenchDialogs final : public Dialogs {
public:
    QStringList shown;
    int typingMs = 0;
    std::optional<std::chrono::steady_clock::time_point> pressed;
    std::optional<std::chrono::steady_clock::time_point> accepted;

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
            // The user types while the window is open (untimed), then presses "Giriş".
            QElapsedTimer typing;
            typing.start();
            while (typing.elapsed() < typingMs)
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
            login->txtLogin_Name->setText(kUserName);
            login->txtLogin_Pass->setText(kUserPassword);
            pressed = std::chrono::steady_clock::now();
            login->btnonay->click();
            accepted = std::chrono::steady_clock::now();
            return login->result();
        }
        shown << QStringLiteral("modal|") + dialog.windowTitle();
        return QDialog::Rejected;
    }
};

bool addUserRows(const QString& database)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(database.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    const char* sql =
        "DELETE FROM t_doktor_tanim WHERE ID=4711; DELETE FROM t_hastane_tanim;"
        "INSERT INTO t_doktor_tanim (ID,AD,SOYAD,UNVAN,TESCIL_NO) VALUES (4711,'Ayşe','Yılmaz','Uzm. Dr.','98765');"
        "INSERT INTO t_hastane_tanim (Kimlik,KURUM_ADI,KURUM_LOGO,KILO_ALT,KILO_UST,BOY_ALT,BOY_UST) "
        "VALUES (1,'Onkoloji Kliniği','logo.png',30,200,100,220);";
    const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool numbersIn(const DashboardPanel& p)
{
    for (const QLabel* l : {p.lblErkek1, p.lblKadin1, p.lblToplam1, p.lblErkek2, p.lblKadin2, p.lblToplam2,
                            p.lblErkek3, p.lblKadin3, p.lblToplam3, p.lblErkek4, p.lblKadin4, p.lblToplam4}) {
        bool ok = false;
        l->text().toLongLong(&ok);
        if (!ok)
            return false;
    }
    return true;
}

struct Run {
    double closing = -1;  // closing the window while its dashboard was computed; -1: not measured
    double login = 0;
    double usable = 0;
    double dashboard = 0;
    QString numbers;
    QString problem;
};

Run loginOnce(const QString& folder, const QString& userFile, int typingMs, bool closeAtOnce = false)
{
    Run r;
    BenchDialogs dialogs;
    dialogs.typingMs = typingMs;
    BenchClock clock;
    Connection connection;
    AppContext context(connection, dialogs, clock, QDir(folder), userFile);

    auto main = std::make_unique<TF_Main>(context);
    if (main->exitRequested() || !dialogs.accepted || !dialogs.pressed) {
        r.problem = QStringLiteral("the login was refused: ") + dialogs.shown.join(QStringLiteral("; "));
        return r;
    }
    const auto t0 = *dialogs.pressed;
    r.login = std::chrono::duration<double, std::milli>(*dialogs.accepted - t0).count();
    main->resize(1366, 768);
    main->show();
    settle();
    r.usable = msSince(t0);
    if (context.currentUser().doctorNo().isEmpty())
        r.problem = QStringLiteral("the user's doctor row was not read when the window was usable");

    if (closeAtOnce) {
        // The user ends the program before the numbers are in: how long the window waits for the reading.
        if (main->pnlDashboard->isComputing()) {
            const auto c0 = std::chrono::steady_clock::now();
            main.reset();
            r.closing = msSince(c0);
        }
        return r;
    }

    QElapsedTimer limit;
    limit.start();
    while (!numbersIn(*main->pnlDashboard) && limit.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    r.dashboard = msSince(t0);
    if (!numbersIn(*main->pnlDashboard) && r.problem.isEmpty())
        r.problem = QStringLiteral("the dashboard's numbers did not arrive");
    const DashboardPanel& p = *main->pnlDashboard;
    r.numbers = QStringLiteral("%1/%2/%3/%4")
                    .arg(p.lblToplam1->text(), p.lblToplam2->text(), p.lblToplam3->text(), p.lblToplam4->text());
    if (!dialogs.shown.isEmpty() && r.problem.isEmpty())
        r.problem = QStringLiteral("unexpected boxes: ") + dialogs.shown.join(QStringLiteral("; "));
    main->close();
    main.reset();
    return r;
}

QString fmt(double ms)
{
    return QString::number(ms, 'f', 1);
}

// The login's parts, each timed on its own (medians of `runs`): where the time goes.
void timeParts(const QString& folder, const QString& userFile, int runs)
{
    BenchDialogs dialogs;
    BenchClock clock;
    std::vector<double> check, open, password, lookups;
    for (int i = 0; i < runs; ++i) {
        Connection connection;
        AppContext context(connection, dialogs, clock, QDir(folder), userFile);
        auto t0 = std::chrono::steady_clock::now();
        const DatabaseCheck c = checkDatabaseFile(context.databaseFile(), kNow.date());
        check.push_back(msSince(t0));
        if (!c.usable)
            return;
        connection.setDatabasePath(context.databaseFile());
        t0 = std::chrono::steady_clock::now();
        connection.open();
        open.push_back(msSince(t0));
        t0 = std::chrono::steady_clock::now();
        context.settings().passwordMatches(kUserPassword);
        password.push_back(msSince(t0));
        t0 = std::chrono::steady_clock::now();
        context.openLookups();
        lookups.push_back(msSince(t0));
        context.closeLookups();
    }
    out() << "parts: file check " << fmt(median(check)) << " ms, opening " << fmt(median(open)) << " ms, password "
          << fmt(median(password)) << " ms, lookup queries " << fmt(median(lookups)) << " ms\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zev-login-bench"));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    out().setEncoding(QStringConverter::Utf8);

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral(
        "Times the login to a usable main window and to the dashboard's numbers on the synthetic clinic of "
        "zev-bench (100,000 patients with their courses)."));
    cli.addHelpOption();
    cli.addPositionalArgument(QStringLiteral("folder"),
                              QStringLiteral("Work program folder (default: zev-login-bench in the temporary folder)."),
                              QStringLiteral("[folder]"));
    const QCommandLineOption runsOpt(QStringLiteral("runs"), QStringLiteral("Timed logins (default 7)."), QStringLiteral("n"), QStringLiteral("7"));
    const QCommandLineOption typingOpt(QStringLiteral("typing-ms"), QStringLiteral("How long the user types in the open login window before pressing \"Giriş\" (default 1500; 0: at once)."), QStringLiteral("ms"), QStringLiteral("1500"));
    const QCommandLineOption scaleOpt(QStringLiteral("scale"), QStringLiteral("Clinic size as a fraction of the full size (default 1)."), QStringLiteral("f"), QStringLiteral("1"));
    cli.addOptions({runsOpt, typingOpt, scaleOpt});
    cli.process(app);
    const int runs = cli.value(runsOpt).toInt();
    const double scale = cli.value(scaleOpt).toDouble();
    const int typingMs = cli.value(typingOpt).toInt();
    if (runs < 1 || !(scale > 0) || typingMs < 0) {
        std::fprintf(stderr, "zev-login-bench: --runs must be at least 1, --scale above 0, --typing-ms not negative\n");
        return 2;
    }
    const QString folder = cli.positionalArguments().value(0, QDir::temp().filePath(QStringLiteral("zev-login-bench")));
    QDir().mkpath(folder);
    const QString source = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zev_vt_teslim.mde"));
    const QString database = QDir(folder).filePath(QStringLiteral("zev_vt.mde"));
    bench::GeneratorConfig config;
    config.size = scale == 1 ? bench::ClinicSize{} : bench::ClinicSize::scaled(scale);
    config.now = kNow;
    // The user's rows are written again into a reused clinic too.
    if (!bench::prepareClinic(source, database, config, "zev-login-bench") || !addUserRows(database)) {
        std::fprintf(stderr, "zev-login-bench: the clinic could not be prepared in %s\n", qPrintable(folder));
        return 2;
    }

    const QString userFile = QDir(folder).filePath(QStringLiteral("ZEV.ini"));
    QFile::remove(userFile);
    {
        SettingsStore settings(folder, userFile);
        settings.setLoginName(kUserName);
        settings.setValue(QStringLiteral("K_PASS"), hashPassword(kUserPassword));
    }
    // The day's backup is made by the first login of the day: timed apart.
    QDir(QDir(folder).filePath(QStringLiteral("Yedek"))).removeRecursively();

    out() << "zev-login-bench  SQLite " << sqlite3_libversion() << ", Qt " << qVersion() << ", "
          << config.size.patients << " patients, " << config.size.applications << " applications, clock "
          << kNow.toString(Qt::ISODate) << ", " << typingMs
          << " ms of typing in the login window before \"Giriş\"; times from \"Giriş\"\n";
    out().flush();

    const Run first = loginOnce(folder, userFile, typingMs);
    if (!first.problem.isEmpty()) {
        std::fprintf(stderr, "zev-login-bench: %s\n", qPrintable(first.problem));
        return 1;
    }
    out() << "first login of the day (with the daily backup): login " << fmt(first.login) << " ms, usable "
          << fmt(first.usable) << " ms, dashboard " << fmt(first.dashboard) << " ms\n";

    timeParts(folder, userFile, 3);

    std::vector<double> login, usable, dashboard;
    QString numbers;
    for (int i = 0; i < runs; ++i) {
        const Run r = loginOnce(folder, userFile, typingMs);
        if (!r.problem.isEmpty()) {
            std::fprintf(stderr, "zev-login-bench: run %d: %s\n", i + 1, qPrintable(r.problem));
            return 1;
        }
        if (!numbers.isEmpty() && r.numbers != numbers) {
            std::fprintf(stderr, "zev-login-bench: run %d counted %s, run 1 %s\n", i + 1, qPrintable(r.numbers),
                         qPrintable(numbers));
            return 1;
        }
        numbers = r.numbers;
        login.push_back(r.login);
        usable.push_back(r.usable);
        dashboard.push_back(r.dashboard);
    }
    auto row = [&](const char* label, const std::vector<double>& v, double goal) {
        out() << QString::fromLatin1(label).leftJustified(44) << QString(fmt(median(v))).rightJustified(9) << " ms"
              << "   min " << fmt(*std::min_element(v.begin(), v.end())) << "  max "
              << fmt(*std::max_element(v.begin(), v.end()));
        if (goal > 0)
            out() << (median(v) <= goal ? "   within " : "   OVER ") << fmt(goal) << " ms";
        out() << "\n";
    };
    out() << "medians of " << runs << " logins:\n";
    row("login window accepted", login, 0);
    row("login to main window shown and usable", usable, kGoalMs);
    row("login to the dashboard's numbers in", dashboard, 0);
    out() << "totals of the four groups: " << numbers << "\n";

    std::vector<double> closing;
    for (int i = 0; i < runs; ++i) {
        const Run r = loginOnce(folder, userFile, typingMs, true);
        if (r.closing >= 0)
            closing.push_back(r.closing);
    }
    if (closing.empty())
        out() << "closing during the dashboard's computation: the numbers were always in before the window was usable\n";
    else
        row("closing while the numbers are computed", closing, 0);
    return 0;
}
