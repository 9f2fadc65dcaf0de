#include "engine_values.h"

#include "sql_quote.h"
#include "values.h"

#include <QDateTime>
#include <sqlite3.h>

namespace zev::engine {

using schema::ColType;

Statement::~Statement()
{
    sqlite3_finalize(st);
}

void bind(sqlite3_stmt* st, int pos, const QVariant& v)
{
    if (v.isNull() || !v.isValid()) {
        sqlite3_bind_null(st, pos);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(st, pos, v.toBool() ? 1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        sqlite3_bind_int64(st, pos, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, pos, v.toDouble());
        return;
    case QMetaType::QDateTime: {
        const QByteArray u = values::toStorage(v.toDateTime()).toUtf8();
        sqlite3_bind_text(st, pos, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDate: {
        const QByteArray u = values::toStorage(v.toDate()).toUtf8();
        sqlite3_bind_text(st, pos, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, pos, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray u = v.toString().toUtf8();
        sqlite3_bind_text(st, pos, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

QVariant read(sqlite3_stmt* st, int i, ColType type, bool typed)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(st, i);
        if (typed && type == ColType::YesNo)
            return QVariant(v != 0);
        if (typed && type == ColType::Double)
            return QVariant(double(v));
        return QVariant(v);
    }
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
    default:
        // Dates stay in their stored text until a field is read.
        return QVariant(values::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i)));
    }
}

QString literalOf(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return v.toString();
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return sql::quote(values::dateText(QDateTime(v.toDate(), QTime(0, 0))));
    case QMetaType::QDateTime:
        return sql::quote(values::dateText(v.toDateTime()));
    default:
        return sql::quote(v.toString());
    }
}

QString withValuesInPlace(const QString& sql, const std::vector<QVariant>& binds)
{
    QString out;
    size_t next = 0;
    for (QChar c : sql) {
        if (c == '?' && next < binds.size())
            out += literalOf(binds[next++]);
        else
            out += c;
    }
    return out;
}

}  // namespace zev::engine
