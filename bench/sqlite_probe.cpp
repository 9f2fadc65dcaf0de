// Reading a database file directly with SQLite for the benchmark: pragmas, query plans, a digest
// of the schema, and the small text files that remember a work file.

#include "sqlite_probe.h"

#include <QCryptographicHash>
#include <QFile>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace zev::bench::probe {

QString pragmaValue(sqlite3* db, const char* what)
{
    const QByteArray sql = what[0] == '(' ? QByteArray("SELECT ") + what : QByteArray("PRAGMA ") + what;
    sqlite3_stmt* st = nullptr;
    QString v;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return v;
}

// The engine's plan, one line per step, indented as the engine nests them.
QStringList queryPlan(sqlite3* db, const QString& engineSql)
{
    QStringList lines;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = ("EXPLAIN QUERY PLAN " + engineSql).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        lines << QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        return lines;
    }
    std::vector<std::pair<int, int>> depth;  // id -> depth
    while (sqlite3_step(st) == SQLITE_ROW) {
        const int id = sqlite3_column_int(st, 0), parent = sqlite3_column_int(st, 1);
        int d = 0;
        for (const auto& [k, v] : depth)
            if (k == parent)
                d = v + 1;
        depth.emplace_back(id, d);
        lines << QString(2 * d, ' ') + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    }
    sqlite3_finalize(st);
    return lines;
}


// Everything in the delivered file's schema, so that a reused work file is made again after a
// change of tables or indexes.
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

}  // namespace zev::bench::probe
