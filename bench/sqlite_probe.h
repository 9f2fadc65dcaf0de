#pragma once
// Reading a database file directly with SQLite for the benchmark (not through the data layer).

#include <QString>
#include <QStringList>

struct sqlite3;

namespace zev::bench::probe {

// A pragma's value ("journal_mode"), or a "(expression)" selected.
QString pragmaValue(sqlite3* db, const char* what);
// The engine's plan, one line per step, indented as the engine nests them.
QStringList queryPlan(sqlite3* db, const QString& engineSql);
// Everything in a file's schema, so that a reused work file is made again after a change of
// tables or indexes.
QString schemaDigest(const QString& path);
QString readText(const QString& path);
bool writeText(const QString& path, const QString& text);

}  // namespace zev::bench::probe
