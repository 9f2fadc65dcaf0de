// Pictures of the statistics window for a look by eye: statistics_screenshots <folder> [database].
// Without a database it opens on a fresh copy of the delivered one with a few courses; with one
// (the benchmark's clinic, say) on that file. Run under a display (xvfb-run); not a test.

#include "app_context.h"
#include "connection.h"
#include "fixed_clock.h"
#include "plain_sql.h"
#include "scripted_dialogs.h"
#include "statistics_window.h"
#include "temp_program_dir.h"
#include "turkish_locale.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTableView>

using namespace zev;
using namespace zev::test;

namespace {

const char* const kSeed[] = {
    "INSERT INTO t_doktor_tanim (ID,AD,SOYAD,UNVAN) VALUES (1,'Ali','Kaya','Dr.'),(2,'Ayşe','Demir','Doç. Dr.')",
    "INSERT INTO t_hasta_kur (Id,TC_No,Tani_Id,Kur_Id,Plan_Id,Boy,Kilo,Yas,Tarih,Doktor_Id,Isim,Cinsiyet,Vya,Gfr)"
    " SELECT k.ID, '1000000000' || (k.ID % 10), 1, k.PROTOKOL_ID, 1 + k.ID % 3, 150 + k.ID % 40, 50 + k.ID % 35,"
    " 40 + k.ID % 30, '2026-12-01', 1 + k.ID % 2, 'Hasta ' || k.ID, CASE k.ID % 2 WHEN 0 THEN 'E' ELSE 'K' END,"
    " 1.7, 90 FROM t_kur k WHERE k.ID <= 60",
    "INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,SIRA_NO) SELECT KUR_ID, ID, 1 FROM t_kur_detay WHERE KUR_ID <= 60",
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    useTurkishLocale();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    TempProgramDir dir;
    QString database = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.databasePath();
    if (argc <= 2)
        for (const char* sql : kSeed)
            if (const QString e = execSql(database, QString::fromUtf8(sql)); !e.isEmpty())
                qFatal("%s", qPrintable(e));

    ScriptedDialogs dialogs;
    FixedClock clock;
    Connection connection;
    AppContext context(connection, dialogs, clock, QDir(dir.path()), dir.filePath(QStringLiteral("user.ini")));
    connection.setDatabasePath(database);
    connection.open();

    stats::TF_Istatistik w(context);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.resize(1500, 850);
    bool read = false;
    QObject::connect(&w, &stats::TF_Istatistik::readingFinished, [&read] { read = true; });
    w.show();
    auto save = [&](const QString& name) {
        const QString path = QDir(folder).filePath(name);
        const bool ok = w.grab().save(path);
        qInfo("%s %s", ok ? "wrote" : "could not write", qPrintable(path));
        return ok;
    };
    // While the records are read (on a large database: the fields shown, the strip counting).
    QElapsedTimer shown;
    shown.start();
    while (!read && (w.rowsRead() == 0 || shown.elapsed() < 300))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    bool ok = save(QStringLiteral("statistics_window_reading.png"));
    while (!read)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    ok = save(QStringLiteral("statistics_window.png")) && ok;
    return ok ? 0 : 1;
}
