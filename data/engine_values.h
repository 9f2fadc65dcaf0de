#pragma once
// Values between the data layer and the engine: binding a value to a statement, reading a
// column back in the form its schema type gives it, and a value as a literal for the statement
// shown in the "Hata" box. Internal to the data layer.

#include "schema.h"

#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace zev::engine {

// The engine's statement, finalized when it goes.
struct Statement {
    sqlite3_stmt* st = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();
};

void bind(sqlite3_stmt* st, int pos, const QVariant& v);
// A column as read: typed by its schema type where `typed` (yes/no as bool, doubles as doubles).
QVariant read(sqlite3_stmt* st, int i, schema::ColType type, bool typed);
// A value written as a Jet literal: NULL, digits, True/False, a quoted text or date.
QString literalOf(const QVariant& v);
// A generated statement with its bound values written in place of the '?' marks (the generated
// statements hold no quoted texts of their own).
QString withValuesInPlace(const QString& sql, const std::vector<QVariant>& binds);

}  // namespace zev::engine
