// zev-makedb OUTPUT REFERENCE_DIR
// Creates the database file from the schema and loads every reference data file of the folder.

#include "reference_loader.h"
#include "schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <sqlite3.h>
#include <stdexcept>

namespace {

void exec(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw std::runtime_error(msg + "\n" + sql.toStdString());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: zev-makedb OUTPUT REFERENCE_DIR\n";
        return 2;
    }
    const QString output = args[1];
    const QDir refDir(args[2]);
    const QString temp = output + QStringLiteral(".new");
    QFile::remove(temp);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        err << "zev-makedb: cannot create " << temp << "\n";
        return 1;
    }
    try {
        exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
        exec(db, QStringLiteral("BEGIN"));
        for (const QString& stmt : zev::schema::createStatements())
            exec(db, stmt);
        const QStringList files = refDir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
        for (const QString& f : files) {
            const int n = zev::makedb::loadReferenceFile(db, refDir.filePath(f));
            QTextStream(stdout) << f << ": " << n << " rows\n";
        }
        exec(db, QStringLiteral("COMMIT"));
        exec(db, QStringLiteral("ANALYZE"));
        exec(db, QStringLiteral("VACUUM"));
    } catch (const std::exception& e) {
        err << "zev-makedb: " << e.what() << "\n";
        sqlite3_close(db);
        QFile::remove(temp);
        return 1;
    }
    sqlite3_close(db);
    QFile::remove(output);
    if (!QFile::rename(temp, output)) {
        err << "zev-makedb: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
