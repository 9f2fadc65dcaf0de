#include "dataset_grid.h"

#include "dataset.h"
#include "dataset_table_model.h"
#include "lazy_list_model.h"
#include "turkish.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>

namespace zev::ui {

namespace {

QString columnKey(const GridColumn& c)
{
    return c.field + QLatin1Char('|') + c.caption;
}

}  // namespace

DatasetGrid::DatasetGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this, &DatasetGrid::showColumnMenu);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void DatasetGrid::setDatasetModel(DatasetTableModel* model)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_model = model;
    m_list = nullptr;
    setSource(model, model);
    if (model)
        connect(model, &DatasetTableModel::currentRowChanged, this, &DatasetGrid::followDataset);
    if (model)
        followDataset(model->currentRow());
}

void DatasetGrid::setListModel(LazyListModel* model)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    if (m_list)
        m_list->setRowOrder({});
    m_model = nullptr;
    m_list = model;
    setSource(model, model);
    if (model) {
        connect(model, &LazyListModel::currentRowChanged, this, &DatasetGrid::followDataset);
        // A row not read yet comes with those around it in the order shown: a sorted grid (or
        // an export of it) reads its rows in as few fetches as one in key order.
        model->setRowOrder([this](int row, int count) {
            std::vector<int> rows;
            const int shown = viewRow(row);
            if (shown < 0)
                return rows;
            const int first = std::max(0, shown - count / 5);
            for (int v = first; v < first + count && v < m_sort->rowCount(); ++v)
                rows.push_back(datasetRow(v));
            return rows;
        });
    }
    if (model)
        followDataset(model->currentRow());
}

void DatasetGrid::setSource(QAbstractItemModel* source, RecordRows* rows)
{
    m_source = source;
    m_rows = rows;
    if (!m_sort)
        m_sort = new TurkishSortProxy(this);
    m_sort->setSourceModel(source);
    setModel(m_sort);
    m_hiddenFields.clear();
    if (!source)
        return;
    connect(source, &QAbstractItemModel::modelReset, this, &DatasetGrid::reapplyHiddenColumns);
    connect(source, &QAbstractItemModel::modelReset, this, &DatasetGrid::fitColumnsToCaptions);
    // The query's order until the user clicks a header.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    fitColumnsToCaptions();
}

void DatasetGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        fitColumnsToCaptions();
    }
}

void DatasetGrid::fitColumnsToCaptions()
{
    QHeaderView* h = horizontalHeader();
    if (!model())
        return;
    // A caption is drawn bold while its column holds the selection (a chosen row).
    QFont bold = h->font();
    bold.setBold(true);
    for (int c = 0; c < h->count(); ++c) {
        QStyleOptionHeader opt;
        opt.initFrom(h);
        opt.fontMetrics = QFontMetrics(bold);
        opt.section = c;
        opt.text = model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        opt.textAlignment = h->defaultAlignment();
        // Room for the sort mark too: any column can be sorted by a click.
        opt.sortIndicator = QStyleOptionHeader::SortDown;
        const int needed = h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h).width()
                           + opt.fontMetrics.averageCharWidth();
        if (h->sectionSize(c) < needed)
            h->resizeSection(c, needed);
    }
}

int DatasetGrid::datasetRow(int viewRow) const
{
    if (!m_sort || !m_source || m_source->columnCount() == 0)
        return -1;
    return m_sort->mapToSource(m_sort->index(viewRow, 0)).row();
}

int DatasetGrid::viewRow(int datasetRow) const
{
    if (!m_sort || !m_source || m_source->columnCount() == 0 || datasetRow < 0)
        return -1;
    return m_sort->mapFromSource(m_source->index(datasetRow, 0)).row();
}

int DatasetGrid::searchColumn() const
{
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && !isColumnHidden(cur.column()))
        return cur.column();
    for (int v = 0; v < horizontalHeader()->count(); ++v) {
        const int c = horizontalHeader()->logicalIndex(v);
        if (!isColumnHidden(c))
            return c;
    }
    return 0;
}

void DatasetGrid::followDataset(int datasetRow)
{
    if (!m_rows || !selectionModel())
        return;
    m_following = true;
    const int row = viewRow(datasetRow);
    if (row < 0) {
        selectionModel()->clear();
    } else {
        const QModelIndex idx = m_sort->index(row, searchColumn());
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(idx);
    }
    m_following = false;
}

void DatasetGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_following || !m_rows || !current.isValid())
        return;
    const int row = datasetRow(current.row());
    if (row == m_rows->currentRow())
        return;
    if (!m_rows->browsing()) {
        // A record being edited is not left from the grid; the grid goes back to it.
        QMetaObject::invokeMethod(this, [this] { followDataset(m_rows ? m_rows->currentRow() : -1); },
                                  Qt::QueuedConnection);
        return;
    }
    m_rows->moveToRow(row);
}

bool DatasetGrid::moveToViewRow(int row)
{
    if (!m_rows || !m_rows->browsing() || row < 0 || row >= m_sort->rowCount())
        return false;
    return m_rows->moveToRow(datasetRow(row));
}

bool DatasetGrid::firstRow()
{
    return moveToViewRow(0);
}

bool DatasetGrid::lastRow()
{
    return m_sort && moveToViewRow(m_sort->rowCount() - 1);
}

bool DatasetGrid::nextRow()
{
    return m_rows && moveToViewRow(viewRow(m_rows->currentRow()) + 1);
}

bool DatasetGrid::priorRow()
{
    return m_rows && m_rows->currentRow() >= 0 && moveToViewRow(viewRow(m_rows->currentRow()) - 1);
}

// ---------------------------------------------------------------- column chooser

void DatasetGrid::setColumnVisible(int column, bool visible)
{
    if (!m_rows || column < 0 || column >= m_source->columnCount())
        return;
    if (!visible && !isColumnHidden(column)) {
        int shown = 0;
        for (int c = 0; c < m_source->columnCount(); ++c)
            shown += isColumnHidden(c) ? 0 : 1;
        if (shown <= 1)
            return;  // the last column stays
    }
    setColumnHidden(column, !visible);
    const QString key = columnKey(m_rows->columns()[column]);
    if (visible)
        m_hiddenFields.remove(key);
    else
        m_hiddenFields.insert(key);
}

void DatasetGrid::setColumnVisible(const QString& field, bool visible)
{
    if (m_rows)
        setColumnVisible(m_rows->columnOf(field), visible);
}

void DatasetGrid::reapplyHiddenColumns()
{
    if (!m_rows)
        return;
    for (int c = 0; c < m_source->columnCount(); ++c)
        setColumnHidden(c, m_hiddenFields.contains(columnKey(m_rows->columns()[c])));
}

QMenu* DatasetGrid::createColumnMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    if (!m_rows)
        return menu;
    for (int c = 0; c < m_source->columnCount(); ++c) {
        const GridColumn& def = m_rows->columns()[c];
        QAction* a = menu->addAction(def.caption);
        a->setObjectName(QStringLiteral("col_") + def.field);
        a->setCheckable(true);
        a->setChecked(!isColumnHidden(c));
        connect(a, &QAction::toggled, this, [this, a, c](bool on) {
            setColumnVisible(c, on);
            const QSignalBlocker block(a);
            a->setChecked(isColumnVisible(c));
        });
    }
    return menu;
}

void DatasetGrid::showColumnMenu(const QPoint& pos)
{
    if (!m_chooser || !m_rows)
        return;
    QMenu* menu = createColumnMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(horizontalHeader()->mapToGlobal(pos));
}

// ---------------------------------------------------------------- incremental search

int DatasetGrid::findRowStartingWith(int column, const QString& text) const
{
    if (!m_sort)
        return -1;
    const QString folded = turkish::fold(text);
    if (const auto* lazy = dynamic_cast<const ColumnReader*>(m_sort->sourceModel()))
        lazy->readColumn(column);
    for (int r = 0; r < m_sort->rowCount(); ++r)
        if (turkish::fold(m_sort->index(r, column).data().toString()).startsWith(folded))
            return r;
    return -1;
}

void DatasetGrid::keyboardSearch(const QString& text)
{
    if (!m_rows || text.isEmpty()) {
        m_search.clear();
        return;
    }
    if (!m_searchTimer.isValid() || m_searchTimer.elapsed() > QApplication::keyboardInputInterval())
        m_search.clear();
    m_searchTimer.start();
    const QString candidate = m_search + text;
    const int column = searchColumn();
    const int row = findRowStartingWith(column, candidate);
    if (row < 0)
        return;  // no row begins so: the letter is not taken
    m_search = candidate;
    setCurrentIndex(m_sort->index(row, column));
}

void DatasetGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace && !m_search.isEmpty()) {
        m_search.chop(1);
        m_searchTimer.start();
        if (!m_search.isEmpty()) {
            const int column = searchColumn();
            const int row = findRowStartingWith(column, m_search);
            if (row >= 0)
                setCurrentIndex(m_sort->index(row, column));
        }
        event->accept();
        return;
    }
    const QString t = event->text();
    const bool typing = !t.isEmpty() && t.front().isPrint() && !(event->modifiers() & Qt::ControlModifier);
    if (!typing)
        m_search.clear();
    QTableView::keyPressEvent(event);
}

}  // namespace zev::ui
