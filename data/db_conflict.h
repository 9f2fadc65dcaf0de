#pragma once
// Writes refused because of another workstation: the database (or the rows) held by another
// connection, or a row changed or deleted since it was read. One place tells them apart from the
// engines' messages, for the "Hata" box and for callers that retry.

#include <QString>

namespace zev {

enum class WriteConflict {
    None,
    Busy,     // the file locked, a lock wait timed out, a serialization failure or a deadlock
    Changed,  // the row was changed or deleted by another connection since it was read
};

// What an engine's (or the data layer's) message says, in either engine's words.
WriteConflict writeConflict(const QString& engineMessage);

// The first line of the "Hata" box for a conflict; empty for None.
QString conflictHeading(WriteConflict conflict);

}  // namespace zev
