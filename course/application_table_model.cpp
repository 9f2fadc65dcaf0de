#include "application_table_model.h"

#include "date_edit.h"
#include "values.h"

#include <QLocale>

namespace zev::course {

ApplicationTableModel::ApplicationTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ApplicationTableModel::setRows(ApplicationRows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ApplicationTableModel::setRow(int i, const ApplicationTableRow& row)
{
    if (i < 0 || i >= rowCount())
        return;
    m_rows[std::size_t(i)] = row;
    emit dataChanged(index(i, 0), index(i, ColumnCount - 1));
}

void ApplicationTableModel::setDate(int i, const QDate& date)
{
    if (i < 0 || i >= rowCount())
        return;
    m_rows[std::size_t(i)].date = date;
    emit dataChanged(index(i, DateColumn), index(i, DateColumn));
}

void ApplicationTableModel::appendRow(const ApplicationTableRow& row)
{
    const int at = rowCount();
    beginInsertRows({}, at, at);
    m_rows.push_back(row);
    endInsertRows();
}

void ApplicationTableModel::removeRowAt(int i)
{
    if (i < 0 || i >= rowCount())
        return;
    beginRemoveRows({}, i, i);
    m_rows.erase(m_rows.begin() + i);
    endRemoveRows();
}

QList<ScheduleRow> ApplicationTableModel::scheduleRows() const
{
    QList<ScheduleRow> out;
    for (const ApplicationTableRow& r : m_rows)
        out << ScheduleRow{r.label, r.date, r.status};
    return out;
}

void ApplicationTableModel::setEditable(bool on)
{
    if (m_editable == on)
        return;
    m_editable = on;
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int ApplicationTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ApplicationTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString ApplicationTableModel::dateText(const QDate& date)
{
    return HasApplicationDate(date) ? QLocale().toString(date, values::shortDateFormat()) : QString();
}

QVariant ApplicationTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ApplicationTableRow& r = m_rows.at(std::size_t(index.row()));
    if (role == Qt::EditRole) {
        switch (index.column()) {
        case LabelColumn: return r.label;
        case DateColumn: return HasApplicationDate(r.date) ? QVariant(r.date) : QVariant();
        default: break;
        }
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case LabelColumn: return r.label;
    case DateColumn: return dateText(r.date);
    case StatusColumn: return ApplicationStatusCaption(r.status);
    case ApprovalDateColumn: return dateText(r.approvalDate);
    case IdColumn: return r.id > 0 ? QString::number(r.id) : QString();
    case CourseIdColumn: return r.courseId.isNull() ? QString() : r.courseId.toString();
    default: return {};
    }
}

QVariant ApplicationTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case DateColumn: return QStringLiteral("TARİH");
    case StatusColumn: return QStringLiteral("ONAY");
    case ApprovalDateColumn: return QStringLiteral("ONAY TARİHİ");
    case IdColumn: return QStringLiteral("ID");
    default: return QString();
    }
}

Qt::ItemFlags ApplicationTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editable && (index.column() == LabelColumn || index.column() == DateColumn))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ApplicationTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    ApplicationTableRow& r = m_rows[std::size_t(index.row())];
    if (index.column() == LabelColumn) {
        r.label = value.toString();
        emit dataChanged(index, index);
        return true;
    }
    const QDate date = value.toDate();
    const QDate stored = HasApplicationDate(date) ? date : QDate();
    if (stored == (HasApplicationDate(r.date) ? r.date : QDate()))
        return true;
    r.date = stored;
    emit dataChanged(index, index);
    emit dateEdited(index.row());
    return true;
}

ApplicationDateDelegate::ApplicationDateDelegate(std::function<QDate()> today, QObject* parent)
    : QStyledItemDelegate(parent), m_today(std::move(today))
{
}

QWidget* ApplicationDateDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new ui::DateEdit(parent);
    editor->setObjectName(QStringLiteral("cxTree_Uygulama_2"));
    editor->setToday(m_today);
    // A date picked in the calendar is taken at once.
    connect(editor, &ui::DateEdit::datePicked, this, [this, editor] {
        emit const_cast<ApplicationDateDelegate*>(this)->commitData(editor);
    });
    return editor;
}

void ApplicationDateDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<ui::DateEdit*>(editor)->setDate(index.data(Qt::EditRole).toDate());
}

void ApplicationDateDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* e = static_cast<ui::DateEdit*>(editor);
    QDate date;
    if (!e->isEmpty())
        date = e->isValidInput() ? e->date() : m_today();
    model->setData(index, date, Qt::EditRole);
}

}  // namespace zev::course
