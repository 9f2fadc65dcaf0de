// TF_KurHazirlama: the drug table as the window holds it (its model, view, unit lists and column
// layout), and emptying the course tables.

#include "course_window.h"

#include "drug_table_model.h"
#include "lookup_model.h"

#include <algorithm>

#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTreeWidget>

namespace zev::course {

namespace {

// The drug group: 18 pixels for each row and 122 for its labels, commands and header, or more
// where the style draws taller rows, so that every row shows without scrolling the table; never
// lower than the group as the page opens.
constexpr int kDrugRowHeight = 18;
constexpr int kDrugGroupFrame = 122;
constexpr int kDrugGroupMinimum = 300;

}  // namespace

QWidget* TF_KurHazirlama::createDrugTable(QWidget* parent)
{
    auto* view = new DrugTableView(parent);
    view->setObjectName(QStringLiteral("Tree_Ilac"));
    Tree_Ilac = view;

    m_drugNameModel = new ui::LookupListModel(qKurDetayList, QStringLiteral("ID"), QStringLiteral("ILAC"), this);
    m_unitModel = new ui::LookupListModel(qbirim_1, QStringLiteral("BIRIM_1"), QStringLiteral("BIRIM_1"), this);
    m_unit2Model = new ui::LookupListModel(qBirim_2, QStringLiteral("BIRIM_2"), QStringLiteral("BIRIM_2"), this);

    m_drugModel = new DrugTableModel(this);
    m_drugModel->setObjectName(QStringLiteral("Tree_Ilac_Model"));
    m_drugModel->setDrugNames([this](const QVariant& id) { return m_drugNameModel->textForKey(id); });
    m_drugModel->setCellHandler(
        [this](int row, DrugTableModel::Column column, const QString& text) { return onDrugCellTyped(row, column, text); });
    view->setModel(m_drugModel);
    view->setItemDelegateForColumn(DrugTableModel::Unit, new UnitChoiceDelegate(m_unitModel, view));
    view->setItemDelegateForColumn(DrugTableModel::Unit2, new UnitChoiceDelegate(m_unit2Model, view));
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable(false);
    for (int c = DrugTableModel::Day1; c < DrugTableModel::ColumnCount; ++c)
        view->setColumnHidden(c, true);
    view->setColumnHidden(DrugTableModel::Dose1, true);
    return view;
}

DrugRows TF_KurHazirlama::drugRows() const
{
    return m_drugModel->rows();
}

void TF_KurHazirlama::setDrugRows(DrugRows rows)
{
    m_drugModel->setRows(std::move(rows));
}

void TF_KurHazirlama::ClearCourseTables()
{
    m_drugModel->setRows({});
    Tree_Order->clear();
    Tree_Order->setColumnCount(1);
    setApplicationRows({});
    memDikkat->clear();
    memKaynak->clear();
}

void TF_KurHazirlama::layoutDrugTable()
{
    auto* view = Tree_Ilac;
    // The day cells and the columns behind them show only when a row has a value there; the
    // copies of the doses and the position never.
    for (int c = DrugTableModel::Day1; c < DrugTableModel::ColumnCount; ++c)
        view->setColumnHidden(c, !m_drugModel->columnHasValue(c));
    for (int c : {int(DrugTableModel::Dose1), int(DrugTableModel::DoseSpare), int(DrugTableModel::Sequence)})
        view->setColumnHidden(c, true);
    for (int c = 0; c < DrugTableModel::ColumnCount; ++c)
        if (!view->isColumnHidden(c))
            view->resizeColumnToContents(c);

    const int rows = m_drugModel->rowCount();
    int height = std::max(rows * kDrugRowHeight + kDrugGroupFrame, kDrugGroupMinimum);
    if (rows > 0) {
        const int rowHeight = std::max(view->sizeHintForRow(0), kDrugRowHeight);
        const int tableHeight = view->header()->sizeHint().height() + rows * rowHeight + 2 * view->frameWidth()
                                + view->horizontalScrollBar()->sizeHint().height();
        const int above = grpilaclar->sizeHint().height() - view->sizeHint().height();
        height = std::max(height, above + tableHeight);
    }
    // The detail page's scroll range follows: its groups are stacked in the scrolling area.
    grpilaclar->setFixedHeight(height);
}

}  // namespace zev::course
