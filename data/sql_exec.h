#pragma once
// The one way windows run SQL text: replace the query's text (and, where given, its named values),
// run it, and report a database error in the box titled "Hata" (a Turkish line saying what went
// wrong, the engine's message, then the statement with its values in place), leaving the query
// closed.

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace zev {

class Dataset;

enum class SqlMode {
    Open,     // open the result and move to its first record
    Execute,  // run without a result set
    SetOnly,  // only replace the text
};

enum class SqlErrors {
    Report,  // show the "Hata" box and return false
    Throw,   // throw the DbError on (inside a Transaction, so that it rolls back before any box)
};

// Named values bound to the statement's :NAME parameters, e.g. {{"TC_NO", tc}}.
using SqlValues = QList<std::pair<QString, QVariant>>;

// Keeps the parameters already set on the query.
bool ExecuteSql(Dataset& query, const QString& statement, SqlMode mode = SqlMode::Open);
// Replaces the query's parameters by the given values.
bool ExecuteSql(Dataset& query, const QString& statement, const SqlValues& values, SqlMode mode = SqlMode::Open,
                SqlErrors errors = SqlErrors::Report);

// Runs a statement that changes data. Returns true on success.
bool ExecuteCommand(Dataset& query, const QString& statement);
bool ExecuteCommand(Dataset& query, const QString& statement, const SqlValues& values,
                    SqlErrors errors = SqlErrors::Report);

// The first line of the "Hata" box: what the engine's message means, in Turkish.
QString errorHeading(const QString& engineMessage);

// The text of the "Hata" box for an error.
QString errorBoxText(const QString& engineMessage, const QString& statement);

}  // namespace zev
