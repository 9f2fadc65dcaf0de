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

namespace {

const QString kKeyParam = QStringLiteral("LISTE_ANAHTAR");

QString blockParam(int i)
{
    return QStringLiteral("K%1").arg(i);
}

}  // namespace

LazyListModel::LazyListModel(Connection& connection, const QString& table, const QList<GridColumn>& columns,
                             QObject* parent)
    : QAbstractTableModel(parent), m_conn(connection), m_columns(columns),
      m_blockQuery(connection, QStringLiteral("qListeBlok"))
{
    const schema::Table* t = schema::findTable(table);
    const schema::Column* key = t ? t->key() : nullptr;
    if (!t || !key) {
        qWarning("LazyListModel: table '%s' has no key", qPrintable(table));
        return;
    }
    m_table = t->name;
    m_keyField = key->name;
    m_numericKey = schema::isNumeric(key->type);
    m_fields << m_keyField;
    for (const GridColumn& c : std::as_const(m_columns)) {
        const schema::Column* col = nullptr;
        for (const schema::Column& candidate : t->columns)
            if (schema::sameName(candidate.name, c.field))
                col = &candidate;
        if (!col) {
            qWarning("%s: list column '%s' has no field '%s'", qPrintable(m_table), qPrintable(c.caption),
                     qPrintable(c.field));
            m_fieldOf.push_back(-1);
            m_kinds.push_back(gridColumnKind(c, std::nullopt));
            continue;
        }
        int at = -1;
        for (int i = 0; i < m_fields.size() && at < 0; ++i)
            if (schema::sameName(m_fields[i], col->name))
                at = i;
        if (at < 0) {
            at = int(m_fields.size());
            m_fields << col->name;
        }
        m_fieldOf.push_back(at);
        m_kinds.push_back(gridColumnKind(c, col->type));
    }
    for (int col = 0; col < m_columns.size(); ++col) {
        if (const LookupListModel* l = m_columns[col].lookup)
            connect(l, &QAbstractItemModel::modelReset, this, [this, col] {
                for (WholeColumn& w : m_wholeColumns)
                    if (w.column == col)
                        w.sortIds.clear();  // its texts come from the lookup
                if (!m_keys.empty())
                    emit dataChanged(index(0, col), index(rowCount() - 1, col), {Qt::DisplayRole});
            });
    }
}

int LazyListModel::columnOf(const QString& field) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (schema::sameName(m_columns[c].field, field))
            return c;
    return -1;
}

QString LazyListModel::fromWhere() const
{
    QString sql = QStringLiteral(" FROM ") + m_table;
    if (!m_condition.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + m_condition;
    return sql;
}

bool LazyListModel::keyLess(const QString& a, const QString& b) const
{
    if (m_numericKey)
        return a.toLongLong() < b.toLongLong();
    return a < b;
}

void LazyListModel::report(const DbError& e) const
{
    m_conn.reportError(QStringLiteral("Hata"), errorBoxText(e.message(), e.statement()));
}

void LazyListModel::takeStamp()
{
    m_stamp.openings = m_conn.openings();
    m_stamp.changes = m_conn.isOpen() ? m_conn.totalChanges() : -1;
    m_stamp.dataVersion = m_conn.isOpen() ? m_conn.dataVersion() : -1;
}

bool LazyListModel::outdated()
{
    if (!m_conn.isOpen() || m_stamp.changes < 0 || m_stamp.dataVersion < 0)
        return true;
    return m_conn.openings() != m_stamp.openings || m_conn.totalChanges() != m_stamp.changes
           || m_conn.dataVersion() != m_stamp.dataVersion;
}

bool LazyListModel::readKeys(std::vector<QString>& keys)
{
    keys.clear();
    if (m_table.isEmpty())
        return true;
    Dataset q(m_conn, QStringLiteral("qListeAnahtar"));
    q.setSql(QStringLiteral("SELECT ") + m_keyField + fromWhere());
    for (const auto& [name, value] : std::as_const(m_values))
        q.setParam(name, value);
    // Stamped before the reading: a change committed meanwhile is seen at the next refresh.
    takeStamp();
    try {
        KeySink sink(m_numericKey, keys, nullptr);
        q.stream(sink);
    } catch (const DbError& e) {
        keys.clear();
        m_stamp = Stamp();
        report(DbError(e.message(), e.statement().isEmpty() ? q.displayStatement() : e.statement()));
        return false;
    }
    ++m_keyReads;
    if (!std::is_sorted(keys.begin(), keys.end(), [this](const QString& a, const QString& b) { return keyLess(a, b); }))
        std::sort(keys.begin(), keys.end(), [this](const QString& a, const QString& b) { return keyLess(a, b); });
    return true;
}

bool LazyListModel::setCondition(const QString& condition, const SqlValues& values)
{
    m_condition = condition;
    m_values = values;
    std::vector<QString> keys;
    const bool ok = readKeys(keys);
    beginResetModel();
    m_keys = std::move(keys);
    forgetRows();
    // The rows' order of the last whole column stays as a hint: each is checked against its key.
    m_keyEnds.clear();
    m_current = -1;
    endResetModel();
    return ok;
}

bool LazyListModel::reload()
{
    return setCondition(m_condition, m_values);
}

void LazyListModel::forgetRows()
{
    m_rows.clear();
    m_wholeColumns.clear();
}

QString LazyListModel::keyAt(int row) const
{
    return row >= 0 && size_t(row) < m_keys.size() ? m_keys[size_t(row)] : QString();
}

int LazyListModel::rowOfKey(const QString& key) const
{
    const auto less = [this](const QString& a, const QString& b) { return keyLess(a, b); };
    const auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key, less);
    if (it == m_keys.end() || *it != key)
        return -1;
    return int(it - m_keys.begin());
}

// ---------------------------------------------------------------- reading rows

bool LazyListModel::fetchRows(const std::vector<int>& wanted) const
{
    std::vector<int> rows;
    for (int r : wanted)
        if (r >= 0 && size_t(r) < m_keys.size() && !m_rows.contains(r) && int(rows.size()) < kBlockRows
            && std::find(rows.begin(), rows.end(), r) == rows.end())
            rows.push_back(r);
    if (rows.empty() || m_table.isEmpty())
        return false;
    // One statement text for every fetch: the unused places are bound to null.
    QString sql = QStringLiteral("SELECT ") + m_fields.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + m_table
                  + QStringLiteral(" WHERE ") + m_keyField + QStringLiteral(" IN (");
    for (int i = 0; i < kBlockRows; ++i)
        sql += (i ? QStringLiteral(",:") : QStringLiteral(":")) + blockParam(i);
    sql += QLatin1Char(')');
    SqlValues values;
    values.reserve(kBlockRows);
    for (int i = 0; i < kBlockRows; ++i)
        values.append({blockParam(i), size_t(i) < rows.size() ? QVariant(m_keys[size_t(rows[size_t(i)])]) : QVariant()});
    try {
        ExecuteSql(m_blockQuery, sql, values, SqlMode::Open, SqlErrors::Throw);
    } catch (const DbError& e) {
        // Not shown from inside a paint: the box comes once the view has drawn.
        const DbError copy = e;
        QMetaObject::invokeMethod(const_cast<LazyListModel*>(this), [this, copy] { report(copy); }, Qt::QueuedConnection);
        m_blockQuery.close();
        return false;
    }
    ++m_blockReads;
    if (int(m_rows.size()) + int(rows.size()) > kKeptRows) {
        // The half used longest ago goes.
        std::vector<qint64> used;
        used.reserve(size_t(m_rows.size()));
        for (const Cells& c : std::as_const(m_rows))
            used.push_back(c.used);
        std::nth_element(used.begin(), used.begin() + qsizetype(used.size() / 2), used.end());
        const qint64 cut = used[used.size() / 2];
        for (auto it = m_rows.begin(); it != m_rows.end();)
            it = it->used <= cut ? m_rows.erase(it) : std::next(it);
    }
    Dataset& q = m_blockQuery;
    std::vector<int> fieldColumn(size_t(m_fields.size()), -1);
    for (int f = 0; f < m_fields.size(); ++f)
        fieldColumn[size_t(f)] = q.fieldIndex(m_fields[f]);
    const int width = int(m_columns.size());
    // A row another workstation deleted meanwhile stays empty until the next refresh.
    for (int r : rows) {
        Cells c;
        c.values.assign(size_t(width), QVariant());
        c.used = ++m_clock;
        m_rows.insert(r, std::move(c));
    }
    for (int r = 0; r < q.recordCount(); ++r) {
        const QVariant k = q.valueAt(r, fieldColumn[0]);
        const QString key = m_numericKey ? QString::number(k.toLongLong()) : k.toString();
        // Matched exactly: a comparison that ignores case may bring a near twin.
        const int row = rowOfKey(key);
        auto it = row >= 0 ? m_rows.find(row) : m_rows.end();
        if (it == m_rows.end() || std::find(rows.begin(), rows.end(), row) == rows.end())
            continue;
        for (int c = 0; c < width; ++c) {
            const int f = m_fieldOf[size_t(c)];
            if (f >= 0 && fieldColumn[size_t(f)] >= 0)
                it->values[size_t(c)] = q.valueAt(r, fieldColumn[size_t(f)]);
        }
    }
    q.close();
    return true;
}

void LazyListModel::fetchRange(int first, int last) const
{
    first = std::max(0, first);
    last = std::min(last, rowCount() - 1);
    std::vector<int> rows;
    for (int r = first; r <= last; ++r) {
        if (!m_rows.contains(r))
            rows.push_back(r);
        if (int(rows.size()) == kBlockRows || (r == last && !rows.empty())) {
            fetchRows(rows);
            rows.clear();
        }
    }
}

const LazyListModel::Cells* LazyListModel::cells(int row) const
{
    if (row < 0 || size_t(row) >= m_keys.size())
        return nullptr;
    auto it = m_rows.find(row);
    if (it == m_rows.end()) {
        if (m_applying)
            return nullptr;
        std::vector<int> rows;
        if (m_following)
            rows = m_following(row, kBlockRows + kBlockRows / 4);  // those before it may be read
        if (std::find(rows.begin(), rows.end(), row) == rows.end()) {
            // In key order: the rows of its block of kBlockRows.
            rows.clear();
            const int first = row / kBlockRows * kBlockRows;
            for (int r = first; r < first + kBlockRows && size_t(r) < m_keys.size(); ++r)
                rows.push_back(r);
            std::stable_partition(rows.begin(), rows.end(), [row](int r) { return r == row; });
        } else {
            std::stable_partition(rows.begin(), rows.end(), [row](int r) { return r == row; });
        }
        if (!fetchRows(rows))
            return nullptr;
        it = m_rows.find(row);
        if (it == m_rows.end())
            return nullptr;
    }
    it->used = ++m_clock;
    return &*it;
}

void LazyListModel::setRowOrder(std::function<std::vector<int>(int row, int count)> following)
{
    m_following = std::move(following);
}

QVariant LazyListModel::value(int row, int column) const
{
    if (row < 0 || size_t(row) >= m_keys.size() || column < 0 || column >= m_columns.size())
        return {};
    // A row already read, a column read whole, or else the row with those after it.
    if (auto it = m_rows.constFind(row); it != m_rows.constEnd())
        return it->values[size_t(column)];
    if (const WholeColumn* w = wholeColumn(column))
        return w->values[size_t(row)];
    if (const Cells* c = cells(row))
        return c->values[size_t(column)];
    return {};
}

QString LazyListModel::displayText(int row, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    return gridCellText(m_columns[column], m_kinds[size_t(column)], value(row, column));
}

// ---------------------------------------------------------------- refreshing

int LazyListModel::refreshKey(const QString& key)
{
    if (m_table.isEmpty() || key.isEmpty())
        return rowOfKey(key);
    Dataset q(m_conn, QStringLiteral("qListeSatir"));
    QString where = m_keyField + QStringLiteral("=:") + kKeyParam;
    if (!m_condition.trimmed().isEmpty())
        where = QLatin1Char('(') + m_condition + QStringLiteral(") AND ") + where;
    SqlValues values = m_values;
    values.append({kKeyParam, key});
    if (!ExecuteSql(q, QStringLiteral("SELECT ") + m_fields.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + m_table
                           + QStringLiteral(" WHERE ") + where,
                    values))
        return rowOfKey(key);
    int found = -1;
    const int keyColumn = q.fieldIndex(m_keyField);
    for (int r = 0; r < q.recordCount() && found < 0; ++r)
        if (q.valueAt(r, keyColumn).toString() == key)
            found = r;
    const int width = int(m_columns.size());
    std::vector<QVariant> fresh(static_cast<size_t>(width), QVariant());
    if (found >= 0)
        for (int c = 0; c < width; ++c)
            if (const int f = m_fieldOf[size_t(c)]; f >= 0)
                fresh[size_t(c)] = q.valueAt(found, q.fieldIndex(m_fields[f]));
    int row = rowOfKey(key);
    if (found >= 0 && row >= 0) {
        if (auto it = m_rows.find(row); it != m_rows.end())
            it->values = fresh;
        for (WholeColumn& w : m_wholeColumns) {
            w.values[size_t(row)] = fresh[size_t(w.column)];
            if (size_t(row) < w.textOf.size())
                w.textOf[size_t(row)] = -1;
            w.sortIds.clear();
        }
        emit dataChanged(index(row, 0), index(row, width - 1));
    } else if (found >= 0) {
        const auto less = [this](const QString& a, const QString& b) { return keyLess(a, b); };
        row = int(std::lower_bound(m_keys.begin(), m_keys.end(), key, less) - m_keys.begin());
        m_applying = true;
        beginInsertRows({}, row, row);
        m_keys.insert(m_keys.begin() + row, key);
        m_keyEnds.clear();
        m_rows.clear();  // the rows after it moved
        for (WholeColumn& w : m_wholeColumns) {
            w.values.insert(w.values.begin() + row, fresh[size_t(w.column)]);
            if (size_t(row) <= w.textOf.size())
                w.textOf.insert(w.textOf.begin() + row, -1);
            w.sortIds.clear();
        }
        if (m_current >= row)
            ++m_current;
        endInsertRows();
        m_applying = false;
    } else if (row >= 0) {
        m_applying = true;
        beginRemoveRows({}, row, row);
        m_keys.erase(m_keys.begin() + row);
        m_keyEnds.clear();
        m_rows.clear();
        for (WholeColumn& w : m_wholeColumns) {
            w.values.erase(w.values.begin() + row);
            if (size_t(row) < w.textOf.size())
                w.textOf.erase(w.textOf.begin() + row);
            w.sortIds.clear();
        }
        if (m_current == row)
            m_current = -1;
        else if (m_current > row)
            --m_current;
        endRemoveRows();
        m_applying = false;
        row = -1;
    }
    // This workstation's own write is now read; another's still shows in the data version.
    if (m_conn.isOpen())
        m_stamp.changes = m_conn.totalChanges();
    return row;
}

void LazyListModel::applyKeys(std::vector<QString> fresh)
{
    // Runs of rows that went and came, in place, so that views keep their current row; many
    // runs reset the list instead.
    constexpr int kMostRuns = 200;
    int runs = 0;
    const auto less = [this](const QString& a, const QString& b) { return keyLess(a, b); };
    {
        size_t i = 0, j = 0;
        bool inRun = false;
        while (i < m_keys.size() || j < fresh.size()) {
            const bool same = i < m_keys.size() && j < fresh.size() && m_keys[i] == fresh[j];
            if (same) {
                ++i, ++j;
                inRun = false;
                continue;
            }
            if (!inRun)
                ++runs;
            inRun = true;
            if (j == fresh.size() || (i < m_keys.size() && less(m_keys[i], fresh[j])))
                ++i;
            else
                ++j;
        }
    }
    m_rows.clear();
    m_wholeColumns.clear();
    m_keyEnds.clear();
    if (runs > kMostRuns) {
        beginResetModel();
        m_keys = std::move(fresh);
        m_current = -1;
        endResetModel();
        return;
    }
    m_applying = true;
    const std::vector<QString> old = std::move(m_keys);
    m_keys = old;
    size_t i = 0, j = 0;
    int p = 0;
    while (i < old.size() || j < fresh.size()) {
        if (i < old.size() && j < fresh.size() && old[i] == fresh[j]) {
            ++i, ++j, ++p;
            continue;
        }
        if (i < old.size() && (j == fresh.size() || less(old[i], fresh[j]))) {
            size_t k = i;
            while (k < old.size() && (j == fresh.size() || less(old[k], fresh[j])))
                ++k;
            const int n = int(k - i);
            beginRemoveRows({}, p, p + n - 1);
            m_keys.erase(m_keys.begin() + p, m_keys.begin() + p + n);
            if (m_current >= p + n)
                m_current -= n;
            else if (m_current >= p)
                m_current = -1;
            endRemoveRows();
            i = k;
        } else {
            size_t k = j;
            while (k < fresh.size() && (i == old.size() || less(fresh[k], old[i])))
                ++k;
            const int n = int(k - j);
            beginInsertRows({}, p, p + n - 1);
            m_keys.insert(m_keys.begin() + p, fresh.begin() + qsizetype(j), fresh.begin() + qsizetype(k));
            if (m_current >= p)
                m_current += n;
            endInsertRows();
            p += n;
            j = k;
        }
    }
    m_applying = false;
}

bool LazyListModel::refreshIfChanged(int firstRow, int lastRow)
{
    if (!outdated())
        return false;
    std::vector<QString> keys;
    if (!readKeys(keys))
        keys.clear();
    applyKeys(std::move(keys));
    // Every row may have changed: the rows in view are read again now, the others when asked.
    const int rows = rowCount();
    firstRow = std::max(0, firstRow);
    lastRow = std::min(lastRow, rows - 1);
    if (lastRow >= firstRow)
        fetchRange(firstRow, lastRow);
    if (rows > 0 && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(rows - 1, int(m_columns.size()) - 1));
    return true;
}

void LazyListModel::setCurrentRow(int row)
{
    const int cur = row >= 0 && row < rowCount() ? row : -1;
    if (cur != m_current) {
        const int old = m_current;
        m_current = cur;
        if (old >= 0 && old < rowCount())
            emit headerDataChanged(Qt::Vertical, old, old);
        if (cur >= 0)
            emit headerDataChanged(Qt::Vertical, cur, cur);
    }
    emit currentRowChanged(m_current);
}

void LazyListModel::setRecordHandlers(std::function<bool()> browsing, std::function<bool(int row)> moveTo)
{
    m_browsing = std::move(browsing);
    m_moveTo = std::move(moveTo);
}

bool LazyListModel::browsing() const
{
    return !m_browsing || m_browsing();
}

bool LazyListModel::moveToRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    if (m_moveTo)
        return m_moveTo(row);
    setCurrentRow(row);
    return true;
}

// ---------------------------------------------------------------- model

int LazyListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_keys.size());
}

int LazyListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant LazyListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    const int row = index.row(), col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row, col);
    case DatasetTableModel::ValueRole:
        return value(row, col);
    case DatasetTableModel::SortRole:
        return gridSortValue(m_columns[col], m_kinds[size_t(col)], value(row, col));
    case Qt::TextAlignmentRole: {
        const Qt::Alignment a = m_columns[col].alignment;
        if (a)
            return QVariant::fromValue(a);
        return QVariant::fromValue(m_kinds[size_t(col)] == GridColumn::Kind::Number ? Qt::AlignRight | Qt::AlignVCenter
                                                                                    : Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant LazyListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_columns.size() || role != Qt::DisplayRole)
            return {};
        return m_columns[section].caption;
    }
    if (section < 0 || section >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return section == m_current ? DatasetTableModel::rowIndicator() : QString();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags LazyListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace zev::ui
