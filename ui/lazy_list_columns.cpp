// Reading one column for the whole list: each row found by its key, for sorting and searching.

#include "lazy_list_model.h"
#include "lazy_list_key_sink.h"

#include "connection.h"
#include "db_error.h"
#include "lookup_model.h"
#include "schema.h"
#include "values.h"

#include <QMetaObject>
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zev::ui {

using detail::KeySink;

const LazyListModel::WholeColumn* LazyListModel::wholeColumn(int column) const
{
    for (WholeColumn& w : m_wholeColumns)
        if (w.column == column) {
            w.used = ++m_clock;
            return &w;
        }
    return nullptr;
}

bool LazyListModel::keyBytesOrdered() const
{
    if (m_numericKey)
        return false;
    if (m_keyEnds.size() == m_keys.size())
        return m_keyBytesOrdered;
    // The keys as UTF-8 side by side: searched without a string made per row, and close together;
    // the first eight bytes of each as a number too, so that a search mostly reads one array.
    m_keyBytes.clear();
    m_keyEnds.clear();
    m_keyPrefixes.clear();
    m_keyEnds.reserve(m_keys.size());
    m_keyPrefixes.reserve(m_keys.size());
    m_keyBytesOrdered = true;
    size_t previous = 0;  // where the key before starts
    for (const QString& k : m_keys) {
        const size_t start = m_keyBytes.size();
        bool ascii = true;
        for (const QChar c : k)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            for (const QChar c : k)
                m_keyBytes.push_back(char(c.unicode()));
        else
            m_keyBytes += k.toStdString();
        // Byte order is the keys' order but for rare characters: then the strings are searched.
        const std::string_view now(m_keyBytes.data() + start, m_keyBytes.size() - start);
        if (!m_keyEnds.empty() && !(std::string_view(m_keyBytes.data() + previous, start - previous) < now))
            m_keyBytesOrdered = false;
        m_keyEnds.push_back(m_keyBytes.size());
        m_keyPrefixes.push_back(keyPrefix(now.data(), now.size()));
        previous = start;
    }
    return m_keyBytesOrdered;
}

quint64 LazyListModel::keyPrefix(const char* bytes, size_t size)
{
    // Big-endian, zero-padded: ordered as the bytes are, a longer key never below its own start.
    quint64 p = 0;
    for (size_t i = 0; i < 8; ++i)
        p = (p << 8) | (i < size ? uchar(bytes[i]) : 0u);
    return p;
}

int LazyListModel::rowOfKeyBytes(QByteArrayView key) const
{
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const size_t n = size_t(key.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_keyBytes.data());
    const quint64 prefix = keyPrefix(key.data(), n);
    // The keys whose prefix is the one sought, then among them (keys of one start: many) by bytes.
    const auto same = std::equal_range(m_keyPrefixes.begin(), m_keyPrefixes.end(), prefix);
    const auto compareAt = [&](size_t at) {
        const size_t start = at ? m_keyEnds[at - 1] : 0;
        const size_t len = m_keyEnds[at] - start;
        const unsigned char* p = bytes + start;
        const size_t common = std::min(len, n);
        for (size_t i = 0; i < common; ++i)
            if (p[i] != k[i])
                return p[i] < k[i] ? -1 : 1;
        return len < n ? -1 : (len > n ? 1 : 0);
    };
    size_t lo = size_t(same.first - m_keyPrefixes.begin()), hi = size_t(same.second - m_keyPrefixes.begin());
    const size_t end = hi;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (compareAt(mid) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < end && compareAt(lo) == 0 ? int(lo) : -1;
}

void LazyListModel::readColumn(int column) const
{
    if (column < 0 || column >= m_columns.size() || m_applying || wholeColumn(column))
        return;
    const int f = m_fieldOf[size_t(column)];
    WholeColumn w;
    w.column = column;
    w.values.assign(m_keys.size(), QVariant());
    if (f >= 0 && !m_keys.empty()) {
        Dataset q(m_conn, QStringLiteral("qListeSutun"));
        q.setSql(QStringLiteral("SELECT ") + m_keyField + QLatin1Char(',') + m_fields[f] + fromWhere());
        for (const auto& [name, value] : std::as_const(m_values))
            q.setParam(name, value);
        // Each row placed by its key: where the engine gives the rows in the order of the last
        // whole column, by that order, else by a search of the keys. Equal texts share one string.
        class ColumnSink final : public RowSink {
        public:
            ColumnSink(const LazyListModel& m, WholeColumn& w) : m_m(m), m_w(w)
            {
                m_scan.reserve(m.m_keys.size());
                m_w.textOf.assign(m_w.values.size(), -1);
            }
            bool row(const RowView& row) override
            {
                const size_t i = m_scan.size();
                const bool text = !m_m.m_numericKey && row.kind(0) == RowView::Text;
                const QByteArrayView b = text ? row.bytes(0) : QByteArrayView();
                int r = i < m_m.m_scanRows.size() ? m_m.m_scanRows[i] : -1;
                if (r < 0 || size_t(r) >= m_m.m_keys.size() || !sameKey(m_m.m_keys[size_t(r)], row, text, b)) {
                    // The keys' bytes are laid out at the first row out of the hint's order.
                    if (text && m_bytesOrdered < 0)
                        m_bytesOrdered = m_m.keyBytesOrdered() ? 1 : 0;
                    r = m_bytesOrdered > 0 && text ? m_m.rowOfKeyBytes(b) : -1;
                    if (r < 0 || !sameKey(m_m.m_keys[size_t(r)], row, text, b))
                        r = m_m.rowOfKey(KeySink::keyOf(row, m_m.m_numericKey));
                }
                m_scan.push_back(r);
                if (r < 0)
                    return true;
                if (row.kind(1) == RowView::Text && row.fieldType(1) != schema::ColType::DateTime) {
                    const QByteArrayView b = row.bytes(1);
                    auto it = m_texts.find(std::string_view(b.data(), size_t(b.size())));
                    if (it == m_texts.end()) {
                        const int id = int(m_first.size());
                        it = m_texts.emplace(std::string(b.data(), size_t(b.size())), id).first;
                        m_first.push_back(size_t(r));
                        m_w.values[size_t(r)] = QVariant(values::fromUtf8(b.data(), b.size()));
                    } else {
                        m_w.values[size_t(r)] = m_w.values[m_first[size_t(it->second)]];
                    }
                    m_w.textOf[size_t(r)] = it->second;
                } else {
                    m_w.values[size_t(r)] = row.value(1);
                    m_w.textOf[size_t(r)] = -1;
                }
                return true;
            }
            std::vector<int> m_scan;  // by row of the result: the list's row, -1 when not listed

        private:
            bool sameKey(const QString& key, const RowView& row, bool text, QByteArrayView b) const
            {
                if (!text)
                    return KeySink::keyOf(row, m_m.m_numericKey) == key;
                if (b.size() != key.size())
                    return false;
                for (qsizetype k = 0; k < b.size(); ++k)
                    if (uchar(b[k]) >= 0x80)
                        return QString::fromUtf8(b.data(), b.size()) == key;
                    else if (key[k].unicode() != uchar(b[k]))
                        return false;
                return true;
            }
            struct Hash {
                using is_transparent = void;
                size_t operator()(std::string_view v) const { return std::hash<std::string_view>()(v); }
            };
            const LazyListModel& m_m;
            WholeColumn& m_w;
            int m_bytesOrdered = -1;  // not known yet
            std::unordered_map<std::string, int, Hash, std::equal_to<>> m_texts;
            std::vector<size_t> m_first;  // by distinct text: the first row that holds it
        };
        ColumnSink sink(*this, w);
        try {
            q.stream(sink);
        } catch (const DbError& e) {
            const DbError copy(e.message(), e.statement().isEmpty() ? q.displayStatement() : e.statement());
            QMetaObject::invokeMethod(const_cast<LazyListModel*>(this), [this, copy] { report(copy); }, Qt::QueuedConnection);
            return;
        }
        ++m_columnReads;
        m_scanRows = std::move(sink.m_scan);
    }
    w.used = ++m_clock;
    if (int(m_wholeColumns.size()) >= kKeptColumns) {
        auto oldest = std::min_element(m_wholeColumns.begin(), m_wholeColumns.end(),
                                       [](const WholeColumn& a, const WholeColumn& b) { return a.used < b.used; });
        *oldest = std::move(w);
    } else {
        m_wholeColumns.push_back(std::move(w));
    }
}

bool LazyListModel::distinctSortValues(int column, std::vector<int>& ids, std::vector<QVariant>& values) const
{
    const auto it = std::find_if(m_wholeColumns.begin(), m_wholeColumns.end(),
                                 [column](const WholeColumn& w) { return w.column == column; });
    if (it == m_wholeColumns.end())
        return false;
    WholeColumn& w = *it;
    w.used = ++m_clock;
    if (w.sortIds.size() != w.values.size()) {
        // Equal stored texts sort alike: each distinct text, and the empty value, is turned into
        // its sort value once; any other value row by row.
        const GridColumn& def = m_columns[column];
        const GridColumn::Kind kind = m_kinds[size_t(column)];
        QHash<QString, int> texts;
        std::vector<int> byText;  // by distinct stored text read with the column
        int empty = -1;
        w.sortIds.assign(w.values.size(), 0);
        w.sortValues.clear();
        for (size_t r = 0; r < w.values.size(); ++r) {
            const QVariant& v = w.values[r];
            int id = -1;
            if (v.isNull() || !v.isValid()) {
                if (empty < 0) {
                    empty = int(w.sortValues.size());
                    w.sortValues.push_back(gridSortValue(def, kind, v));
                }
                id = empty;
            } else if (w.textOf.size() == w.values.size() && w.textOf[r] >= 0) {
                const size_t t = size_t(w.textOf[r]);
                if (t >= byText.size())
                    byText.resize(t + 1, -1);
                if (byText[t] < 0) {
                    byText[t] = int(w.sortValues.size());
                    w.sortValues.push_back(gridSortValue(def, kind, v));
                }
                id = byText[t];
            } else if (v.typeId() == QMetaType::QString) {
                const QString text = v.toString();
                auto found = texts.constFind(text);
                if (found == texts.constEnd()) {
                    found = texts.insert(text, int(w.sortValues.size()));
                    w.sortValues.push_back(gridSortValue(def, kind, v));
                }
                id = found.value();
            } else {
                id = int(w.sortValues.size());
                w.sortValues.push_back(gridSortValue(def, kind, v));
            }
            w.sortIds[r] = id;
        }
    }
    ids = w.sortIds;
    values = w.sortValues;
    // A row read since is shown, and so sorted, as it was read then.
    for (auto r = m_rows.constBegin(); r != m_rows.constEnd(); ++r) {
        const QVariant& shown = r->values[size_t(column)];
        if (size_t(r.key()) < ids.size() && shown != w.values[size_t(r.key())]) {
            ids[size_t(r.key())] = int(values.size());
            values.push_back(gridSortValue(m_columns[column], m_kinds[size_t(column)], shown));
        }
    }
    return true;
}

}  // namespace zev::ui
