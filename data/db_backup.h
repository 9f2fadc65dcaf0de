#pragma once
// Backups of the clinic's database in the folder "Yedek" beside it.
//
//   zev_vt_2026-12-25.mde            the day's backup made at start; the last 30 are kept
//   zev_vt_2026-12-25_143005.mde     one made on demand or before a reference-data update; kept
//
// Every copy is made with the engine's online backup (dbfile::onlineBackup).

#include <QDate>
#include <QDateTime>
#include <QString>

namespace zev::backup {

inline constexpr int kDailyBackupsKept = 30;

struct Result {
    QString file;   // the backup written, or the day's backup already there
    QString error;  // empty on success
    bool made = false;  // false when the day's backup already existed
    bool ok() const { return error.isEmpty(); }
};

// <folder of the database>/Yedek
QString folderFor(const QString& databasePath);

// The day's backup, made when there is none for `today` yet; then only the last
// kDailyBackupsKept day's backups stay.
Result daily(const QString& databasePath, const QDate& today);

// A backup named after the moment, made now (a second one in the same second gets a number).
Result now(const QString& databasePath, const QDateTime& moment);

// The most recent backup of the database in its "Yedek" folder, or empty when there is none.
QString newest(const QString& databasePath);

}  // namespace zev::backup
