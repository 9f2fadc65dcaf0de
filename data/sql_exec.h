#pragma once
// The two shared routines through which windows run SQL text: they replace the query's text, run
// it, and report a database error in the box titled "Hata" (the engine's message immediately
// followed by the statement), leaving the query closed.

#include <QString>

namespace zev {

class Dataset;

// mode "O": open and move to the first record; "E": execute without a result; any other mode only
// sets the text. Returns true when the statement ran (or was only set) without a database error.
bool ExecuteSql(Dataset& query, const QString& statement, const QString& mode);

// Executes a statement that changes data. Returns true on success.
bool ExecuteCommand(Dataset& query, const QString& statement);

// The text of the "Hata" box for an error.
QString errorBoxText(const QString& engineMessage, const QString& statement);

}  // namespace zev
