// zev-makedb OUTPUT REFERENCE_DIR
//   Builds the delivered database (zev_vt_teslim.mde) from the schema and the reference data
//   files of the folder; an existing OUTPUT holding a clinic's data is never replaced.
// zev-makedb --update FILE [--from SOURCE] [--dry-run]
//   Brings a clinic's database up to a newer delivered reference set (a delivered database, or a
//   reference folder built first), after a backup into "Yedek" beside FILE.
// zev-makedb --copy FILE URL
//   Copies a clinic's database file into an empty database on a PostgreSQL server.
// zev-makedb --postgres URL [--from SOURCE]
//   Creates a clinic's database with the delivered reference data on a PostgreSQL server.

#include "builder.h"
#include "server_copy.h"
#include "updater.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const char* const kUsage =
    "usage: zev-makedb OUTPUT REFERENCE_DIR\n"
    "       zev-makedb --update FILE [--from SOURCE] [--dry-run]\n"
    "       zev-makedb --copy FILE URL\n"
    "       zev-makedb --postgres URL [--from SOURCE]\n"
    "  SOURCE: a delivered database or a reference data folder (default: zev_vt_teslim.mde\n"
    "  beside zev-makedb)\n";

const char* const kHelp =
    "\n"
    "Builds the delivered database from the reference data files (OUTPUT REFERENCE_DIR); brings a\n"
    "clinic's database file up to a newer delivered set (--update, after a backup into \"Yedek\");\n"
    "creates a clinic's database on a PostgreSQL server for several workstations:\n"
    "  --copy FILE URL     copies the clinic's database file FILE (read only, left unchanged) into\n"
    "                      the empty server database URL\n"
    "  --postgres URL      creates the clinic's database with the delivered reference data in the\n"
    "                      empty server database URL\n"
    "  URL                 postgresql://USER@HOST[:PORT]/DATABASE, without a password\n"
    "The server copy is one transaction: on any failure nothing is written. The server login's\n"
    "password is never given on the command line: libpq reads it from the environment variable\n"
    "PGPASSWORD or from the password file (~/.pgpass, or the file PGPASSFILE names).\n"
    "Exit status: 0 success, 1 an error (nothing written), 2 wrong usage.\n";

int build(const QString& output, const QString& referenceDir)
{
    QTextStream out(stdout);
    try {
        zev::makedb::buildTemplate(output, QDir(referenceDir), out);
    } catch (const std::exception& e) {
        QTextStream(stderr) << "zev-makedb: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

int update(const QString& file, QString source, bool dryRun)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QTemporaryDir work;
    if (QFileInfo(source).isDir()) {
        const QString built = work.filePath(QStringLiteral("zev_vt_teslim.mde"));
        QString log;
        QTextStream quiet(&log);
        try {
            zev::makedb::buildTemplate(built, QDir(source), quiet);
        } catch (const std::exception& e) {
            err << "zev-makedb: " << e.what() << "\n";
            return 1;
        }
        source = built;
    }
    const zev::makedb::UpdateResult r =
        zev::makedb::updateClinicFile(file, source, dryRun, QDateTime::currentDateTime());
    if (!r.ok) {
        err << "zev-makedb: " << r.error << "\n";
        return 1;
    }
    if (!r.backupFile.isEmpty())
        out << "backup: " << QDir::toNativeSeparators(r.backupFile) << "\n";
    for (const QString& line : r.report)
        out << line << "\n";
    // The report is kept beside the backup made before the update, for the clinic's records.
    if (!r.backupFile.isEmpty()) {
        const QFileInfo b(r.backupFile);
        QFile kept(b.dir().filePath(b.completeBaseName() + QStringLiteral("_guncelleme.txt")));
        if (kept.open(QIODevice::WriteOnly | QIODevice::Text)) {
            kept.write((QStringList{QStringLiteral("update of ") + QDir::toNativeSeparators(file)} + r.report).join('\n').toUtf8() + '\n');
            out << "report: " << QDir::toNativeSeparators(kept.fileName()) << "\n";
        }
    }
    return 0;
}

// A database file copied into a server database.
int toServer(const QString& file, const QString& url)
{
    QTextStream out(stdout);
    try {
        zev::makedb::copyToServer(file, url, out);
    } catch (const std::exception& e) {
        QTextStream(stderr) << "zev-makedb: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

int newOnServer(const QString& url, const QString& source)
{
    QTextStream err(stderr);
    const QString problem = zev::makedb::serverAddressProblem(url);
    if (!problem.isEmpty()) {
        err << "zev-makedb: " << problem << "\n";
        return 2;
    }
    QTemporaryDir work;
    QString file = source;
    if (QFileInfo(source).isDir()) {
        file = work.filePath(QStringLiteral("zev_vt_teslim.mde"));
        QString log;
        QTextStream quiet(&log);
        try {
            zev::makedb::buildTemplate(file, QDir(source), quiet);
        } catch (const std::exception& e) {
            err << "zev-makedb: " << e.what() << "\n";
            return 1;
        }
    } else {
        const QStringList clinic = zev::makedb::clinicContent(file);
        if (!clinic.isEmpty()) {
            err << "zev-makedb: " << source << " is not a delivered database (" << clinic.join(QStringLiteral(", "))
                << "); a clinic's file is copied with --copy\n";
            return 1;
        }
    }
    return toServer(file, url);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption updateOpt(QStringLiteral("update"), QStringLiteral("The clinic's database to update."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption fromOpt(QStringLiteral("from"), QStringLiteral("The newer delivered set."),
                                     QStringLiteral("SOURCE"));
    const QCommandLineOption dryRunOpt(QStringLiteral("dry-run"), QStringLiteral("Report only; write nothing."));
    const QCommandLineOption copyOpt(QStringLiteral("copy"), QStringLiteral("The clinic's database file to copy to a server."),
                                     QStringLiteral("FILE"));
    const QCommandLineOption postgresOpt(QStringLiteral("postgres"), QStringLiteral("The server database to create."),
                                         QStringLiteral("URL"));
    const QCommandLineOption helpOpt({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("This text."));
    parser.addOptions({updateOpt, fromOpt, dryRunOpt, copyOpt, postgresOpt, helpOpt});
    if (!parser.parse(app.arguments())) {
        QTextStream(stderr) << "zev-makedb: " << parser.errorText() << "\n" << kUsage;
        return 2;
    }
    const QStringList rest = parser.positionalArguments();
    if (parser.isSet(helpOpt)) {
        QTextStream(stdout) << kUsage << kHelp;
        return 0;
    }
    const int modes = int(parser.isSet(updateOpt)) + int(parser.isSet(copyOpt)) + int(parser.isSet(postgresOpt));
    if (modes > 1) {
        QTextStream(stderr) << kUsage;
        return 2;
    }
    const QString delivered = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zev_vt_teslim.mde"));
    if (parser.isSet(copyOpt)) {
        if (rest.size() != 1 || parser.isSet(fromOpt) || parser.isSet(dryRunOpt)) {
            QTextStream(stderr) << kUsage;
            return 2;
        }
        const QString problem = zev::makedb::serverAddressProblem(rest[0]);
        if (!problem.isEmpty()) {
            QTextStream(stderr) << "zev-makedb: " << problem << "\n";
            return 2;
        }
        return toServer(parser.value(copyOpt), rest[0]);
    }
    if (parser.isSet(postgresOpt)) {
        if (!rest.isEmpty() || parser.isSet(dryRunOpt)) {
            QTextStream(stderr) << kUsage;
            return 2;
        }
        return newOnServer(parser.value(postgresOpt), parser.isSet(fromOpt) ? parser.value(fromOpt) : delivered);
    }
    if (parser.isSet(updateOpt)) {
        if (!rest.isEmpty()) {
            QTextStream(stderr) << kUsage;
            return 2;
        }
        const QString source = parser.isSet(fromOpt) ? parser.value(fromOpt) : delivered;
        return update(parser.value(updateOpt), source, parser.isSet(dryRunOpt));
    }
    if (rest.size() != 2 || parser.isSet(fromOpt) || parser.isSet(dryRunOpt)) {
        QTextStream(stderr) << kUsage;
        return 2;
    }
    return build(rest[0], rest[1]);
}
