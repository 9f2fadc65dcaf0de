#include "engine_values.h"

#include "connection.h"
#include "db_error.h"
#include "sql_quote.h"
#include "turkish.h"
#include "values.h"

#include <QDateTime>

namespace zev::engine {

using schema::ColType;

namespace {

const char kMismatch[] = "Data type mismatch in criteria expression.";

bool isTextValue(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
}

}  // namespace

Statement::Statement(Connection& connection, const QByteArray& engineSql)
    : cursor(connection.takeStatement(engineSql)), lender(&connection)
{
}

Statement::~Statement()
{
    if (lender && cursor)
        lender->giveBack(std::move(cursor));
}

void bind(Cursor& cursor, int pos, const QVariant& v)
{
    if (v.isNull() || !v.isValid()) {
        cursor.bind(pos, QVariant());
        return;
    }
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        cursor.bind(pos, QVariant(values::toStorage(v.toDateTime())));
        return;
    case QMetaType::QDate:
        cursor.bind(pos, QVariant(values::toStorage(v.toDate())));
        return;
    default:
        cursor.bind(pos, v);
        return;
    }
}

void bindSlots(Cursor& cursor, const jet::Translation& translation, const std::function<QVariant(int)>& paramOf,
               const Connection& connection)
{
    for (size_t i = 0; i < translation.paramSlots.size(); ++i) {
        const jet::ParamSlot& slot = translation.paramSlots[i];
        QVariant v;
        if (slot.nameIndex >= 0) {
            v = paramValue(paramOf(slot.nameIndex), slot);
        } else if (slot.conversion == jet::Conversion::Now) {
            v = connection.now();
        } else if (slot.conversion == jet::Conversion::Today) {
            v = QDateTime(connection.now().date(), QTime(0, 0));
        } else {
            throw DbError(QStringLiteral("A parameter of the statement has no name."));
        }
        bind(cursor, int(i) + 1, v);
    }
}

QVariant read(const Cell& cell, ColType type, bool typed)
{
    switch (cell.kind) {
    case Cell::Null:
        return {};
    case Cell::Integer:
        if (typed && type == ColType::YesNo)
            return QVariant(cell.integer != 0);
        if (typed && type == ColType::Double)
            return QVariant(double(cell.integer));
        return QVariant(cell.integer);
    case Cell::Real:
        return QVariant(cell.real);
    case Cell::Blob:
        return QVariant(cell.bytes.toByteArray());
    case Cell::Text:
        break;
    }
    // Dates stay in their stored text until a field is read.
    return QVariant(values::fromUtf8(cell.bytes.data(), cell.bytes.size()));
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

QVariant paramValue(const QVariant& v, const jet::ParamSlot& slot)
{
    const jet::Conversion c = slot.conversion;
    if (v.isNull() || !v.isValid())
        return {};
    switch (c) {
    case jet::Conversion::None:
    case jet::Conversion::Now:  // the caller gives the clock's value
    case jet::Conversion::Today:
        return v;
    case jet::Conversion::Fold:
        return isTextValue(v) ? QVariant(turkish::fold(v.toString())) : v;
    case jet::Conversion::Date: {
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return v;
        const QString t = v.toString();
        if (t.trimmed().isEmpty())
            return {};
        if (auto dt = values::parseDate(t))
            return QVariant(*dt);
        throw DbError(QString::fromUtf8(kMismatch));
    }
    case jet::Conversion::Number:
    case jet::Conversion::Integer: {
        std::optional<double> n;
        if (isTextValue(v)) {
            const QString t = v.toString();
            if (t.trimmed().isEmpty())
                return {};
            n = values::parseNumber(t);
            if (!n)
                throw DbError(QString::fromUtf8(kMismatch));
        } else if (c == jet::Conversion::Number || (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float)) {
            return v;
        } else {
            n = v.toDouble();
        }
        if (c == jet::Conversion::Number)
            return QVariant(*n);
        // Stored into a whole-number column (compared with one, a parameter is a Number): a
        // fraction or a number past the range is refused, never rounded.
        if (const auto whole = values::wholeNumber(*n))
            return QVariant(*whole);
        throw DbError(QString::fromUtf8(kMismatch));
    }
    case jet::Conversion::YesNo: {
        if (!isTextValue(v))
            return QVariant(v.toBool() || v.toLongLong() != 0);
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == "-1" || t == "1")
            return QVariant(true);
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == "0")
            return QVariant(false);
        throw DbError(QString::fromUtf8(kMismatch));
    }
    }
    return v;
}

QVariant fieldValue(const QVariant& v, ColType type)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (isTextValue(v)) {
        const QString t = v.toString();
        switch (type) {
        case ColType::DateTime:
            if (t.trimmed().isEmpty())
                return {};
            if (auto dt = values::parseDate(t))
                return QVariant(*dt);
            return v;
        case ColType::Double:
            if (t.trimmed().isEmpty())
                return {};
            if (auto n = values::parseNumber(t))
                return QVariant(*n);
            return v;
        case ColType::Auto:
        case ColType::Int32:
        case ColType::Int16:
        case ColType::Byte:
            if (t.trimmed().isEmpty())
                return {};
            if (auto n = values::parseNumber(t))
                if (auto whole = values::wholeNumber(*n))
                    return QVariant(*whole);
            return v;
        case ColType::YesNo:
            return QVariant(t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == "-1" || t == "1");
        default:
            return v;
        }
    }
    switch (type) {
    case ColType::DateTime:
        if (v.typeId() == QMetaType::QDate)
            return QVariant(QDateTime(v.toDate(), QTime(0, 0)));
        return v;
    case ColType::Double:
        return QVariant(v.toDouble());
    case ColType::Auto:
    case ColType::Int32:
    case ColType::Int16:
    case ColType::Byte:
        if (v.typeId() == QMetaType::Bool)
            return QVariant(qint64(v.toBool() ? 1 : 0));
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            if (auto whole = values::wholeNumber(v.toDouble()))
                return QVariant(*whole);
            return QVariant(v.toDouble());
        }
        return QVariant(v.toLongLong());
    case ColType::YesNo:
        return QVariant(v.toBool());
    case ColType::Text:
    case ColType::Memo:
        if (v.typeId() == QMetaType::Double)
            return QVariant(values::numberText(v.toDouble()));
        return QVariant(v.toString());
    default:
        return v;
    }
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (isTextValue(a) || isTextValue(b))
        return turkish::fold(a.toString()) == turkish::fold(b.toString());
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime();
    return a.toDouble() == b.toDouble();
}

}  // namespace zev::engine
