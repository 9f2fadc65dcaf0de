#include "tree_columns.h"

#include "export_table.h"
#include "values.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <cmath>

namespace zev::stats {

namespace {

bool isDate(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

bool isBlank(const QVariant& v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

std::optional<double> numberOf(const QVariant& v)
{
    if (detail::isNumberValue(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QString)
        return values::parseNumber(v.toString());
    return std::nullopt;
}

std::optional<QDateTime> dateTimeOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QString)
        return values::parseDate(v.toString());
    return std::nullopt;
}

std::optional<Qt::Alignment> alignmentFor(const QString& letter)
{
    if (letter.isEmpty() || letter == u"L")
        return Qt::AlignLeft | Qt::AlignVCenter;
    if (letter == u"R")
        return Qt::AlignRight | Qt::AlignVCenter;
    return std::nullopt;
}

TreeColumnDelegate* delegateOf(QTreeWidget& tree)
{
    if (auto* d = tree.findChild<TreeColumnDelegate*>(QString(), Qt::FindDirectChildrenOnly))
        return d;
    return new TreeColumnDelegate(&tree);
}

QVariant headerValue(const QTreeWidget& tree, int column, int role)
{
    if (column < 0 || column >= tree.columnCount())
        return {};
    return tree.headerItem()->data(column, role);
}

}  // namespace

TreeValueType treeValueType(const QString& letter)
{
    if (letter.isEmpty() || letter == u"S")
        return TreeValueType::String;
    if (letter == u"D")
        return TreeValueType::DateTime;
    if (letter == u"F")
        return TreeValueType::Float;
    if (letter == u"I")
        return TreeValueType::Integer;
    return TreeValueType::Default;
}

int AddTreeColumn(const QString& name, const QString& caption, QTreeWidget& tree, int tag,
                  const QString& valueType, const QString& alignment)
{
    QTreeWidgetItem* header = tree.headerItem();
    // A QTreeWidget starts with one column captioned "1"; the first added column takes its place.
    int column = tree.columnCount();
    if (column == 1 && !header->data(0, TreeColumnNameRole).isValid()
        && (header->text(0).isEmpty() || header->text(0) == u"1"))
        column = 0;
    tree.setColumnCount(column + 1);

    header->setText(column, caption);
    header->setTextAlignment(column, Qt::AlignCenter);
    header->setData(column, TreeColumnNameRole, name);
    header->setData(column, TreeColumnTagRole, tag);
    header->setData(column, TreeColumnTypeRole, int(treeValueType(valueType)));
    if (const auto a = alignmentFor(alignment))
        header->setData(column, TreeColumnAlignRole, int(*a));
    else
        header->setData(column, TreeColumnAlignRole, QVariant());

    tree.setSortingEnabled(false);
    tree.header()->setSectionsMovable(false);
    tree.setItemDelegateForColumn(column, delegateOf(tree));
    return column;
}

void ResetTree(QTreeWidget& tree)
{
    tree.clear();
    for (int c = 0; c < tree.columnCount(); ++c)
        if (qobject_cast<TreeColumnDelegate*>(tree.itemDelegateForColumn(c)))
            tree.setItemDelegateForColumn(c, nullptr);
    tree.setColumnCount(0);
}

int treeColumn(const QAbstractItemModel& model, const QString& name)
{
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.headerData(c, Qt::Horizontal, TreeColumnNameRole).toString().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int treeColumn(const QTreeWidget& tree, const QString& name)
{
    return treeColumn(*tree.model(), name);
}

int treeColumnTag(const QTreeWidget& tree, int column)
{
    return headerValue(tree, column, TreeColumnTagRole).toInt();
}

QString treeColumnName(const QTreeWidget& tree, int column)
{
    return headerValue(tree, column, TreeColumnNameRole).toString();
}

TreeValueType treeColumnType(const QTreeWidget& tree, int column)
{
    const QVariant v = headerValue(tree, column, TreeColumnTypeRole);
    return v.isValid() ? TreeValueType(v.toInt()) : TreeValueType::Default;
}

// --- TreeColumnDelegate ---

QString TreeColumnDelegate::textFor(TreeValueType type, const QVariant& value)
{
    if (isBlank(value))
        return {};
    switch (type) {
    case TreeValueType::Integer:
    case TreeValueType::Float:
    case TreeValueType::DateTime: {
        const QVariant typed = typedValue(type, value);
        if (typed.typeId() == QMetaType::LongLong)
            return QString::number(typed.toLongLong());
        if (typed.typeId() == QMetaType::Double)
            return values::numberText(typed.toDouble());
        if (typed.typeId() == QMetaType::QDateTime)
            return values::dateText(typed.toDateTime());
        if (typed.isNull())
            return {};
        return value.toString();
    }
    case TreeValueType::String:
        if (detail::isNumberValue(value))
            return values::numberText(value.toDouble());
        if (isDate(value)) {
            const QDateTime dt = *dateTimeOf(value);
            return values::isEmptyDate(dt.date()) ? QString() : values::dateText(dt);
        }
        return value.toString();
    case TreeValueType::Default:
        break;
    }
    return value.toString();
}

QVariant TreeColumnDelegate::typedValue(TreeValueType type, const QVariant& value)
{
    if (isBlank(value))
        return {};
    switch (type) {
    case TreeValueType::Integer:
        if (const auto d = numberOf(value); d && std::isfinite(*d))
            return qlonglong(values::roundHalfEven(*d, 0));
        break;
    case TreeValueType::Float:
        if (const auto d = numberOf(value); d && std::isfinite(*d))
            return *d;
        break;
    case TreeValueType::DateTime:
        if (const auto dt = dateTimeOf(value); dt && dt->isValid())
            return values::isEmptyDate(dt->date()) ? QVariant() : QVariant(*dt);
        break;
    case TreeValueType::String:
    case TreeValueType::Default:
        break;
    }
    return value;
}

QString TreeColumnDelegate::shownText(const QModelIndex& index, const QLocale& locale) const
{
    const QVariant value = index.data(Qt::DisplayRole);
    const TreeValueType type = typeOf(index);
    if (type == TreeValueType::Default)
        return value.isValid() ? displayText(value, locale) : QString();
    return textFor(type, value);
}

TreeValueType TreeColumnDelegate::typeOf(const QModelIndex& index)
{
    if (!index.isValid())
        return TreeValueType::Default;
    const QVariant v = index.model()->headerData(index.column(), Qt::Horizontal, TreeColumnTypeRole);
    return v.isValid() ? TreeValueType(v.toInt()) : TreeValueType::Default;
}

std::optional<Qt::Alignment> TreeColumnDelegate::alignmentOf(const QModelIndex& index)
{
    if (!index.isValid())
        return std::nullopt;
    const QVariant v = index.model()->headerData(index.column(), Qt::Horizontal, TreeColumnAlignRole);
    if (!v.isValid())
        return std::nullopt;
    return Qt::Alignment(v.toInt());
}

QWidget* TreeColumnDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return nullptr;  // the columns are read-only
}

void TreeColumnDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->features & QStyleOptionViewItem::HasDisplay)
        option->text = shownText(index, option->locale);
    if (const auto a = alignmentOf(index))
        option->displayAlignment = *a;
}

}  // namespace zev::stats
