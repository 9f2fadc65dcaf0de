// zev-makedb OUTPUT REFERENCE_DIR
//   Builds the delivered database (zev_vt_teslim.mde) from the schema and the reference data
//   files of the folder; an existing OUTPUT holding a clinic's data is never replaced.
// zev-makedb --update FILE [--from SOURCE] [--dry-run]
//   Brings a clinic's database up to a newer delivered reference set (a delivered database, or a
//   reference folder built first), after a backup into "Yedek" beside FILE.

#include "builder.h"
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
    "  SOURCE: a delivered database or a reference data folder (default: zev_vt_teslim.mde\n"
    "  beside zev-makedb)\n";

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
    parser.addOptions({updateOpt, fromOpt, dryRunOpt});
    if (!parser.parse(app.arguments())) {
        QTextStream(stderr) << "zev-makedb: " << parser.errorText() << "\n" << kUsage;
        return 2;
    }
    const QStringList rest = parser.positionalArguments();
    if (parser.isSet(updateOpt)) {
        if (!rest.isEmpty()) {
            QTextStream(stderr) << kUsage;
            return 2;
        }
        const QString source = parser.isSet(fromOpt)
                                   ? parser.value(fromOpt)
                                   : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zev_vt_teslim.mde"));
        return update(parser.value(updateOpt), source, parser.isSet(dryRunOpt));
    }
    if (rest.size() != 2 || parser.isSet(fromOpt) || parser.isSet(dryRunOpt)) {
        QTextStream(stderr) << kUsage;
        return 2;
    }
    return build(rest[0], rest[1]);
}
