#include "export_table.h"

#include "tree_columns.h"
#include "values.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>

#include <cmath>

namespace zev::stats::detail {

bool isNumberValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

namespace {


// Digits shown after the decimal separator.
int decimalsShown(const QString& text, const QString& decimalPoint)
{
    const qsizetype at = text.indexOf(decimalPoint);
    if (at < 0)
        return 0;
    int n = 0;
    for (qsizetype i = at + decimalPoint.size(); i < text.size() && text[i].isDigit(); ++i)
        ++n;
    return n;
}

bool rowHidden(const QAbstractItemView& view, int row, const QModelIndex& parent)
{
    if (auto* tree = qobject_cast<const QTreeView*>(&view))
        return tree->isRowHidden(row, parent);
    if (auto* table = qobject_cast<const QTableView*>(&view))
        return table->isRowHidden(row);
    if (auto* list = qobject_cast<const QListView*>(&view))
        return list->isRowHidden(row);
    return false;
}

Qt::Alignment horizontal(const QVariant& v)
{
    if (!v.isValid())
        return {};
    const Qt::Alignment a = Qt::Alignment(v.toInt()) & Qt::AlignHorizontal_Mask;
    if (a & (Qt::AlignRight | Qt::AlignTrailing))
        return Qt::AlignRight;
    if (a & Qt::AlignHCenter)
        return Qt::AlignHCenter;
    return {};
}

class Reader {
public:
    Reader(QAbstractItemView& view, RowDepth depth, int valueRole)
        : m_view(view), m_model(*view.model()), m_depth(depth), m_role(valueRole), m_locale(view.locale())
    {
        if (m_role < 0) {
            auto* proxy = qobject_cast<const QSortFilterProxyModel*>(&m_model);
            m_role = proxy ? proxy->sortRole() : int(Qt::DisplayRole);
        }
    }

    ExportTable read()
    {
        const QModelIndex root = m_view.rootIndex();
        const int count = m_model.columnCount(root);
        if (QHeaderView* header = columnHeader(m_view)) {
            for (int visual = 0; visual < header->count(); ++visual) {
                const int logical = header->logicalIndex(visual);
                if (logical >= 0 && logical < count && !header->isSectionHidden(logical))
                    m_columns << logical;
            }
        } else if (auto* list = qobject_cast<const QListView*>(&m_view)) {
            m_columns << list->modelColumn();
        } else {
            for (int c = 0; c < count; ++c)
                m_columns << c;
        }
        for (int c : m_columns)
            m_table.captions << m_model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        readRows(root, 0);
        return std::move(m_table);
    }

private:
    void readRows(const QModelIndex& parent, int level)
    {
        while (m_model.canFetchMore(parent))
            m_model.fetchMore(parent);
        const int rows = m_model.rowCount(parent);
        for (int r = 0; r < rows; ++r) {
            if (rowHidden(m_view, r, parent))
                continue;
            ExportRow row;
            row.level = level;
            for (int c : m_columns)
                row.cells << cell(m_model.index(r, c, parent));
            m_table.rows << std::move(row);
            if (m_depth == RowDepth::AllLevels) {
                const QModelIndex first = m_model.index(r, 0, parent);
                if (m_model.hasChildren(first))
                    readRows(first, level + 1);
            }
        }
    }

    ExportCell cell(const QModelIndex& index) const
    {
        const QVariant display = index.data(Qt::DisplayRole);
        QAbstractItemDelegate* delegate = m_view.itemDelegateForIndex(index);
        QString text;
        QVariant value = m_role == Qt::DisplayRole ? display : index.data(m_role);
        Qt::Alignment alignment = horizontal(index.data(Qt::TextAlignmentRole));
        if (auto* columns = qobject_cast<const TreeColumnDelegate*>(delegate)) {
            text = columns->shownText(index, m_locale);
            if (m_role == Qt::DisplayRole)
                value = TreeColumnDelegate::typedValue(TreeColumnDelegate::typeOf(index), display);
            if (const auto a = TreeColumnDelegate::alignmentOf(index))
                alignment = horizontal(int(*a));
        } else if (auto* styled = qobject_cast<const QStyledItemDelegate*>(delegate)) {
            text = display.isValid() ? styled->displayText(display, m_locale) : QString();
        } else {
            text = display.toString();
        }
        text.replace(QChar::LineSeparator, u'\n');
        ExportCell c = makeCell(text, value, m_locale);
        c.alignment = alignment;
        return c;
    }

    QAbstractItemView& m_view;
    QAbstractItemModel& m_model;
    RowDepth m_depth;
    int m_role;
    QLocale m_locale;
    QList<int> m_columns;
    ExportTable m_table;
};

}  // namespace

QHeaderView* columnHeader(QAbstractItemView& view)
{
    if (auto* tree = qobject_cast<QTreeView*>(&view))
        return tree->header();
    if (auto* table = qobject_cast<QTableView*>(&view))
        return table->horizontalHeader();
    return nullptr;
}

ExportTable readView(QAbstractItemView& view, RowDepth depth, int valueRole)
{
    if (!view.model())
        return {};
    return Reader(view, depth, valueRole).read();
}

ExportCell makeCell(const QString& text, const QVariant& value, const QLocale& locale)
{
    ExportCell c;
    c.text = text;
    const QString shown = text.trimmed();
    if (shown.isEmpty() || value.isNull())
        return c;

    if (isNumberValue(value)) {
        const double v = value.toDouble();
        bool ok = false;
        const double parsed = locale.toDouble(shown, &ok);
        if (!ok || !std::isfinite(v))
            return c;
        c.scientific = shown.contains(u'e', Qt::CaseInsensitive);
        c.decimals = c.scientific ? 0 : decimalsShown(shown, locale.decimalPoint());
        // The text may be rounded to the decimals shown, but must be this value.
        const double tolerance = c.scientific ? 1e-5 * std::fabs(v)
                                              : 0.5 * std::pow(10.0, -c.decimals) + 1e-9 * std::fabs(v);
        if (std::fabs(parsed - v) > tolerance)
            return c;
        c.grouped = !locale.groupSeparator().isEmpty() && shown.contains(locale.groupSeparator());
        c.number = v;
        c.type = ExportCell::Type::Number;
        return c;
    }

    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0))
                                                                  : value.toDateTime();
        // Spreadsheets count days from 1900; earlier dates stay texts.
        if (!dt.isValid() || dt.date().year() < 1900)
            return c;
        const auto parsed = values::parseDate(shown);
        if (!parsed || parsed->date() != dt.date())
            return c;
        const qsizetype colons = shown.count(u':');
        if (colons > 0) {
            c.type = ExportCell::Type::DateTime;
            c.dateTime = dt;
            c.seconds = colons >= 2;
        } else {
            c.type = ExportCell::Type::Date;
            c.dateTime = QDateTime(dt.date(), QTime(0, 0));
        }
    }
    return c;
}

}  // namespace zev::stats::detail
