#pragma once
// Tree lists built column by column at run time (the dose history): AddTreeColumn appends a
// read-only column with a name, a centred caption, a tag, a value type and an alignment;
// ResetTree empties the tree and removes its columns. A column's settings live in the header
// item's data, so they can be read back through the model's headerData() by the export and by
// the delegate that shows the values.

#include <QList>
#include <QString>
#include <QStyledItemDelegate>
#include <optional>

class QAbstractItemModel;
class QTreeWidget;

namespace zev::stats {

// Header data roles of a tree column (section = column, orientation horizontal).
enum TreeColumnRole {
    TreeColumnTagRole = Qt::UserRole,         // int
    TreeColumnNameRole = Qt::UserRole + 1,    // QString, e.g. "Tree_Doz_3"
    TreeColumnTypeRole = Qt::UserRole + 2,    // int(TreeValueType)
    TreeColumnAlignRole = Qt::UserRole + 3,   // int(Qt::Alignment); absent: the default alignment
};

// How the values of a column are read and shown.
enum class TreeValueType {
    Default,   // unknown letter: the value as the standard delegate shows it
    String,    // "S" and "": text; numbers and dates in the regional format
    Integer,   // "I": whole numbers (halves to even)
    Float,     // "F": numbers with the regional decimal separator ("144,5")
    DateTime,  // "D": regional short date, with the time when not midnight
};

TreeValueType treeValueType(const QString& letter);

// Appends a column named `name` with the caption `caption` and returns its index. Alignment "L"
// or "" left, "R" right, any other letter leaves the default (the item's own alignment).
// Value type "D", "F", "I", "S" or "" (text); any other letter keeps the default. Switches the
// tree's sorting off; the column cannot be edited or moved.
int AddTreeColumn(const QString& name, const QString& caption, QTreeWidget& tree, int tag,
                  const QString& valueType, const QString& alignment);

// Removes every node, then every column (with its name, tag, type and alignment).
void ResetTree(QTreeWidget& tree);

// The column named `name` (case-insensitive); -1 when none.
int treeColumn(const QAbstractItemModel& model, const QString& name);
int treeColumn(const QTreeWidget& tree, const QString& name);
int treeColumnTag(const QTreeWidget& tree, int column);
QString treeColumnName(const QTreeWidget& tree, int column);
TreeValueType treeColumnType(const QTreeWidget& tree, int column);

// Shows the values of the columns added by AddTreeColumn by their value type and alignment, and
// gives the export the typed value behind a shown text. It reads the settings from the header
// data of the view's model, so one delegate serves every column of a tree. No editors.
class TreeColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TreeColumnDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    // The text shown for `value` in a column of the given type (Default: the value's own text).
    static QString textFor(TreeValueType type, const QVariant& value);
    // The value as a number or date-time where the type makes it one; otherwise unchanged.
    static QVariant typedValue(TreeValueType type, const QVariant& value);
    // The text shown in the cell.
    QString shownText(const QModelIndex& index, const QLocale& locale) const;

    static TreeValueType typeOf(const QModelIndex& index);
    static std::optional<Qt::Alignment> alignmentOf(const QModelIndex& index);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace zev::stats
