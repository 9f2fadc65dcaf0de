#include "plain_sql.h"

#include "engine.h"
#include "server_sql.h"

#include <sqlite3.h>

namespace zev::test {

namespace {
constexpr int kWaitMs = 5000;
}

QString execSql(const QString& databasePath, const QString& sql)
{
    if (engine::isServerAddress(databasePath))
        return serverExecSql(databasePath, sql);
    sqlite3* db = nullptr;
    sqlite3_open_v2(databasePath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Waits, as another workstation would, for a reader the program runs in the background.
    sqlite3_busy_timeout(db, kWaitMs);
    char* error = nullptr;
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString out = error ? QString::fromUtf8(error) : QString();
    sqlite3_free(error);
    sqlite3_close(db);
    return out;
}

QStringList readRows(const QString& databasePath, const QString& sql)
{
    if (engine::isServerAddress(databasePath))
        return serverReadRows(databasePath, sql);
    sqlite3* db = nullptr;
    sqlite3_open_v2(databasePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db, kWaitMs);
    sqlite3_stmt* st = nullptr;
    QStringList out;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList f;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                f << (sqlite3_column_type(st, i) == SQLITE_NULL
                          ? QStringLiteral("<null>")
                          : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
            out << f.join('|');
        }
    } else {
        out << QStringLiteral("SQL error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

}  // namespace zev::test
