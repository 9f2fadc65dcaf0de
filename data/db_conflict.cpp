#include "db_conflict.h"

#include "record_writer.h"

namespace zev {

namespace {

// Pieces of the engines' messages: SQLite's busy and locked results; PostgreSQL's lock wait
// timeout, failed lock attempt (NOWAIT), serialization failure and deadlock.
const char* const kBusyPieces[] = {
    "database is locked",
    "database table is locked",
    "database schema is locked",
    "database is busy",
    "canceling statement due to lock timeout",
    "could not obtain lock",
    "could not serialize access",
    "deadlock detected",
};

}  // namespace

WriteConflict writeConflict(const QString& engineMessage)
{
    if (engineMessage.contains(RecordWriter::conflictMessage(), Qt::CaseInsensitive))
        return WriteConflict::Changed;
    for (const char* piece : kBusyPieces)
        if (engineMessage.contains(QLatin1String(piece), Qt::CaseInsensitive))
            return WriteConflict::Busy;
    return WriteConflict::None;
}

QString conflictHeading(WriteConflict conflict)
{
    switch (conflict) {
    case WriteConflict::Busy:
        return QStringLiteral("Veritabanı başka bir iş istasyonunda kullanılıyor; kayıt yapılamadı. "
                              "Biraz sonra tekrar deneyiniz.");
    case WriteConflict::Changed:
        return QStringLiteral("Kayıt başka bir iş istasyonunda değiştirilmiş ya da silinmiş; kaydedilmedi. "
                              "Kaydı yeniden açıp tekrar deneyiniz.");
    case WriteConflict::None:
        break;
    }
    return {};
}

}  // namespace zev
