#include "dataset_table_model.h"

#include "dataset.h"
#include "field.h"
#include "lookup_model.h"
#include "schema.h"
#include "turkish.h"
#include "values.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace zev::ui {

// ---------------------------------------------------------------- GridColumn

GridColumn GridColumn::byType(const QString& caption, const QString& field)
{
    GridColumn c;
    c.caption = caption;
    c.field = field;
    return c;
}

GridColumn GridColumn::text(const QString& caption, const QString& field)
{
    GridColumn c = byType(caption, field);
    c.kind = Kind::Text;
    return c;
}

GridColumn GridColumn::number(const QString& caption, const QString& field, int decimals)
{
    GridColumn c = text(caption, field);
    c.kind = Kind::Number;
    c.decimals = decimals;
    return c;
}

GridColumn GridColumn::date(const QString& caption, const QString& field)
{
    GridColumn c = text(caption, field);
    c.kind = Kind::Date;
    return c;
}

GridColumn GridColumn::lookupText(const QString& caption, const QString& field, const LookupListModel* lookup)
{
    GridColumn c = text(caption, field);
    c.kind = Kind::Lookup;
    c.lookup = lookup;
    return c;
}

GridColumn GridColumn::mapped(const QString& caption, const QString& field, const ValueTexts& map)
{
    GridColumn c = text(caption, field);
    c.kind = Kind::Map;
    c.map = map;
    return c;
}

// ---------------------------------------------------------------- DatasetTableModel

namespace {

Field fieldOf(const QVariant& v)
{
    return Field(QString(), v, schema::ColType::Memo);
}

const ValueTexts& defaultYesNo()
{
    static const ValueTexts texts = yesNoTexts();
    return texts;
}

}  // namespace

DatasetTableModel::DatasetTableModel(Dataset& dataset, const QList<GridColumn>& columns, QObject* parent)
    : QAbstractTableModel(parent), m_dataset(dataset)
{
    connect(&dataset, &Dataset::dataChanged, this, &DatasetTableModel::sync);
    connect(&dataset, &Dataset::stateChanged, this, &DatasetTableModel::sync);
    connect(&dataset, &Dataset::scrolled, this, &DatasetTableModel::syncCurrent);
    setColumns(columns);
}

QString DatasetTableModel::rowIndicator()
{
    return QStringLiteral("\u25B6");
}

void DatasetTableModel::setColumns(const QList<GridColumn>& columns)
{
    beginResetModel();
    for (const GridColumn& c : std::as_const(m_columns))
        if (c.lookup)
            disconnect(c.lookup, nullptr, this, nullptr);
    m_autoColumns = columns.isEmpty();
    m_columns = columns;
    if (m_autoColumns && m_dataset.isOpen())
        for (int i = 0; i < m_dataset.fieldCount(); ++i)
            m_columns << GridColumn::byType(m_dataset.fieldName(i), m_dataset.fieldName(i));
    for (int col = 0; col < m_columns.size(); ++col) {
        if (const LookupListModel* l = m_columns[col].lookup) {
            connect(l, &QAbstractItemModel::modelReset, this, [this, l] {
                for (int c = 0; c < m_columns.size(); ++c)
                    if (m_columns[c].lookup == l && m_rows > 0)
                        emit dataChanged(index(0, c), index(m_rows - 1, c), {Qt::DisplayRole, SortRole});
            });
        }
    }
    m_rows = m_dataset.isOpen() ? m_dataset.recordCount() : 0;
    resolveFields();
    endResetModel();
    syncCurrent();
}

void DatasetTableModel::resolveFields()
{
    m_fields.assign(size_t(m_columns.size()), -1);
    if (!m_dataset.isOpen())
        return;
    for (int c = 0; c < m_columns.size(); ++c) {
        m_fields[size_t(c)] = m_dataset.fieldIndex(m_columns[c].field);
        if (m_fields[size_t(c)] < 0)
            qWarning("%s: grid column '%s' has no field '%s'", qPrintable(m_dataset.objectName()),
                     qPrintable(m_columns[c].caption), qPrintable(m_columns[c].field));
    }
}

void DatasetTableModel::sync()
{
    const int rows = m_dataset.isOpen() ? m_dataset.recordCount() : 0;
    std::vector<int> fields(size_t(m_columns.size()), -1);
    QList<GridColumn> autoColumns;
    bool columnsChanged = false;
    if (m_autoColumns) {
        if (m_dataset.isOpen())
            for (int i = 0; i < m_dataset.fieldCount(); ++i)
                autoColumns << GridColumn::byType(m_dataset.fieldName(i), m_dataset.fieldName(i));
        columnsChanged = autoColumns.size() != m_columns.size();
        for (int c = 0; !columnsChanged && c < autoColumns.size(); ++c)
            columnsChanged = autoColumns[c].field != m_columns[c].field;
        fields.assign(size_t(autoColumns.size()), -1);
        for (int c = 0; c < autoColumns.size(); ++c)
            fields[size_t(c)] = c;
    } else if (m_dataset.isOpen()) {
        for (int c = 0; c < m_columns.size(); ++c)
            fields[size_t(c)] = m_dataset.fieldIndex(m_columns[c].field);
    }
    if (rows != m_rows || fields != m_fields || columnsChanged) {
        beginResetModel();
        if (m_autoColumns)
            m_columns = autoColumns;
        m_rows = rows;
        resolveFields();
        endResetModel();
    } else if (m_rows > 0 && !m_columns.isEmpty()) {
        emit dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1));
    }
    syncCurrent();
}

void DatasetTableModel::syncCurrent()
{
    const int pos = m_dataset.isOpen() ? m_dataset.recNo() : -1;
    const int cur = pos >= 0 && pos < m_rows ? pos : -1;
    if (cur != m_current) {
        const int old = m_current;
        m_current = cur;
        if (old >= 0 && old < m_rows)
            emit headerDataChanged(Qt::Vertical, old, old);
        if (cur >= 0)
            emit headerDataChanged(Qt::Vertical, cur, cur);
    }
    emit currentRowChanged(m_current);
}

int DatasetTableModel::columnOf(const QString& field) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (schema::sameName(m_columns[c].field, field))
            return c;
    return -1;
}

bool DatasetTableModel::browsing() const
{
    return m_dataset.state() == Dataset::State::Browse;
}

bool DatasetTableModel::moveToRow(int row)
{
    return m_dataset.moveTo(row);
}

int DatasetTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DatasetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetTableModel::rawValue(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= int(m_fields.size()) || m_fields[size_t(column)] < 0)
        return {};
    return m_dataset.valueAt(row, m_fields[size_t(column)]);
}

GridColumn::Kind DatasetTableModel::kindOf(int column) const
{
    const int f = m_fields[size_t(column)];
    return gridColumnKind(m_columns[column], f < 0 ? std::nullopt : std::optional(m_dataset.fieldType(f)));
}

QString DatasetTableModel::displayText(int row, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    return gridCellText(m_columns[column], kindOf(column), rawValue(row, column));
}

QVariant DatasetTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row(), col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row, col);
    case Qt::ToolTipRole: {
        if (!m_cellHints)
            return {};
        const QString text = displayText(row, col);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case ValueRole:
        return rawValue(row, col);
    case SortRole:
        return gridSortValue(m_columns[col], kindOf(col), rawValue(row, col));

    case Qt::TextAlignmentRole: {
        const Qt::Alignment a = m_columns[col].alignment;
        if (a)
            return QVariant::fromValue(a);
        return QVariant::fromValue(kindOf(col) == GridColumn::Kind::Number ? Qt::AlignRight | Qt::AlignVCenter
                                                                          : Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_columns.size())
            return {};
        if (role == Qt::DisplayRole)
            return m_columns[section].caption;
        return {};
    }
    if (section < 0 || section >= m_rows)
        return {};
    if (role == Qt::DisplayRole)
        return section == m_current ? rowIndicator() : QString();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// ---------------------------------------------------------------- cells

GridColumn::Kind gridColumnKind(const GridColumn& column, std::optional<schema::ColType> fieldType)
{
    if (column.kind != GridColumn::Kind::Auto)
        return column.kind;
    if (!fieldType)
        return GridColumn::Kind::Text;
    const schema::ColType t = *fieldType;
    if (t == schema::ColType::YesNo)
        return GridColumn::Kind::Map;
    if (t == schema::ColType::DateTime)
        return GridColumn::Kind::Date;
    if (schema::isNumeric(t))
        return GridColumn::Kind::Number;
    return GridColumn::Kind::Text;
}

QString gridCellText(const GridColumn& def, GridColumn::Kind kind, const QVariant& v)
{
    const Field f = fieldOf(v);
    switch (kind) {
    case GridColumn::Kind::Number: {
        if (v.isNull())
            return {};
        const double d = f.asDouble();
        if (def.decimals >= 0) {
            QLocale loc;
            loc.setNumberOptions(QLocale::OmitGroupSeparator);
            return loc.toString(d, 'f', def.decimals);
        }
        return values::numberText(d);
    }
    case GridColumn::Kind::Date:
        return f.isEmptyDate() ? QString() : f.asDate().toString(values::shortDateFormat());
    case GridColumn::Kind::DateTime:
        return f.isEmptyDate() ? QString() : values::dateText(f.asDateTime());
    case GridColumn::Kind::Lookup:
        return def.lookup ? def.lookup->textForKey(v) : QString();
    case GridColumn::Kind::Map: {
        const ValueTexts& map = def.kind == GridColumn::Kind::Auto ? defaultYesNo() : def.map;
        if (const ValueText* e = findValue(map, v))
            return e->text;
        return f.asString();
    }
    case GridColumn::Kind::Text:
    case GridColumn::Kind::Auto:
        break;
    }
    return f.asString();
}

QVariant gridSortValue(const GridColumn& def, GridColumn::Kind kind, const QVariant& v)
{
    switch (kind) {
    case GridColumn::Kind::Number:
        return v.isNull() ? QVariant() : QVariant(fieldOf(v).asDouble());
    case GridColumn::Kind::Date:
    case GridColumn::Kind::DateTime: {
        const Field f = fieldOf(v);
        return f.isEmptyDate() ? QVariant() : QVariant(f.asDateTime());
    }
    default:
        return gridCellText(def, kind, v);
    }
}

// ---------------------------------------------------------------- sorting

int compareSortValues(const QVariant& a, const QVariant& b)
{
    const bool na = a.isNull() || !a.isValid() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool nb = b.isNull() || !b.isValid() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return turkish::compare(a.toString(), b.toString());
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (y < x ? 1 : 0);
}

TurkishSortProxy::TurkishSortProxy(QObject* parent) : QSortFilterProxyModel(parent)
{
    setSortRole(DatasetTableModel::SortRole);
    setDynamicSortFilter(true);
}

void TurkishSortProxy::setSourceModel(QAbstractItemModel* source)
{
    for (const QMetaObject::Connection& c : m_sourceLinks)
        disconnect(c);
    m_sourceLinks.clear();
    forgetRanks();
    // Connected before the proxy's own handlers, so that its re-sorting after a change of the
    // source never compares ranks of the rows as they were.
    if (source) {
        const auto forget = [this] { forgetRanks(); };
        m_sourceLinks = {
            connect(source, &QAbstractItemModel::modelAboutToBeReset, this, forget),
            connect(source, &QAbstractItemModel::modelReset, this, forget),
            connect(source, &QAbstractItemModel::dataChanged, this, forget),
            connect(source, &QAbstractItemModel::rowsInserted, this, forget),
            connect(source, &QAbstractItemModel::rowsRemoved, this, forget),
            connect(source, &QAbstractItemModel::rowsMoved, this, forget),
            connect(source, &QAbstractItemModel::columnsInserted, this, forget),
            connect(source, &QAbstractItemModel::columnsRemoved, this, forget),
            connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, forget),
            connect(source, &QAbstractItemModel::layoutChanged, this, forget),
        };
    }
    QSortFilterProxyModel::setSourceModel(source);
}

void TurkishSortProxy::sort(int column, Qt::SortOrder order)
{
    forgetRanks();
    QSortFilterProxyModel::sort(column, order);
}

void TurkishSortProxy::rankColumn(int column) const
{
    forgetRanks();
    const QAbstractItemModel* source = sourceModel();
    if (!source || column < 0 || column >= source->columnCount())
        return;
    const int rows = source->rowCount();
    // Each row's sort value once, or each distinct value once where the source can tell.
    std::vector<int> ids;
    std::vector<QVariant> values;
    const auto* lazy = dynamic_cast<const ColumnReader*>(source);
    if (lazy)
        lazy->readColumn(column);
    if (!lazy || sortRole() != DatasetTableModel::SortRole || !lazy->distinctSortValues(column, ids, values)
        || ids.size() != size_t(rows)) {
        ids.resize(size_t(rows));
        values.clear();
        values.reserve(size_t(rows));
        for (int r = 0; r < rows; ++r) {
            ids[size_t(r)] = r;
            values.push_back(source->index(r, column).data(sortRole()));
        }
    }
    enum Kind : quint8 { Empty, Text, Date, Number };
    const size_t count = values.size();
    std::vector<Kind> kinds(count, Empty);
    std::vector<QString> texts(count);
    std::vector<double> numbers(count, 0.0);
    bool anyText = false, anyOther = false, anyDate = false, anyNumber = false;
    for (size_t e = 0; e < count; ++e) {
        const QVariant& v = values[e];
        if (v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
            continue;
        if (v.typeId() == QMetaType::QString) {
            kinds[e] = Text;
            texts[e] = v.toString();
            anyText = true;
            continue;
        }
        anyOther = true;
        // A mixed column compares texts where one side is a text (compareSortValues).
        texts[e] = v.toString();
        if (v.typeId() == QMetaType::QDateTime) {
            kinds[e] = Date;
            numbers[e] = double(v.toDateTime().toMSecsSinceEpoch());
            anyDate = true;
        } else {
            kinds[e] = Number;
            numbers[e] = v.toDouble();
            anyNumber = true;
        }
    }
    std::vector<int> rankOfValue(count, 0);  // empty values 0
    if (anyText) {
        // Each distinct text ranked once, in Turkish order (0 only for the same text).
        QHash<QString, int> distinct;
        std::vector<QString> keys;
        std::vector<int> keyOf(count, -1);
        for (size_t e = 0; e < count; ++e)
            if (kinds[e] != Empty) {
                auto it = distinct.constFind(texts[e]);
                if (it == distinct.constEnd()) {
                    it = distinct.insert(texts[e], int(keys.size()));
                    keys.push_back(texts[e]);
                }
                keyOf[e] = it.value();
            }
        std::vector<int> order(keys.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return turkish::compare(keys[size_t(a)], keys[size_t(b)]) < 0; });
        std::vector<int> rankOf(keys.size());
        for (size_t i = 0; i < order.size(); ++i)
            rankOf[size_t(order[i])] = int(i) + 1;
        for (size_t e = 0; e < count; ++e)
            if (kinds[e] != Empty)
                rankOfValue[e] = rankOf[size_t(keyOf[e])];
    } else if (anyOther) {
        // Dates with dates by their time; anything else by its number.
        if (anyDate && anyNumber)
            for (size_t e = 0; e < count; ++e)
                if (kinds[e] == Date)
                    numbers[e] = values[e].toDouble();
        std::vector<double> keys;
        for (size_t e = 0; e < count; ++e)
            if (kinds[e] != Empty)
                keys.push_back(numbers[e]);
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        for (size_t e = 0; e < count; ++e)
            if (kinds[e] != Empty)
                rankOfValue[e] = int(std::lower_bound(keys.begin(), keys.end(), numbers[e]) - keys.begin()) + 1;
    }
    std::vector<int> ranks(size_t(rows), 0);
    for (size_t r = 0; r < ranks.size(); ++r) {
        const size_t e = size_t(ids[r]);
        ranks[r] = e < count ? rankOfValue[e] : 0;
    }
    m_ranks = std::move(ranks);
    m_rankedColumn = column;
}

bool TurkishSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int column = left.column();
    // The ranks are forgotten at every change of the source: while they stand they decide.
    if (column == m_rankedColumn && right.column() == column) {
        const size_t l = size_t(left.row()), r = size_t(right.row());
        if (l < m_ranks.size() && r < m_ranks.size())
            return m_ranks[l] < m_ranks[r];
    }
    if (right.column() != column || !sourceModel())
        return compareSortValues(left.data(sortRole()), right.data(sortRole())) < 0;
    if (column != m_rankedColumn || m_ranks.size() != size_t(sourceModel()->rowCount()))
        rankColumn(column);
    const size_t l = size_t(left.row()), r = size_t(right.row());
    if (column != m_rankedColumn || l >= m_ranks.size() || r >= m_ranks.size())
        return compareSortValues(left.data(sortRole()), right.data(sortRole())) < 0;
    return m_ranks[l] < m_ranks[r];
}

}  // namespace zev::ui
