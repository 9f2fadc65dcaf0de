#pragma once
// How zev-sql writes values: one text per field, safe to put between tabs on one line.

#include <QString>
#include <QVariant>

namespace zev::cli {

// Backslash, tab, line feed and carriage return written as \\, \t, \n, \r.
QString escapeText(const QString& text);

// A value as read from a dataset: null -> empty, yes/no -> 1 or 0, numbers with "." (integral
// values without decimals, others in the shortest exact form), dates as yyyy-MM-dd with
// " HH:mm:ss" when there is a time, binary as hexadecimal digits, texts escaped.
QString fieldText(const QVariant& value);

// Engine SQL on one line: line breaks between tokens (with the spaces around them) become one
// space; quoted texts and names are kept as they are.
QString singleLine(const QString& sql);

}  // namespace zev::cli
