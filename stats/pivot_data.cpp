#include "pivot_model.h"

#include "dataset.h"
#include "turkish.h"
#include "values.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace zev::stats {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isDate(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

QDate dateOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}


}  // namespace
// --- PivotData ---

class PivotData::Builder {
public:
    explicit Builder(Column& column, bool dates = false) : m_column(column)
    {
        if (dates) {
            m_column.kind = Kind::Date;
            m_kindKnown = true;
        }
    }

    void add(const QVariant& v)
    {
        if (!m_kindKnown && !v.isNull()) {
            m_column.kind = isNumber(v) ? Kind::Number : isDate(v) ? Kind::Date : Kind::Text;
            m_kindKnown = true;
        }
        m_column.codes.push_back(codeOf(v));
    }

    // Sorts the distinct values and renumbers the records' codes to match.
    void finish()
    {
        const int nulls = m_hasNull ? 1 : 0;
        std::vector<int> order(m_distinct.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [this](int a, int b) { return less(m_distinct[size_t(a)], m_distinct[size_t(b)]); });
        std::vector<int> newCode(m_distinct.size());
        for (size_t i = 0; i < order.size(); ++i)
            newCode[size_t(order[i])] = int(i) + nulls;

        m_column.values.clear();
        m_column.numbers.clear();
        if (m_hasNull) {
            m_column.values.emplace_back();
            m_column.numbers.push_back(kNaN);
        }
        for (int i : order) {
            const QVariant& v = m_distinct[size_t(i)];
            m_column.values.push_back(v);
            m_column.numbers.push_back(m_column.kind == Kind::Number ? v.toDouble() : kNaN);
        }
        for (int& c : m_column.codes)
            c = c < 0 ? 0 : newCode[size_t(c)];
    }

private:
    int codeOf(const QVariant& v)
    {
        if (v.isNull() || !m_kindKnown)
            return nullCode();
        switch (m_column.kind) {
        case Kind::Number: {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok || std::isnan(d))
                return nullCode();
            return intern(m_numbers, d, QVariant(d));
        }
        case Kind::Date: {
            if (v.typeId() == QMetaType::QString)
                return dateTextCode(v.toString());
            if (isNumber(v))
                return dateNumberCode(v.toLongLong());
            const QDate d = dateOf(v);
            if (!d.isValid())
                return nullCode();
            return intern(m_dates, d.toJulianDay(), QVariant(d));
        }
        case Kind::Text:
            break;
        }
        const QString s = v.toString();
        // A name joined from empty parts ("  ") is no value either.
        if (s.trimmed().isEmpty())
            return nullCode();
        return intern(m_texts, s, QVariant(s));
    }

    int dateTextCode(const QString& text)
    {
        const auto found = m_dateTexts.find(text);
        if (found != m_dateTexts.end())
            return found->second;
        const std::optional<QDateTime> read = values::parseDate(text);
        int code = -1;
        if (read && read->date().isValid())
            code = intern(m_dates, read->date().toJulianDay(), QVariant(read->date()));
        else
            code = nullCode();
        m_dateTexts.emplace(text, code);
        return code;
    }

    int dateNumberCode(qint64 yyyymmdd)
    {
        const auto found = m_dateNumbers.find(yyyymmdd);
        if (found != m_dateNumbers.end())
            return found->second;
        const QDate d(int(yyyymmdd / 10000), int(yyyymmdd / 100 % 100), int(yyyymmdd % 100));
        const int code = d.isValid() ? intern(m_dates, d.toJulianDay(), QVariant(d)) : nullCode();
        m_dateNumbers.emplace(yyyymmdd, code);
        return code;
    }

    int nullCode()
    {
        m_hasNull = true;
        return -1;
    }

    template <typename Map, typename K>
    int intern(Map& map, const K& k, QVariant&& value)
    {
        const auto [it, added] = map.try_emplace(k, int(m_distinct.size()));
        if (added)
            m_distinct.push_back(std::move(value));
        return it->second;
    }

    bool less(const QVariant& a, const QVariant& b) const
    {
        switch (m_column.kind) {
        case Kind::Number:
            return a.toDouble() < b.toDouble();
        case Kind::Date:
            return a.toDate() < b.toDate();
        case Kind::Text:
            break;
        }
        const QString sa = a.toString();
        const QString sb = b.toString();
        const int c = turkish::compare(sa, sb);
        return c != 0 ? c < 0 : sa < sb;
    }

    struct QStringHash {
        size_t operator()(const QString& s) const { return qHash(s); }
    };

    Column& m_column;
    bool m_kindKnown = false;
    bool m_hasNull = false;
    std::vector<QVariant> m_distinct;
    std::unordered_map<QString, int, QStringHash> m_texts;
    std::unordered_map<double, int> m_numbers;
    std::unordered_map<qint64, int> m_dates;
    std::unordered_map<QString, int, QStringHash> m_dateTexts;
    std::unordered_map<qint64, int> m_dateNumbers;
};

std::shared_ptr<PivotData> PivotData::fromRows(const QStringList& fields, const QList<QVariantList>& rows)
{
    auto data = std::make_shared<PivotData>();
    data->m_fields.resize(size_t(fields.size()));
    std::vector<Builder> builders;
    builders.reserve(size_t(fields.size()));
    for (qsizetype f = 0; f < fields.size(); ++f) {
        data->m_fields[size_t(f)].name = fields[f];
        data->m_fields[size_t(f)].codes.reserve(size_t(rows.size()));
        builders.emplace_back(data->m_fields[size_t(f)]);
    }
    for (const QVariantList& row : rows)
        for (qsizetype f = 0; f < fields.size(); ++f)
            builders[size_t(f)].add(f < row.size() ? row[f] : QVariant());
    for (Builder& b : builders)
        b.finish();
    data->m_records = int(rows.size());
    return data;
}

std::shared_ptr<PivotData> PivotData::fromDataset(const Dataset& dataset, const QStringList& dateFields)
{
    auto data = std::make_shared<PivotData>();
    const int fields = dataset.isOpen() ? dataset.fieldCount() : 0;
    const int records = dataset.isOpen() ? dataset.recordCount() : 0;
    data->m_fields.resize(size_t(fields));
    std::vector<Builder> builders;
    builders.reserve(size_t(fields));
    for (int f = 0; f < fields; ++f) {
        data->m_fields[size_t(f)].name = dataset.fieldName(f);
        data->m_fields[size_t(f)].codes.reserve(size_t(records));
        const bool dates = std::any_of(dateFields.begin(), dateFields.end(), [&](const QString& name) {
            return turkish::fold(name) == turkish::fold(dataset.fieldName(f));
        });
        builders.emplace_back(data->m_fields[size_t(f)], dates);
    }
    for (int r = 0; r < records; ++r)
        for (int f = 0; f < fields; ++f)
            builders[size_t(f)].add(dataset.valueAt(r, f));
    for (Builder& b : builders)
        b.finish();
    data->m_records = records;
    return data;
}

int PivotData::fieldIndex(const QString& name) const
{
    const QString wanted = turkish::fold(name);
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (turkish::fold(m_fields[i].name) == wanted)
            return int(i);
    return -1;
}

int PivotData::positionOf(int field, const QVariant& value) const
{
    const Column& c = m_fields[size_t(field)];
    for (size_t i = 0; i < c.values.size(); ++i) {
        const QVariant& v = c.values[i];
        if (v.isNull() || value.isNull()) {
            if (v.isNull() && value.isNull())
                return int(i);
            continue;
        }
        switch (c.kind) {
        case Kind::Number:
            if (v.toDouble() == value.toDouble())
                return int(i);
            break;
        case Kind::Date:
            if (v.toDate() == dateOf(value))
                return int(i);
            break;
        case Kind::Text:
            if (v.toString() == value.toString())
                return int(i);
            break;
        }
    }
    return -1;
}

}  // namespace zev::stats
