#pragma once
// Helpers that make the safe way of putting a value into SQL text the easy way.
// Prefer bound parameters (Dataset::setParam); where a statement must be composed as text,
// every value goes through one of these.

#include <QString>
#include <QStringList>
#include <optional>

namespace zev::sql {

// 'text' with every embedded quote doubled.
QString quote(const QString& text);

// A whole number as digits; nullopt when the text is not a whole number (so a value typed with
// letters or symbols never reaches the SQL text).
std::optional<QString> integer(const QString& text);
QString integer(qint64 v);

// A comma-separated list for IN (...): quoted texts, or validated whole numbers.
QString quotedList(const QStringList& texts);
std::optional<QString> integerList(const QStringList& numbers);

// An identifier (table or column) that must be composed: double-quoted, quotes doubled.
QString identifier(const QString& name);

}  // namespace zev::sql
