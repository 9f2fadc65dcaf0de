#include "drug_table_model.h"

#include "values.h"

#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

namespace zev::course {

namespace {

// The two styles of the day cells, odd and even columns.
const QColor kOddDayColour(255, 248, 214);
const QColor kEvenDayColour(222, 236, 250);
const QColor kMissingColour(190, 0, 0);

QString numberCell(const std::optional<double>& v)
{
    return v ? values::numberText(*v) : QString();
}

}  // namespace

DrugTableModel::DrugTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void DrugTableModel::setRows(DrugRows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void DrugTableModel::setRow(int r, const DrugTableRow& row)
{
    if (r < 0 || r >= rowCount())
        return;
    m_rows[size_t(r)] = row;
    emit dataChanged(index(r, 0), index(r, ColumnCount - 1));
}

void DrugTableModel::setDrugNames(std::function<QString(const QVariant&)> names)
{
    m_names = std::move(names);
    if (!m_rows.empty())
        emit dataChanged(index(0, Drug), index(rowCount() - 1, Drug));
}

QString DrugTableModel::drugName(int r) const
{
    const QVariant& id = m_rows[size_t(r)].drugId;
    return m_names && !id.isNull() ? m_names(id) : QString();
}

void DrugTableModel::setNoDecimals(bool on)
{
    if (m_noDecimals == on)
        return;
    m_noDecimals = on;
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void DrugTableModel::setEditable(bool on)
{
    if (m_editable == on)
        return;
    m_editable = on;
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

bool DrugTableModel::columnHasValue(int column) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (!cellText(m_rows[size_t(r)], column).isEmpty())
            return true;
    return false;
}

int DrugTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DrugTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString DrugTableModel::cellText(const DrugTableRow& row, int column) const
{
    switch (column) {
    case Drug:
        return m_names && !row.drugId.isNull() ? m_names(row.drugId) : QString();
    case Dose:
        return numberCell(row.dose);
    case Dose1:
    case Computed:
        if (row.computed.value)
            return doseText(row.computed.value, m_noDecimals);
        return missingInputText(row.computed.missing);
    case Unit:
        return row.unit;
    case Unit2:
        return row.unit2;
    case Administration:
        return row.administration;
    case Emesis:
        return row.emesis;
    case DoseSpare:
        return numberCell(row.protocolDose);
    case Sequence:
        return QString::number(row.sequence);
    default:
        if (isDayColumn(column))
            return row.days[size_t(column - Day1)];
        return {};
    }
}

QVariant DrugTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const DrugTableRow& row = m_rows[size_t(index.row())];
    const int c = index.column();
    const bool missing = (c == Computed || c == Dose1) && !row.computed.value
                         && row.computed.missing != MissingInput::None;
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, c);
    case Qt::EditRole:
        if (missing)
            return QString();
        return cellText(row, c);
    case ValueRole:
        switch (c) {
        case Drug: return row.drugId;
        case Dose: return row.dose ? QVariant(*row.dose) : QVariant();
        case Dose1:
        case Computed: return row.computed.value ? QVariant(*row.computed.value) : QVariant();
        case DoseSpare: return row.protocolDose ? QVariant(*row.protocolDose) : QVariant();
        default: return {};
        }
    case Qt::ToolTipRole:
        if (missing)
            return QStringLiteral("Doz hesaplanamadı: ") + missingInputText(row.computed.missing);
        return {};
    case Qt::ForegroundRole:
        if (missing)
            return kMissingColour;
        return {};
    case Qt::FontRole:
        if (missing) {
            QFont f;
            f.setItalic(true);
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::BackgroundRole:
        if (isDayColumn(c))
            return (c - Day1) % 2 == 0 ? kOddDayColour : kEvenDayColour;
        return {};
    case Qt::TextAlignmentRole:
        if (c == Dose || c == Computed || c == Dose1 || c == DoseSpare)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant DrugTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Drug: return QStringLiteral("İlaç");
    case Dose: return QStringLiteral("Doz");
    case Unit: return QStringLiteral("Birim");
    case Computed: return QStringLiteral("Hesaplanan");
    case Unit2: return QStringLiteral("Birim1");
    case Administration: return QStringLiteral("Veriliş Şekli");
    case Emesis: return QStringLiteral("Emesiz");
    default:
        if (isDayColumn(section))
            return QStringLiteral("Veriliş Zamanı");
        return QString();
    }
}

Qt::ItemFlags DrugTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || !m_editable)
        return f;
    switch (index.column()) {
    case Dose:
    case Unit:
    case Computed:
    case Unit2:
    case Administration:
        return f | Qt::ItemIsEditable;
    default:
        return isDayColumn(index.column()) ? f | Qt::ItemIsEditable : f;
    }
}

bool DrugTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_editable || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int r = index.row();
    const int c = index.column();
    const QString text = value.toString();
    if (c == Dose || c == Computed || c == Unit)
        return m_handler && m_handler(r, Column(c), text);
    DrugTableRow& row = m_rows[size_t(r)];
    if (c == Unit2)
        row.unit2 = text;
    else if (c == Administration)
        row.administration = text;
    else if (isDayColumn(c))
        row.days[size_t(c - Day1)] = text;
    else
        return false;
    emit dataChanged(index, index);
    return true;
}

// ---- unit choice -------------------------------------------------------------------------------

UnitChoiceDelegate::UnitChoiceDelegate(QAbstractItemModel* units, QObject* parent)
    : DrugCellDelegate(parent), m_units(units)
{
}

QWidget* UnitChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("unitChoice"));
    for (int r = 0; r < m_units->rowCount(); ++r) {
        const QString unit = m_units->index(r, 0).data().toString();
        if (!unit.isEmpty())
            combo->addItem(unit);
    }
    // A choice is taken at once, as a list choice is.
    connect(combo, &QComboBox::activated, this, [this, combo] {
        auto* self = const_cast<UnitChoiceDelegate*>(this);
        emit self->commitData(combo);
    });
    return combo;
}

void UnitChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const int i = combo->findText(index.data(Qt::EditRole).toString());
    combo->setCurrentIndex(i);
}

void UnitChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const QString chosen = combo->currentText();
    if (chosen.isEmpty() || chosen == index.data(Qt::EditRole).toString())
        return;
    model->setData(index, chosen, Qt::EditRole);
}

// ---- keys --------------------------------------------------------------------------------------

bool DrugCellDelegate::eventFilter(QObject* editor, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* w = static_cast<QWidget*>(editor);
            emit commitData(w);
            emit closeEditor(w, QAbstractItemDelegate::EditNextItem);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

DrugTableView::DrugTableView(QWidget* parent) : QTreeView(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAllColumnsShowFocus(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setItemDelegate(new DrugCellDelegate(this));
}

void DrugTableView::moveToNextCell()
{
    const QModelIndex next = moveCursor(QAbstractItemView::MoveNext, Qt::NoModifier);
    if (next.isValid())
        setCurrentIndex(next);
}

void DrugTableView::dropOpenEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

QModelIndex DrugTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    if ((action != MoveNext && action != MovePrevious) || !current.isValid() || !model())
        return QTreeView::moveCursor(action, modifiers);
    const int step = action == MoveNext ? 1 : -1;
    const int rows = model()->rowCount();
    const int columns = header()->count();
    int row = current.row();
    int visual = header()->visualIndex(current.column());
    for (int guard = 0; guard < rows * columns; ++guard) {
        visual += step;
        if (visual >= columns) {
            visual = 0;
            ++row;
        } else if (visual < 0) {
            visual = columns - 1;
            --row;
        }
        if (row < 0 || row >= rows)
            return {};
        const int logical = header()->logicalIndex(visual);
        if (!isColumnHidden(logical))
            return model()->index(row, logical);
    }
    return {};
}

void DrugTableView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (state() != QAbstractItemView::EditingState) {
            moveToNextCell();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // Rows go only through the remove command.
        event->accept();
        return;
    default:
        break;
    }
    QTreeView::keyPressEvent(event);
}

}  // namespace zev::course
