#pragma once
// The clinic's database file at start, before the login opens it for writing: refused when it is
// missing, foreign or damaged (with a line that says which, the file and, for a damaged file,
// the newest backup), otherwise backed up once a day into "Yedek" beside it. And the backup the
// user asks for from the menu.

#include <QDateTime>
#include <QString>

namespace zev {

struct DatabaseCheck {
    bool usable = false;
    // When not usable: what is wrong, for the line under "Bağlantı Başarız Tekrar Deneyiniz".
    QString problem;
    // When the day's backup could not be made: the warning to show (the program goes on).
    QString backupWarning;
};

// Quick-checks the file and, when it is sound, makes the day's backup (dated `today`).
DatabaseCheck checkDatabaseFile(const QString& path, const QDate& today);

// The text of the problem line for a file that could not be opened after its check.
QString databaseOpenFailure(const QString& path);

// "Veritabanı Yedeği Al": a backup named after `moment`. Returns the title and text to show.
struct BackupNotice {
    bool ok = false;
    QString title;
    QString text;
};
BackupNotice backUpDatabaseNow(const QString& path, const QDateTime& moment);

}  // namespace zev
