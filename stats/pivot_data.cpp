#include "pivot_model.h"

#include "dataset.h"
#include "turkish.h"
#include "values.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <utility>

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
        if (dates)
            setKind(Kind::Date);
    }

    void setKind(Kind kind)
    {
        m_column.kind = kind;
        m_kindKnown = true;
    }

    void add(const QVariant& v)
    {
        if (!m_kindKnown && !v.isNull()) {
            m_column.kind = isNumber(v) ? Kind::Number : isDate(v) ? Kind::Date : Kind::Text;
            m_kindKnown = true;
        }
        m_column.codes.push_back(codeOf(v));
    }

    // A cell of a streamed row: numbers, stored dates and texts without a QVariant per value;
    // anything else as its QVariant, as add() takes it.
    void add(const RowView& row, int i)
    {
        switch (row.kind(i)) {
        case RowView::Null:
            m_column.codes.push_back(nullCode());
            return;
        case RowView::Integer:
        case RowView::Real:
            if (row.typed(i) && row.fieldType(i) == schema::ColType::YesNo)
                break;
            if (!m_kindKnown) {
                m_column.kind = Kind::Number;
                m_kindKnown = true;
            }
            if (m_column.kind == Kind::Number) {
                const double d = row.kind(i) == RowView::Integer ? double(row.integer(i)) : row.real(i);
                if (std::isnan(d)) {
                    m_column.codes.push_back(nullCode());
                    return;
                }
                // The drug rows of a course come together and repeat its values.
                if (m_lastKind != RowView::Real || d != m_lastNumber) {
                    m_lastKind = RowView::Real;
                    m_lastNumber = d;
                    m_lastCode = intern(m_numbers, d, QVariant(d));
                }
                m_column.codes.push_back(m_lastCode);
                return;
            }
            if (m_column.kind == Kind::Date && row.kind(i) == RowView::Integer) {
                m_column.codes.push_back(dateNumberCode(row.integer(i)));
                return;
            }
            break;
        case RowView::Text: {
            const QByteArrayView bytes = row.bytes(i);
            if (m_lastKind == RowView::Text && bytes == QByteArrayView(m_lastBytes)) {
                m_column.codes.push_back(m_lastCode);
                return;
            }
            const size_t before = m_column.codes.size();
            addText(row, i, bytes);
            // Only a value taken by the ways below is remembered for the next row.
            if (m_column.codes.size() > before && m_textTaken) {
                m_lastKind = RowView::Text;
                m_lastBytes = bytes.toByteArray();
                m_lastCode = m_column.codes.back();
            }
            return;
        }
        case RowView::Blob:
            break;
        }
        add(row.value(i));
    }

    // A stored date by its digits, a text by its bytes; anything else as its QVariant.
    void addText(const RowView& row, int i, QByteArrayView bytes)
    {
        m_textTaken = false;
        const bool storedDate = row.typed(i) && row.fieldType(i) == schema::ColType::DateTime;
        if (storedDate && (!m_kindKnown || m_column.kind == Kind::Date)) {
            const QDate d = storedDay(bytes);
            if (d.isValid()) {
                setKind(Kind::Date);
                m_column.codes.push_back(intern(m_dates, d.toJulianDay(), QVariant(d)));
                m_textTaken = true;
                return;
            }
        } else if (!storedDate && (!m_kindKnown || m_column.kind == Kind::Text)) {
            setKind(Kind::Text);
            m_column.codes.push_back(textBytesCode(bytes));
            m_textTaken = true;
            return;
        }
        add(row.value(i));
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

    // The day of a date in its stored form, "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS", read from its
    // digits; invalid for any other text.
    static QDate storedDay(QByteArrayView t)
    {
        if ((t.size() != 10 && t.size() != 19) || t[4] != '-' || t[7] != '-')
            return {};
        auto digits = [&](qsizetype from, qsizetype n, int& out) {
            out = 0;
            for (qsizetype k = from; k < from + n; ++k) {
                if (t[k] < '0' || t[k] > '9')
                    return false;
                out = out * 10 + (t[k] - '0');
            }
            return true;
        };
        int y, m, d, h, mi, sec;
        if (!digits(0, 4, y) || !digits(5, 2, m) || !digits(8, 2, d))
            return {};
        if (t.size() == 19
            && (t[10] != ' ' || t[13] != ':' || t[16] != ':' || !digits(11, 2, h) || !digits(14, 2, mi)
                || !digits(17, 2, sec) || !QTime::isValid(h, mi, sec)))
            return {};
        return QDate(y, m, d);
    }

    // Each distinct text is converted and looked up once; its bytes then name its code.
    int textBytesCode(QByteArrayView bytes)
    {
        const auto found = m_textBytes.constFind(QByteArray::fromRawData(bytes.data(), bytes.size()));
        if (found != m_textBytes.constEnd()) {
            if (*found < 0)
                m_hasNull = true;
            return *found;
        }
        const QString s = values::fromUtf8(bytes.data(), bytes.size());
        const int code = s.trimmed().isEmpty() ? nullCode() : intern(m_texts, s, QVariant(s));
        m_textBytes.insert(bytes.toByteArray(), code);
        return code;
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
    QHash<QByteArray, int> m_textBytes;
    // The value of the previous streamed row and its code.
    RowView::Kind m_lastKind = RowView::Null;
    double m_lastNumber = 0;
    QByteArray m_lastBytes;
    int m_lastCode = 0;
    bool m_textTaken = false;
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

// --- PivotDataReader ---

PivotDataReader::PivotDataReader(const QStringList& dateFields) : m_dateFields(dateFields) {}

PivotDataReader::~PivotDataReader() = default;

void PivotDataReader::columns(const RowView& result)
{
    m_data = std::make_shared<PivotData>();
    m_builders.clear();
    m_records = 0;
    const int fields = result.size();
    m_data->m_fields.resize(size_t(fields));
    m_builders.reserve(size_t(fields));
    for (int f = 0; f < fields; ++f) {
        const QString name = result.fieldName(f);
        m_data->m_fields[size_t(f)].name = name;
        m_data->m_fields[size_t(f)].codes.reserve(size_t(std::max(0, m_reserve)));
        const bool dates = std::any_of(m_dateFields.begin(), m_dateFields.end(),
                                       [&](const QString& d) { return turkish::fold(d) == turkish::fold(name); });
        m_builders.emplace_back(m_data->m_fields[size_t(f)], dates);
        // A table column's kind is its type's, known before any value is read.
        if (!dates && result.typed(f)) {
            if (schema::isNumeric(result.fieldType(f)))
                m_builders.back().setKind(PivotData::Kind::Number);
            else if (result.fieldType(f) == schema::ColType::DateTime)
                m_builders.back().setKind(PivotData::Kind::Date);
        }
    }
}

std::shared_ptr<PivotData> PivotDataReader::fields() const
{
    auto out = std::make_shared<PivotData>();
    if (m_data)
        for (const PivotData::Column& c : m_data->m_fields) {
            PivotData::Column field;
            field.name = c.name;
            field.kind = c.kind;
            out->m_fields.push_back(std::move(field));
        }
    return out;
}

bool PivotDataReader::row(const RowView& row)
{
    for (size_t f = 0; f < m_builders.size(); ++f)
        m_builders[f].add(row, int(f));
    ++m_records;
    return true;
}

std::shared_ptr<PivotData> PivotDataReader::finish()
{
    if (!m_data)
        m_data = std::make_shared<PivotData>();
    for (PivotData::Builder& b : m_builders)
        b.finish();
    m_builders.clear();
    m_data->m_records = m_records;
    m_records = 0;
    return std::exchange(m_data, nullptr);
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
