#include "db_file.h"

#include "schema.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <optional>
#include <sqlite3.h>

namespace zev::dbfile {

namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr int kHeaderSize = 100;

quint32 bigEndian(const QByteArray& b, int at, int len)
{
    quint32 v = 0;
    for (int i = 0; i < len; ++i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

QString engineText(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

bool damagedCode(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_IOERR || primary == SQLITE_NOTADB;
}

// The header tells how long a complete file is; a shorter one was cut off (a copy that stopped
// half-way, a full disk).
std::optional<Inspection> inspectHeader(const QString& path, qint64 size)
{
    if (size == 0)
        return Inspection{Problem::Damaged, QStringLiteral("empty file")};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Inspection{Problem::Missing, f.errorString()};
    const QByteArray header = f.read(kHeaderSize);
    static const QByteArray magic("SQLite format 3\0", 16);
    if (!magic.startsWith(header.left(16)))
        return Inspection{Problem::Foreign, QStringLiteral("not a database file")};
    if (header.size() < kHeaderSize)
        return Inspection{Problem::Damaged, QStringLiteral("file shorter than its header")};
    quint32 pageSize = bigEndian(header, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 changeCounter = bigEndian(header, 24, 4);
    const quint32 pageCount = bigEndian(header, 28, 4);
    const quint32 validFor = bigEndian(header, 92, 4);
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return Inspection{Problem::Damaged, QStringLiteral("invalid page size %1").arg(pageSize)};
    if (validFor == changeCounter && qint64(pageCount) * pageSize > size)
        return Inspection{Problem::Damaged,
                          QStringLiteral("file of %1 bytes, %2 expected").arg(size).arg(qint64(pageCount) * pageSize)};
    return std::nullopt;
}

}  // namespace

Inspection inspect(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir())
        return {Problem::Missing, {}};
    // A journal left by a write that was cut off (a power cut): the engine puts the file back as
    // it was before that write when it opens the file for writing. Until then the header may
    // describe the half-done write.
    const bool journal = QFileInfo(path + QStringLiteral("-journal")).size() > 0;
    if (!journal) {
        if (auto early = inspectHeader(path, info.size()))
            return *early;
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, journal ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        const Inspection r{damagedCode(rc) ? Problem::Damaged : Problem::Missing, engineText(db)};
        sqlite3_close(db);
        return r;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_stmt* st = nullptr;
    int version = -1;
    rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW)
        version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (version < 0) {
        const Inspection r{damagedCode(rc) ? Problem::Damaged : Problem::Foreign, engineText(db)};
        sqlite3_close(db);
        return r;
    }
    // An older version is this program's file: opening it adds what the newer schema has.
    if (version < schema::kOldestUpgradableVersion || version > schema::kSchemaVersion) {
        sqlite3_close(db);
        return {Problem::Foreign, QStringLiteral("schema version %1").arg(version)};
    }

    QStringList findings;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            findings << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    if (rc != SQLITE_DONE)
        findings << engineText(db);
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (findings != QStringList{QStringLiteral("ok")})
        return {Problem::Damaged, findings.join('\n')};
    return {};
}

QString problemText(Problem p)
{
    switch (p) {
    case Problem::None:
        return {};
    case Problem::Missing:
        return QStringLiteral("Dosya bulunamadı");
    case Problem::Foreign:
        return QStringLiteral("Dosya bu programın veritabanı değil");
    case Problem::Damaged:
        return QStringLiteral("Dosya bozuk");
    }
    return {};
}

QString onlineBackup(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile())
        return QStringLiteral("%1: no such file").arg(source);
    if (QFileInfo::exists(target))
        return QStringLiteral("%1: already exists").arg(target);
    // A name of its own: two workstations starting at once may both be making the day's copy.
    const QString partial = QStringLiteral("%1.%2.part").arg(target).arg(QRandomGenerator::global()->generate64(), 0, 36);

    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    QString error;
    auto closeBoth = [&] {
        sqlite3_close(src);
        sqlite3_close(dst);
    };
    if (sqlite3_open_v2(source.toUtf8().constData(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = engineText(src);
        closeBoth();
        return error;
    }
    sqlite3_busy_timeout(src, kBusyTimeoutMs);
    if (sqlite3_open_v2(partial.toUtf8().constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        error = engineText(dst);
        closeBoth();
        QFile::remove(partial);
        return error;
    }
    sqlite3_backup* backup = sqlite3_backup_init(dst, "main", src, "main");
    if (!backup) {
        error = engineText(dst);
        closeBoth();
        QFile::remove(partial);
        return error;
    }
    // Another workstation writing holds the file for a moment: wait and go on, for a while.
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < 100; ++attempt) {
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        QThread::msleep(100);
    }
    const int finish = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE || finish != SQLITE_OK)
        error = QString::fromUtf8(sqlite3_errstr(rc != SQLITE_DONE ? rc : finish));
    closeBoth();
    if (!error.isEmpty()) {
        QFile::remove(partial);
        return error;
    }
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return QStringLiteral("%1: cannot be written").arg(target);
    }
    return {};
}

}  // namespace zev::dbfile
