#pragma once
// Loads the delivered reference data into a new database.
//
// One file per table, named after the table (t_il.tsv), or several files of one table's rows
// named after the table and a part (t_kur.meme.tsv): the first line names the columns (any
// subset of the table's, in any order), then one row per line, fields separated by a tab.
// \N is NULL; \t, \n and \\ stand for a tab, a line break and a backslash. Numbers use "." as
// the decimal point, dates the stored form (YYYY-MM-DD). Lines starting with '#' are comments.

#include <QString>

struct sqlite3;

namespace zev::makedb {

// Returns the number of rows loaded; throws std::runtime_error naming the file and line.
int loadReferenceFile(sqlite3* db, const QString& path);

}  // namespace zev::makedb
