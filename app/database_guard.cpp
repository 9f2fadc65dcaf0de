#include "database_guard.h"

#include "db_backup.h"
#include "db_file.h"

#include <QDir>

namespace zev {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

}  // namespace

DatabaseCheck checkDatabaseFile(const QString& path, const QDate& today)
{
    DatabaseCheck r;
    if (path.isEmpty()) {
        r.problem = dbfile::problemText(dbfile::Problem::Missing) + QStringLiteral(": (dosya yolu boş)");
        return r;
    }
    const dbfile::Inspection found = dbfile::inspect(path);
    if (!found.ok()) {
        r.problem = dbfile::problemText(found.problem) + QStringLiteral(": ") + shown(path);
        if (found.problem == dbfile::Problem::Damaged) {
            const QString newest = backup::newest(path);
            r.problem += newest.isEmpty() ? QStringLiteral("\nYedek bulunamadı.")
                                          : QStringLiteral("\nEn son yedek: ") + shown(newest);
        }
        return r;
    }
    r.usable = true;
    const backup::Result b = backup::daily(path, today);
    if (!b.ok())
        r.backupWarning = QStringLiteral("Veritabanı yedeği alınamadı: %1\n%2").arg(shown(backup::folderFor(path)), b.error);
    return r;
}

QString databaseOpenFailure(const QString& path)
{
    return QStringLiteral("Dosya açılamadı: ") + shown(path);
}

BackupNotice backUpDatabaseNow(const QString& path, const QDateTime& moment)
{
    if (path.isEmpty())
        return {false, QStringLiteral("Uyarı"), QStringLiteral("Veritabanı yedeği alınamadı: veritabanı bağlantısı yok.")};
    const backup::Result b = backup::now(path, moment);
    if (!b.ok())
        return {false, QStringLiteral("Uyarı"), QStringLiteral("Veritabanı yedeği alınamadı: %1\n%2").arg(shown(backup::folderFor(path)), b.error)};
    return {true, QStringLiteral("Bilgi"), QStringLiteral("Veritabanı yedeği alındı:\n") + shown(b.file)};
}

}  // namespace zev
