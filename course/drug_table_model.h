#pragma once
// The drug table of the course window: a model over the course's drug rows (doses as numbers,
// shown through their pictures), the view with its keys (Enter and Tab go to the next cell) and
// the unit lists of the "Birim" and "Birim1" cells.

#include "course_rows.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <functional>

class QAbstractItemModel;

namespace zev::course {

class DrugTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Columns in their order, named as the window names them (Tree_Ilac_1, Tree_Ilac_Doz, …).
    enum Column {
        Drug,            // "İlaç": t_kur_detay.ID, shown by its name
        Dose,            // "Doz"
        Dose1,           // hidden copy of the computed dose
        Unit,            // "Birim"
        Computed,        // "Hesaplanan"
        Unit2,           // "Birim1"
        Administration,  // "Veriliş Şekli"
        Emesis,          // "Emesiz"
        Day1,            // "Veriliş Zamanı" 1 … 8
        Day8 = Day1 + kDayCellCount - 1,
        DoseSpare,       // hidden: the protocol's reference dose as built
        Sequence,        // hidden: SIRA_NO
        ColumnCount
    };
    // The number held by a dose cell (Dose, Computed, Dose1, DoseSpare), null when empty.
    static constexpr int ValueRole = Qt::UserRole + 1;

    explicit DrugTableModel(QObject* parent = nullptr);

    const DrugRows& rows() const { return m_rows; }
    void setRows(DrugRows rows);
    const DrugTableRow& row(int r) const { return m_rows[size_t(r)]; }
    // Replaces one row and shows it.
    void setRow(int r, const DrugTableRow& row);

    // The drug names shown in the "İlaç" column.
    void setDrugNames(std::function<QString(const QVariant& id)> names);
    QString drugName(int r) const;

    // "Ondalık Yok": computed doses as whole numbers with grouping.
    void setNoDecimals(bool on);
    bool noDecimals() const { return m_noDecimals; }

    // Cells can be typed only while the course is being edited or inserted.
    void setEditable(bool on);
    bool isEditable() const { return m_editable; }

    // What a typed "Doz", "Hesaplanan" or "Birim" cell does; the other cells store the text.
    // The handler returns whether the cell took the value.
    using CellHandler = std::function<bool(int row, Column column, const QString& text)>;
    void setCellHandler(CellHandler handler) { m_handler = std::move(handler); }

    // Whether any row has a value in the column.
    bool columnHasValue(int column) const;

    static bool isDayColumn(int column) { return column >= Day1 && column <= Day8; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QString cellText(const DrugTableRow& row, int column) const;

    DrugRows m_rows;
    std::function<QString(const QVariant&)> m_names;
    CellHandler m_handler;
    bool m_noDecimals = false;
    bool m_editable = false;
};

// Text cells: Enter commits like Tab and goes on to the next cell.
class DrugCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
};

// The choice of a unit in a "Birim" or "Birim1" cell, from a list of unit texts.
class UnitChoiceDelegate : public DrugCellDelegate {
    Q_OBJECT
public:
    // `units`: a list model whose display texts are the units offered.
    UnitChoiceDelegate(QAbstractItemModel* units, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QAbstractItemModel* m_units;
};

// The view: Enter and Tab go to the next cell; no key removes a row.
class DrugTableView : public QTreeView {
    Q_OBJECT
public:
    explicit DrugTableView(QWidget* parent = nullptr);

    // Moves the current cell to the next visible one (the next row's first after the last).
    void moveToNextCell();
    // Closes a cell editor left open, dropping what it holds (the course is no longer edited).
    void dropOpenEditor();

protected:
    // The next and previous cell go along the row, then to the next or previous row.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zev::course
