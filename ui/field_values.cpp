#include "field_values.h"

#include "values.h"

#include <QDateTime>
#include <cmath>

namespace zev::ui {

ValueTexts yesNoTexts(const QString& yes, const QString& no)
{
    return {{QVariant(true), yes}, {QVariant(false), no}};
}

const ValueText* findValue(const ValueTexts& entries, const QVariant& value)
{
    const QString key = valueKey(value);
    for (const ValueText& e : entries)
        if (valueKey(e.value) == key)
            return &e;
    return nullptr;
}

QString valueKey(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QStringLiteral("\x01null");
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    case QMetaType::QDate:
        return values::toStorage(v.toDate());
    case QMetaType::QDateTime:
        return values::toStorage(v.toDateTime());
    default:
        return v.toString();
    }
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    return valueKey(a) == valueKey(b);
}

bool isEmptyValue(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().trimmed().isEmpty();
    case QMetaType::QDate:
        return values::isEmptyDate(v.toDate());
    case QMetaType::QDateTime:
        return values::isEmptyDate(v.toDateTime().date());
    default:
        return false;
    }
}

}  // namespace zev::ui
