#include "db_backup.h"

#include "db_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace zev::backup {

namespace {

const QString kFolder = QStringLiteral("Yedek");

QString baseName(const QString& databasePath)
{
    return QFileInfo(databasePath).completeBaseName();
}

QString suffix(const QString& databasePath)
{
    const QString s = QFileInfo(databasePath).suffix();
    return s.isEmpty() ? QString() : QStringLiteral(".") + s;
}

QRegularExpression dailyPattern(const QString& databasePath)
{
    return QRegularExpression(QStringLiteral("^%1_\\d{4}-\\d{2}-\\d{2}%2$")
                                  .arg(QRegularExpression::escape(baseName(databasePath)),
                                       QRegularExpression::escape(suffix(databasePath))));
}

QRegularExpression anyPattern(const QString& databasePath)
{
    return QRegularExpression(QStringLiteral("^%1_\\d{4}-\\d{2}-\\d{2}(_\\d{6}(_\\d+)?)?%2$")
                                  .arg(QRegularExpression::escape(baseName(databasePath)),
                                       QRegularExpression::escape(suffix(databasePath))));
}

QStringList matching(const QDir& dir, const QRegularExpression& re)
{
    QStringList out;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        if (re.match(name).hasMatch())
            out << name;
    return out;
}

QString ensureFolder(const QString& databasePath, QDir& dir)
{
    dir.setPath(folderFor(databasePath));
    if (!dir.exists() && !QDir().mkpath(dir.path()))
        return QStringLiteral("%1: the folder cannot be made").arg(dir.path());
    return {};
}

}  // namespace

QString folderFor(const QString& databasePath)
{
    return QFileInfo(databasePath).absoluteDir().filePath(kFolder);
}

Result daily(const QString& databasePath, const QDate& today)
{
    Result r;
    QDir dir;
    if (r.error = ensureFolder(databasePath, dir); !r.ok())
        return r;
    r.file = dir.filePath(QStringLiteral("%1_%2%3").arg(baseName(databasePath),
                                                     today.toString(QStringLiteral("yyyy-MM-dd")),
                                                     suffix(databasePath)));
    if (QFileInfo::exists(r.file))
        return r;
    r.error = dbfile::onlineBackup(databasePath, r.file);
    if (!r.ok()) {
        // Another workstation made the day's backup meanwhile.
        if (QFileInfo::exists(r.file))
            r.error.clear();
        return r;
    }
    r.made = true;
    // Names sort by date: the oldest come first.
    QStringList days = matching(dir, dailyPattern(databasePath));
    while (days.size() > kDailyBackupsKept)
        QFile::remove(dir.filePath(days.takeFirst()));
    return r;
}

Result now(const QString& databasePath, const QDateTime& moment)
{
    Result r;
    QDir dir;
    if (r.error = ensureFolder(databasePath, dir); !r.ok())
        return r;
    const QString stem = QStringLiteral("%1_%2").arg(baseName(databasePath),
                                                     moment.toString(QStringLiteral("yyyy-MM-dd_HHmmss")));
    r.file = dir.filePath(stem + suffix(databasePath));
    for (int n = 2; QFileInfo::exists(r.file); ++n)
        r.file = dir.filePath(QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(suffix(databasePath)));
    r.error = dbfile::onlineBackup(databasePath, r.file);
    r.made = r.ok();
    return r;
}

QString newest(const QString& databasePath)
{
    // The names hold the moment: in name order the last is the newest (a day's backup, made at
    // start, comes before those made later that day).
    const QDir dir(folderFor(databasePath));
    const QStringList all = matching(dir, anyPattern(databasePath));
    return all.isEmpty() ? QString() : dir.filePath(all.last());
}

}  // namespace zev::backup
