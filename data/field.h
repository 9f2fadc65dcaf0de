#pragma once
// One field of a dataset's current record, read the way the windows read fields.

#include "schema.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace zev {

class Field {
public:
    Field() = default;
    Field(QString name, QVariant value, schema::ColType type) : m_name(std::move(name)), m_value(std::move(value)), m_type(type) {}

    const QString& name() const { return m_name; }
    schema::ColType type() const { return m_type; }
    const QVariant& value() const { return m_value; }
    bool isNull() const { return m_value.isNull(); }

    // Null reads as the empty text, 0, 0.0, false, an invalid date.
    QString asString() const;     // dates and numbers in the regional format
    qint64 asInteger() const;     // doubles are rounded half to even, held within the 64-bit range
    int asInt() const { return int(asInteger()); }
    double asDouble() const;      // texts in the regional format are read as numbers
    bool asBool() const;
    QDateTime asDateTime() const;
    QDate asDate() const { return asDateTime().date(); }
    bool isEmptyDate() const;     // null or "30.01.1899"

private:
    QString m_name;
    QVariant m_value;
    schema::ColType m_type = schema::ColType::Memo;
};

}  // namespace zev
