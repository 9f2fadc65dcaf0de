#include "field.h"

#include "values.h"

#include <QLocale>
#include <cmath>

namespace zev {

QString Field::asString() const
{
    if (m_value.isNull())
        return {};
    switch (m_value.typeId()) {
    case QMetaType::QDateTime:
        return values::dateText(m_value.toDateTime());
    case QMetaType::QDate:
        return values::dateText(QDateTime(m_value.toDate(), QTime(0, 0)));
    case QMetaType::Double:
        return values::numberText(m_value.toDouble());
    case QMetaType::Bool:
        return m_value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return m_value.toString();
    }
}

qint64 Field::asInteger() const
{
    if (m_value.isNull())
        return 0;
    switch (m_value.typeId()) {
    case QMetaType::Double:
        return values::saturatedInteger(m_value.toDouble());
    case QMetaType::QString: {
        const auto v = values::parseNumber(m_value.toString());
        return v ? values::saturatedInteger(*v) : 0;
    }
    case QMetaType::QDateTime:
        return values::saturatedInteger(std::floor(values::oleDate(m_value.toDateTime())));
    default:
        return m_value.toLongLong();
    }
}

double Field::asDouble() const
{
    if (m_value.isNull())
        return 0.0;
    if (m_value.typeId() == QMetaType::QString)
        return values::parseNumber(m_value.toString()).value_or(0.0);
    if (m_value.typeId() == QMetaType::QDateTime)
        return values::oleDate(m_value.toDateTime());
    return m_value.toDouble();
}

bool Field::asBool() const
{
    if (m_value.isNull())
        return false;
    if (m_value.typeId() == QMetaType::QString) {
        const QString s = m_value.toString().trimmed();
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || (s.toInt() != 0);
    }
    return m_value.toLongLong() != 0 || m_value.toBool();
}

QDateTime Field::asDateTime() const
{
    if (m_value.isNull())
        return {};
    switch (m_value.typeId()) {
    case QMetaType::QDateTime:
        return m_value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(m_value.toDate(), QTime(0, 0));
    case QMetaType::QString:
        return values::parseDate(m_value.toString()).value_or(QDateTime());
    default:
        return {};
    }
}

bool Field::isEmptyDate() const
{
    return m_value.isNull() || values::isEmptyDate(asDate());
}

}  // namespace zev
