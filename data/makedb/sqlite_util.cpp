#include "sqlite_util.h"

#include <QCryptographicHash>

namespace zev::makedb {

QString valueHash(sqlite3_stmt* st, int col)
{
    QByteArray data;
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_NULL:
        data = "n";
        break;
    case SQLITE_INTEGER:
        data = "i" + QByteArray::number(sqlite3_column_int64(st, col));
        break;
    case SQLITE_FLOAT:
        data = "r" + QByteArray::number(sqlite3_column_double(st, col), 'g', 17);
        break;
    case SQLITE_BLOB:
        data = "b" + QByteArray(static_cast<const char*>(sqlite3_column_blob(st, col)), sqlite3_column_bytes(st, col));
        break;
    default:
        data = "t" + QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, col)), sqlite3_column_bytes(st, col));
        break;
    }
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex().left(12));
}

QString valueText(sqlite3_stmt* st, int col)
{
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_NULL:
        return QStringLiteral("NULL");
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(st, col));
    case SQLITE_FLOAT:
        return QString::number(sqlite3_column_double(st, col), 'g', 15);
    case SQLITE_BLOB:
        return QStringLiteral("<%1 bytes>").arg(sqlite3_column_bytes(st, col));
    default: {
        QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                                      sqlite3_column_bytes(st, col));
        t.replace('\n', QStringLiteral("\\n"));
        if (t.size() > 60)
            t = t.left(57) + QStringLiteral("...");
        return QLatin1Char('"') + t + QLatin1Char('"');
    }
    }
}

}  // namespace zev::makedb
