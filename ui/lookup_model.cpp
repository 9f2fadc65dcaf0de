#include "lookup_model.h"

#include "dataset.h"
#include "field.h"
#include "field_values.h"
#include "turkish.h"

namespace zev::ui {

// ---------------------------------------------------------------- LookupListModel

LookupListModel::LookupListModel(Dataset& source, const QString& keyField, const QString& textField, QObject* parent)
    : QAbstractListModel(parent), m_source(source), m_keyField(keyField), m_textField(textField)
{
    connect(&source, &Dataset::dataChanged, this, &LookupListModel::reload);
    connect(&source, &Dataset::stateChanged, this, [this] {
        if (!m_source.isOpen() && !m_entries.empty())
            reload();
    });
    reload();
}

void LookupListModel::setDetailField(const QString& field)
{
    m_detailField = field;
    reload();
}

void LookupListModel::reload()
{
    beginResetModel();
    m_entries.clear();
    m_rowByKey.clear();
    if (m_source.isOpen()) {
        const int k = m_source.fieldIndex(m_keyField);
        const int t = m_source.fieldIndex(m_textField);
        const int d = m_detailField.isEmpty() ? -1 : m_source.fieldIndex(m_detailField);
        if (!m_detailField.isEmpty() && d < 0)
            qWarning("%s: lookup field '%s' not found", qPrintable(m_source.objectName()), qPrintable(m_detailField));
        if (k < 0 || t < 0)
            qWarning("%s: lookup fields '%s'/'%s' not found", qPrintable(m_source.objectName()),
                     qPrintable(m_keyField), qPrintable(m_textField));
        const int n = m_source.recordCount();
        if (k >= 0 && t >= 0) {
            m_entries.reserve(size_t(n));
            for (int r = 0; r < n; ++r) {
                Entry e;
                e.key = m_source.valueAt(r, k);
                e.text = Field(QString(), m_source.valueAt(r, t), schema::ColType::Memo).asString();
                e.folded = turkish::fold(e.text);
                e.search = e.folded;
                if (d >= 0) {
                    e.detail = Field(QString(), m_source.valueAt(r, d), schema::ColType::Memo).asString();
                    e.search += u'\n' + turkish::fold(e.detail);
                }
                m_rowByKey.insert(valueKey(e.key), int(m_entries.size()));  // the last duplicate wins
                m_entries.push_back(std::move(e));
            }
        }
    }
    endResetModel();
}

int LookupListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant LookupListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry& e = m_entries[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return e.text;
    case KeyRole:
        return e.key;
    case FoldedTextRole:
        return e.folded;
    case DetailRole:
        return e.detail;
    case SearchTextRole:
        return e.search;
    default:
        return {};
    }
}

QHash<int, QByteArray> LookupListModel::roleNames() const
{
    QHash<int, QByteArray> r = QAbstractListModel::roleNames();
    r.insert(KeyRole, "key");
    r.insert(FoldedTextRole, "foldedText");
    r.insert(DetailRole, "detail");
    r.insert(SearchTextRole, "searchText");
    return r;
}

QVariant LookupListModel::keyAt(int row) const
{
    return row >= 0 && row < rowCount() ? m_entries[size_t(row)].key : QVariant();
}

QString LookupListModel::textAt(int row) const
{
    return row >= 0 && row < rowCount() ? m_entries[size_t(row)].text : QString();
}

int LookupListModel::rowOfKey(const QVariant& key) const
{
    if (key.isNull())
        return -1;
    return m_rowByKey.value(valueKey(key), -1);
}

QString LookupListModel::textForKey(const QVariant& key) const
{
    return textAt(rowOfKey(key));
}

// ---------------------------------------------------------------- NoneEntryProxy

NoneEntryProxy::NoneEntryProxy(QObject* parent) : QAbstractProxyModel(parent) {}

void NoneEntryProxy::setNoneText(const QString& text)
{
    m_noneText = text;
    const QModelIndex i = index(0, 0);
    emit dataChanged(i, i);
}

void NoneEntryProxy::setSourceModel(QAbstractItemModel* source)
{
    beginResetModel();
    for (const auto& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        m_connections << connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); })
                      << connect(source, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); })
                      << connect(source, &QAbstractItemModel::dataChanged, this,
                                 [this](const QModelIndex& tl, const QModelIndex& br, const QList<int>& roles) {
                                     emit dataChanged(mapFromSource(tl), mapFromSource(br), roles);
                                 })
                      << connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                                 [this](const QModelIndex& p, int first, int last) {
                                     if (!p.isValid()) beginInsertRows({}, first + 1, last + 1);
                                 })
                      << connect(source, &QAbstractItemModel::rowsInserted, this,
                                 [this](const QModelIndex& p) { if (!p.isValid()) endInsertRows(); })
                      << connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                                 [this](const QModelIndex& p, int first, int last) {
                                     if (!p.isValid()) beginRemoveRows({}, first + 1, last + 1);
                                 })
                      << connect(source, &QAbstractItemModel::rowsRemoved, this,
                                 [this](const QModelIndex& p) { if (!p.isValid()) endRemoveRows(); })
                      << connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this,
                                 [this](const QModelIndex&, int first, int last, const QModelIndex&, int dest) {
                                     beginMoveRows({}, first + 1, last + 1, {}, dest + 1);
                                 })
                      << connect(source, &QAbstractItemModel::rowsMoved, this, [this] { endMoveRows(); })
                      << connect(source, &QAbstractItemModel::columnsAboutToBeInserted, this, [this] { beginResetModel(); })
                      << connect(source, &QAbstractItemModel::columnsInserted, this, [this] { endResetModel(); })
                      << connect(source, &QAbstractItemModel::columnsAboutToBeRemoved, this, [this] { beginResetModel(); })
                      << connect(source, &QAbstractItemModel::columnsRemoved, this, [this] { endResetModel(); })
                      << connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, &NoneEntryProxy::onLayoutAboutToBeChanged)
                      << connect(source, &QAbstractItemModel::layoutChanged, this, &NoneEntryProxy::onLayoutChanged)
                      << connect(source, &QAbstractItemModel::headerDataChanged, this, &NoneEntryProxy::headerDataChanged);
    }
    endResetModel();
}

void NoneEntryProxy::onLayoutAboutToBeChanged()
{
    emit layoutAboutToBeChanged();
    m_layoutProxy = persistentIndexList();
    m_layoutSource.clear();
    for (const QModelIndex& i : std::as_const(m_layoutProxy))
        m_layoutSource << QPersistentModelIndex(mapToSource(i));
}

void NoneEntryProxy::onLayoutChanged()
{
    QModelIndexList to;
    for (qsizetype k = 0; k < m_layoutProxy.size(); ++k)
        to << (m_layoutProxy[k].row() == 0 ? m_layoutProxy[k] : mapFromSource(m_layoutSource[k]));
    changePersistentIndexList(m_layoutProxy, to);
    m_layoutProxy.clear();
    m_layoutSource.clear();
    emit layoutChanged();
}

QModelIndex NoneEntryProxy::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex NoneEntryProxy::parent(const QModelIndex&) const
{
    return {};
}

QModelIndex NoneEntryProxy::sibling(int row, int column, const QModelIndex& idx) const
{
    return idx.isValid() ? index(row, column) : QModelIndex();
}

int NoneEntryProxy::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return 1 + (sourceModel() ? sourceModel()->rowCount() : 0);
}

int NoneEntryProxy::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return sourceModel() ? qMax(1, sourceModel()->columnCount()) : 1;
}

bool NoneEntryProxy::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid();
}

QModelIndex NoneEntryProxy::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.row() == 0 || !sourceModel())
        return {};
    return sourceModel()->index(proxyIndex.row() - 1, proxyIndex.column());
}

QModelIndex NoneEntryProxy::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    return createIndex(sourceIndex.row() + 1, sourceIndex.column());
}

QVariant NoneEntryProxy::data(const QModelIndex& idx, int role) const
{
    if (!idx.isValid() || !checkIndex(idx, CheckIndexOption::IndexIsValid))
        return {};
    if (idx.row() > 0)
        return QAbstractProxyModel::data(idx, role);
    if (idx.column() != 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_noneText;
    case LookupListModel::FoldedTextRole:
    case LookupListModel::SearchTextRole:
        return turkish::fold(m_noneText);
    default:
        return {};  // the key is null
    }
}

Qt::ItemFlags NoneEntryProxy::flags(const QModelIndex& idx) const
{
    if (!idx.isValid())
        return Qt::NoItemFlags;
    if (idx.row() == 0)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return QAbstractProxyModel::flags(idx);
}

QVariant NoneEntryProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && sourceModel())
        return sourceModel()->headerData(section, orientation, role);
    return QAbstractItemModel::headerData(section, orientation, role);
}

// ---------------------------------------------------------------- ContainsFilterProxy

ContainsFilterProxy::ContainsFilterProxy(QObject* parent) : QSortFilterProxyModel(parent) {}

void ContainsFilterProxy::setNeedle(const QString& text)
{
    const QString folded = turkish::fold(text);
    if (folded == m_needle)
        return;
    m_needle = folded;
    invalidateFilter();
}

bool ContainsFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_needle.isEmpty())
        return true;
    const QModelIndex i = sourceModel()->index(sourceRow, qMax(0, filterKeyColumn()), sourceParent);
    QVariant folded = i.data(LookupListModel::SearchTextRole);
    if (!folded.isValid())
        folded = i.data(LookupListModel::FoldedTextRole);
    const QString text = folded.isValid() ? folded.toString() : turkish::fold(i.data().toString());
    return text.contains(m_needle);
}

}  // namespace zev::ui
