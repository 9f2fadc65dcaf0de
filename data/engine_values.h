#pragma once
// Values between the data layer and the engine: binding a value to a statement, reading a
// column back in the form its schema type gives it, a value as a literal for the statement
// shown in the "Hata" box, and values given to a dataset in the form their place asks.
// Internal to the data layer.

#include "jet/translator.h"
#include "schema.h"

#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace zev {
class Connection;
}

namespace zev::engine {

// The engine's statement, finalized when it goes; one lent by a connection's cache
// (Connection::takeStatement) goes back to it instead.
struct Statement {
    sqlite3_stmt* st = nullptr;
    Connection* lender = nullptr;
    Statement() = default;
    // Takes a prepared copy of the engine text from the connection; st stays null on an error.
    Statement(Connection& connection, const QByteArray& engineSql);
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

// A parameter's value converted as its place in the statement asks (a date, a number, folded
// text). Throws DbError for a value that place cannot take.
QVariant paramValue(const QVariant& v, const jet::ParamSlot& slot);
// A value given to setField in the form of its column. What the column cannot hold is kept as
// given, so that the post refuses it.
QVariant fieldValue(const QVariant& v, schema::ColType type);
// Equal as the engine compares: texts without case, Turkish letters included.
bool sameValue(const QVariant& a, const QVariant& b);

}  // namespace zev::engine
