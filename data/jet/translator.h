#pragma once
// The Jet-dialect front end: reads a statement as the windows write it (Jet SQL) and produces the
// engine's SQL with Jet's meanings (see translator.cpp for the list).

#include "engine.h"
#include "schema.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace zev::jet {

// How a text value bound to a parameter is converted before it reaches the engine, decided by
// where the parameter stands (stored into or compared with a date column, a numeric column, ...).
enum class Conversion {
    None,     // bound as given
    Date,     // regional date text -> stored date form; unparseable -> database error
    Number,   // regional number text -> double; empty -> NULL; unparseable -> database error
    Integer,  // whole number text -> integer; empty -> NULL; otherwise -> database error
    YesNo,    // "True"/"-1"/"1" -> 1, "False"/"0" -> 0
    Fold,     // Turkish case folding (compared or matched without regard to case)
    Now,      // no parameter (nameIndex -1): the connection's clock, in the stored date form
    Today,    // no parameter (nameIndex -1): the clock's date at midnight, in the stored form
};

struct ParamSlot {
    int nameIndex;          // index into Translation::paramNames; -1 for the clock (Now, Today)
    Conversion conversion;
};

enum class StatementKind { Select, Insert, Update, Delete };

struct Translation {
    QString sql;                  // engine SQL; parameters written as "?" in slot order
    QStringList paramNames;       // distinct parameter names without ':', in order of first appearance
    std::vector<ParamSlot> paramSlots; // one per "?" of sql, in order
    StatementKind kind = StatementKind::Select;
    // For "SELECT * FROM one_table [WHERE ...] [ORDER BY ...]": the table's name as the schema
    // spells it. With Options::withRowId the result then starts with the hidden column "__rowid".
    QString editableTable;
    // For a SELECT: the type of each result column as the engine returns them (the row id
    // included), where the statement decides it (MAX(TARIH), an IIF of dates, a count); empty
    // where it does not.
    std::vector<std::optional<schema::ColType>> columnTypes;
};

struct Options {
    bool withRowId = false;
    // Bit i set: the value of parameter i holds no letters, so comparing it needs no case folding
    // and the plain comparison (which can use an index) is emitted.
    std::uint64_t letterFreeParams = 0;
    // The engine the SQL is written for. The file engine reads the clock through jet_now() and
    // jet_today(); the server engine through Now/Today slots the connection binds.
    engine::Dialect dialect = engine::Dialect::Sqlite;
};

// Throws zev::DbError (message in the engine's words, statement = the text given) on a syntax
// error or an unknown table.
Translation translate(const QString& jetSql, const Options& options = {});

}  // namespace zev::jet
