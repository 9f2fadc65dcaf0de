#include "pivot_model.h"

#include "turkish.h"
#include "values.h"

#include <QDate>
#include <QFont>
#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace zev::stats {

namespace {

quint64 key(int a, int b)
{
    return (quint64(quint32(a)) << 32) | quint32(b);
}

}  // namespace

// --- PivotModel ---

const QString PivotModel::kGrandTotal = QStringLiteral("Genel Toplam");
const QString PivotModel::kTotalSuffix = QStringLiteral(" Toplam");
const QString PivotModel::kRecordCount = QStringLiteral("Kayıt Sayısı");

struct PivotModel::FieldState {
    PivotArea area = PivotArea::None;
    int order = 0;  // place within the area: lower first
    PivotSummary summary = PivotSummary::Count;
    bool showTotals = true;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    QSet<int> excluded;
};

struct PivotModel::Result {
    struct Node {
        int parent = -1;
        int code = 0;
        int level = -1;  // -1 for the root
        std::vector<int> children;
    };
    struct Tree {
        std::vector<Node> nodes{Node{}};
        std::unordered_map<quint64, int> index;  // parent, code -> node

        int child(int parent, int code, int level)
        {
            const auto [it, added] = index.try_emplace(key(parent, code), int(nodes.size()));
            if (added) {
                Node n;
                n.parent = parent;
                n.code = code;
                n.level = level;
                nodes.push_back(n);
                nodes[size_t(parent)].children.push_back(it->second);
            }
            return it->second;
        }
        // The codes from the top level down to the node.
        std::vector<int> path(int node) const
        {
            std::vector<int> out;
            for (int n = node; n > 0; n = nodes[size_t(n)].parent)
                out.push_back(nodes[size_t(n)].code);
            std::reverse(out.begin(), out.end());
            return out;
        }
    };
    struct Accumulator {
        double sum = 0;
        qint64 count = 0;
    };
    struct ShownRow {
        int node;
        RowKind kind;
    };

    QList<int> rowFields, columnFields, dataFields;  // dataFields holds -1 for the record count
    Tree rows, columns;
    std::vector<ShownRow> shownRows;
    std::vector<int> shownColumns;  // column tree leaves, in order
    // row node, column leaf -> first of dataFields.size() accumulators
    std::unordered_map<quint64, size_t> cells;
    std::vector<Accumulator> accumulators;

    const Accumulator* cell(int rowNode, int columnLeaf, int slot) const
    {
        const auto it = cells.find(key(rowNode, columnLeaf));
        return it == cells.end() ? nullptr : &accumulators[it->second + size_t(slot)];
    }
    Accumulator* cellFor(int rowNode, int columnLeaf)
    {
        const auto [it, added] = cells.try_emplace(key(rowNode, columnLeaf), accumulators.size());
        if (added)
            accumulators.resize(accumulators.size() + size_t(dataFields.size()));
        return &accumulators[it->second];
    }
};

PivotModel::PivotModel(QObject* parent) : QAbstractTableModel(parent), m_result(std::make_unique<Result>()) {}

PivotModel::~PivotModel() = default;

void PivotModel::setPivotData(std::shared_ptr<const PivotData> data)
{
    m_data = std::move(data);
    m_fields.assign(size_t(m_data ? m_data->fieldCount() : 0), FieldState{});
    m_nextOrder = 0;
    changed();
}

void PivotModel::replacePivotData(std::shared_ptr<const PivotData> data)
{
    std::vector<FieldState> kept(size_t(data ? data->fieldCount() : 0));
    for (int f = 0; m_data && data && f < data->fieldCount(); ++f) {
        const int old = m_data->fieldIndex(data->fieldName(f));
        if (old < 0)
            continue;
        FieldState s = m_fields[size_t(old)];
        s.excluded.clear();
        for (int p : m_fields[size_t(old)].excluded) {
            const int now = data->positionOf(f, m_data->value(old, p));
            if (now >= 0)
                s.excluded.insert(now);
        }
        // A field that is no number any more can only be counted.
        if (s.summary == PivotSummary::Average && data->kind(f) != PivotData::Kind::Number)
            s.summary = PivotSummary::Count;
        kept[size_t(f)] = s;
    }
    m_data = std::move(data);
    m_fields = std::move(kept);
    changed();
}

void PivotModel::moveField(int field, PivotArea area, int position)
{
    if (field < 0 || size_t(field) >= m_fields.size())
        return;
    QList<int> target = fieldsIn(area);
    target.removeAll(field);
    if (position < 0 || position > target.size())
        position = int(target.size());
    target.insert(position, field);
    m_fields[size_t(field)].area = area;
    if (area == PivotArea::Data && !canAverage(field))
        m_fields[size_t(field)].summary = PivotSummary::Count;
    for (int f : target)
        m_fields[size_t(f)].order = m_nextOrder++;
    changed();
}

PivotArea PivotModel::area(int field) const
{
    return field >= 0 && size_t(field) < m_fields.size() ? m_fields[size_t(field)].area : PivotArea::None;
}

QList<int> PivotModel::fieldsIn(PivotArea area) const
{
    QList<int> out;
    for (size_t f = 0; f < m_fields.size(); ++f)
        if (m_fields[f].area == area)
            out << int(f);
    // The fields in no area keep the order of the records' fields.
    if (area != PivotArea::None)
        std::stable_sort(out.begin(), out.end(),
                         [this](int a, int b) { return m_fields[size_t(a)].order < m_fields[size_t(b)].order; });
    return out;
}

bool PivotModel::canAverage(int field) const
{
    return m_data && field >= 0 && field < m_data->fieldCount() && m_data->kind(field) == PivotData::Kind::Number;
}

void PivotModel::setSummary(int field, PivotSummary summary)
{
    if (field < 0 || size_t(field) >= m_fields.size())
        return;
    if (summary == PivotSummary::Average && !canAverage(field))
        return;
    m_fields[size_t(field)].summary = summary;
    changed();
}

PivotSummary PivotModel::summary(int field) const
{
    return m_fields[size_t(field)].summary;
}

void PivotModel::setShowTotals(int field, bool show)
{
    m_fields[size_t(field)].showTotals = show;
    changed();
}

bool PivotModel::showTotals(int field) const
{
    return m_fields[size_t(field)].showTotals;
}

void PivotModel::setSortOrder(int field, Qt::SortOrder order)
{
    m_fields[size_t(field)].sortOrder = order;
    changed();
}

Qt::SortOrder PivotModel::sortOrder(int field) const
{
    return m_fields[size_t(field)].sortOrder;
}

void PivotModel::setExcluded(int field, const QSet<int>& positions)
{
    m_fields[size_t(field)].excluded = positions;
    changed();
}

QSet<int> PivotModel::excluded(int field) const
{
    return m_fields[size_t(field)].excluded;
}

QString PivotModel::valueText(int field, int position) const
{
    const QVariant& v = m_data->value(field, position);
    if (v.isNull())
        return QStringLiteral("(Boş)");
    const QLocale locale;
    switch (m_data->kind(field)) {
    case PivotData::Kind::Number: {
        const double d = v.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return locale.toString(qint64(d));
        return locale.toString(d, 'f', 2);
    }
    case PivotData::Kind::Date:
        return v.toDate().toString(values::shortDateFormat());
    case PivotData::Kind::Text:
        break;
    }
    const auto captions = m_captions.constFind(turkish::fold(m_data->fieldName(field)));
    if (captions != m_captions.constEnd())
        return captions->value(v.toString(), v.toString());
    return v.toString();
}

void PivotModel::setValueCaptions(const QString& fieldName, const QHash<QString, QString>& captions)
{
    m_captions.insert(turkish::fold(fieldName), captions);
    changed();
}

QString PivotModel::dataCaption(int field) const
{
    if (field < 0)
        return kRecordCount;
    const QString how = summary(field) == PivotSummary::Average ? QStringLiteral("Ortalama") : QStringLiteral("Sayı");
    return QStringLiteral("%1 (%2)").arg(m_data->fieldName(field), how);
}

void PivotModel::endUpdate()
{
    if (m_updating > 0 && --m_updating == 0 && m_pending)
        changed();
}

void PivotModel::changed()
{
    if (m_updating > 0) {
        m_pending = true;
        return;
    }
    m_pending = false;
    beginResetModel();
    recompute();
    endResetModel();
    emit layoutFieldsChanged();
}

void PivotModel::recompute()
{
    auto r = std::make_unique<Result>();
    m_filteredRecords = 0;
    if (!m_data) {
        m_result = std::move(r);
        return;
    }
    const PivotData& d = *m_data;
    r->rowFields = fieldsIn(PivotArea::Row);
    r->columnFields = fieldsIn(PivotArea::Column);
    r->dataFields = fieldsIn(PivotArea::Data);
    if (r->dataFields.isEmpty())
        r->dataFields << -1;
    const int slotCount = int(r->dataFields.size());

    // Filters as masks over each filtered field's values.
    std::vector<std::pair<int, std::vector<bool>>> filters;
    for (size_t f = 0; f < m_fields.size(); ++f) {
        if (m_fields[f].excluded.isEmpty())
            continue;
        std::vector<bool> mask(size_t(d.valueCount(int(f))), false);
        for (int p : m_fields[f].excluded)
            if (p >= 0 && size_t(p) < mask.size())
                mask[size_t(p)] = true;
        filters.emplace_back(int(f), std::move(mask));
    }

    // Records of one course follow each other and share most values: the groups and the cell
    // of the previous record are tried before the look-ups.
    struct Step {
        int parent = -1, code = -1, node = 0;
    };
    std::vector<Step> rowPath(size_t(r->rowFields.size())), columnPath(size_t(r->columnFields.size()));
    auto descend = [&d](Result::Tree& tree, const QList<int>& fields, std::vector<Step>& path, int rec) {
        int node = 0;
        for (int level = 0; level < fields.size(); ++level) {
            Step& step = path[size_t(level)];
            const int code = d.position(rec, fields[level]);
            if (step.parent != node || step.code != code)
                step = {node, code, tree.child(node, code, level)};
            node = step.node;
        }
        return node;
    };
    struct {
        int row = -1, column = -1;
        size_t first = 0;
    } lastCell;

    for (int rec = 0; rec < d.recordCount(); ++rec) {
        bool pass = true;
        for (const auto& [f, mask] : filters)
            if (mask[size_t(d.position(rec, f))]) {
                pass = false;
                break;
            }
        if (!pass)
            continue;
        ++m_filteredRecords;
        const int rowNode = descend(r->rows, r->rowFields, rowPath, rec);
        const int columnNode = descend(r->columns, r->columnFields, columnPath, rec);
        if (rowNode != lastCell.row || columnNode != lastCell.column) {
            const Result::Accumulator* first = r->cellFor(rowNode, columnNode);
            lastCell = {rowNode, columnNode, size_t(first - r->accumulators.data())};
        }
        Result::Accumulator* acc = &r->accumulators[lastCell.first];
        for (int s = 0; s < slotCount; ++s) {
            const int f = r->dataFields[s];
            if (f < 0) {
                ++acc[s].count;
                continue;
            }
            const int p = d.position(rec, f);
            if (d.value(f, p).isNull())
                continue;
            ++acc[s].count;
            if (m_fields[size_t(f)].summary == PivotSummary::Average)
                acc[s].sum += d.number(f, p);
        }
    }

    // Totals: every cell of a row leaf adds to its groups that show a subtotal and to the grand
    // total (the root).
    const int rowLevels = int(r->rowFields.size());
    std::vector<std::pair<quint64, size_t>> leafCells(r->cells.begin(), r->cells.end());
    for (const auto& [k, first] : leafCells) {
        const int rowNode = int(k >> 32);
        const int columnNode = int(k & 0xffffffffu);
        if (rowNode == 0)
            continue;  // no row fields: the leaf is the grand total already
        std::vector<Result::Accumulator> values(r->accumulators.begin() + qsizetype(first),
                                                r->accumulators.begin() + qsizetype(first) + slotCount);
        for (int n = r->rows.nodes[size_t(rowNode)].parent; n >= 0; n = r->rows.nodes[size_t(n)].parent) {
            const int level = r->rows.nodes[size_t(n)].level;
            const bool wanted = n == 0 || m_fields[size_t(r->rowFields[level])].showTotals;
            if (!wanted)
                continue;
            Result::Accumulator* acc = r->cellFor(n, columnNode);
            for (int s = 0; s < slotCount; ++s) {
                acc[s].sum += values[size_t(s)].sum;
                acc[s].count += values[size_t(s)].count;
            }
        }
    }

    // The order of the groups.
    auto sortChildren = [this](Result::Tree& tree, const QList<int>& fields) {
        for (Result::Node& n : tree.nodes) {
            if (n.children.empty())
                continue;
            const bool descending = m_fields[size_t(fields[n.level + 1])].sortOrder == Qt::DescendingOrder;
            std::sort(n.children.begin(), n.children.end(), [&tree, descending](int a, int b) {
                const int ca = tree.nodes[size_t(a)].code;
                const int cb = tree.nodes[size_t(b)].code;
                return descending ? ca > cb : ca < cb;
            });
        }
    };
    sortChildren(r->rows, r->rowFields);
    sortChildren(r->columns, r->columnFields);

    // Rows shown: the leaves in order, each group's subtotal after it, the grand total last.
    std::vector<Result::ShownRow>& shown = r->shownRows;
    std::function<void(int)> walk = [&](int node) {
        const Result::Node& n = r->rows.nodes[size_t(node)];
        if (n.level == rowLevels - 1) {
            shown.push_back({node, Values});
            return;
        }
        for (int c : n.children)
            walk(c);
        if (node != 0 && m_fields[size_t(r->rowFields[n.level])].showTotals)
            shown.push_back({node, Subtotal});
    };
    if (rowLevels > 0)
        walk(0);
    shown.push_back({0, GrandTotal});

    std::function<void(int)> walkColumns = [&](int node) {
        const Result::Node& n = r->columns.nodes[size_t(node)];
        if (n.level == int(r->columnFields.size()) - 1) {
            r->shownColumns.push_back(node);
            return;
        }
        for (int c : n.children)
            walkColumns(c);
    };
    if (r->columnFields.isEmpty() || !r->columns.nodes.front().children.empty())
        walkColumns(0);

    m_result = std::move(r);
}

int PivotModel::rowHeaderColumns() const
{
    return std::max(1, int(m_result->rowFields.size()));
}

int PivotModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_data ? 0 : int(m_result->shownRows.size());
}

int PivotModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_data)
        return 0;
    return rowHeaderColumns() + int(m_result->shownColumns.size()) * int(m_result->dataFields.size());
}

QVariant PivotModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_data || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const Result& r = *m_result;
    const Result::ShownRow& shownRow = r.shownRows[size_t(index.row())];
    if (role == RowKindRole)
        return int(shownRow.kind);
    const int headers = rowHeaderColumns();

    if (index.column() < headers) {
        if (role == Qt::FontRole && shownRow.kind != Values) {
            QFont f;
            f.setBold(true);
            return f;
        }
        if (role != Qt::DisplayRole && role != ValueRole)
            return {};
        const int c = index.column();
        if (shownRow.kind == GrandTotal)
            return c == 0 ? QVariant(kGrandTotal) : QVariant();
        const std::vector<int> path = r.rows.path(shownRow.node);
        if (size_t(c) >= path.size())
            return {};
        const int field = r.rowFields[c];
        const bool subtotalHere = shownRow.kind == Subtotal && size_t(c) == path.size() - 1;
        if (role == ValueRole && !subtotalHere) {
            const QVariant& v = m_data->value(field, path[size_t(c)]);
            if (!v.isNull() && m_data->kind(field) != PivotData::Kind::Text)
                return v;
        }
        QString text = valueText(field, path[size_t(c)]);
        if (subtotalHere)
            text += kTotalSuffix;
        return text;
    }

    const int dataColumn = index.column() - headers;
    const int slotCount = int(r.dataFields.size());
    const int columnLeaf = r.shownColumns[size_t(dataColumn / slotCount)];
    const int slot = dataColumn % slotCount;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::FontRole && shownRow.kind != Values) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (role != Qt::DisplayRole && role != ValueRole)
        return {};
    const Result::Accumulator* acc = r.cell(shownRow.node, columnLeaf, slot);
    if (!acc || acc->count == 0)
        return {};
    const int field = r.dataFields[slot];
    const QLocale locale;
    if (field >= 0 && m_fields[size_t(field)].summary == PivotSummary::Average) {
        const double average = acc->sum / double(acc->count);
        if (role == ValueRole)
            return average;
        return locale.toString(average, 'f', 2);
    }
    if (role == ValueRole)
        return double(acc->count);
    return locale.toString(acc->count);
}

QVariant PivotModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !m_data || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Result& r = *m_result;
    const int headers = rowHeaderColumns();
    if (section < headers)
        return r.rowFields.isEmpty() ? QString() : m_data->fieldName(r.rowFields[section]);
    const int dataColumn = section - headers;
    const int slotCount = int(r.dataFields.size());
    const int columnLeaf = r.shownColumns[size_t(dataColumn / slotCount)];
    const QString caption = dataCaption(r.dataFields[dataColumn % slotCount]);
    const std::vector<int> path = r.columns.path(columnLeaf);
    if (path.empty())
        return caption;
    QStringList parts;
    for (size_t i = 0; i < path.size(); ++i)
        parts << valueText(r.columnFields[int(i)], path[i]);
    return parts.join(QStringLiteral(" / ")) + QStringLiteral(" - ") + caption;
}

}  // namespace zev::stats
