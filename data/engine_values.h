#pragma once
// Values between the data layer and the engine: binding a value to a statement, reading a
// column back in the form its schema type gives it, a value as a literal for the statement
// shown in the "Hata" box, and values given to a dataset in the form their place asks.
// Internal to the data layer.

#include "engine.h"
#include "jet/translator.h"
#include "schema.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace zev {
class Connection;
}

namespace zev::engine {

// A cursor lent by a connection's cache (Connection::takeStatement), given back to it when this
// goes; one without a lender is simply destroyed.
struct Statement {
    std::unique_ptr<Cursor> cursor;
    Connection* lender = nullptr;
    Statement() = default;
    // Takes a prepared copy of the engine text from the connection; cursor stays null on an error.
    Statement(Connection& connection, const QByteArray& engineSql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();
    Cursor* operator->() const { return cursor.get(); }
    explicit operator bool() const { return bool(cursor); }
};

// Binds a value; dates and times in their stored form.
void bind(Cursor& cursor, int pos, const QVariant& v);
// Binds every slot of a translated statement: a parameter's value (paramOf(nameIndex)) converted
// as its place asks, a clock slot the connection's time (Now) or that day at midnight (Today).
// Throws DbError for a value its place cannot take.
void bindSlots(Cursor& cursor, const jet::Translation& translation, const std::function<QVariant(int)>& paramOf,
               const Connection& connection);
// A cell as read: typed by its schema type where `typed` (yes/no as bool, doubles as doubles).
QVariant read(const Cell& cell, schema::ColType type, bool typed);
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
