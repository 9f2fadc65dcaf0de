#include "schema_upgrade.h"

#include "db_error.h"
#include "schema.h"

#include <QString>
#include <sqlite3.h>

namespace zev::schema {

namespace {

void run(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
        sqlite3_free(err);
        throw DbError(msg, sql);
    }
}

}  // namespace

int fileVersion(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return version;
}

bool isOpenableVersion(int version)
{
    return version >= kOldestUpgradableVersion && version <= kSchemaVersion;
}

void upgradeFile(sqlite3* db)
{
    if (fileVersion(db) == kSchemaVersion)
        return;
    run(db, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        upgradeInsideTransaction(db);
        run(db, QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void upgradeInsideTransaction(sqlite3* db)
{
    const int version = fileVersion(db);
    if (version == kSchemaVersion)
        return;
    if (!isOpenableVersion(version))
        throw DbError(QStringLiteral("Unrecognized database format (schema version %1).").arg(version));
    for (const QString& stmt : upgradeStatements(version))
        run(db, stmt);
}

}  // namespace zev::schema
