#pragma once
// The read-only grid of a data window over a DatasetTableModel or a LazyListModel: rows selected
// whole, the current record followed both ways (choosing a row moves the dataset, or asks the
// list's window to; a move of the current record moves the grid), sorting by a click on a header (Turkish order, the query is not re-run), incremental search
// in the focused column (typing moves to the first row, in the order shown, whose text begins with
// what was typed, Turkish letters folded), and a column chooser in the header's context menu.

#include <QElapsedTimer>
#include <QSet>
#include <QTableView>

class QMenu;

namespace zev::ui {

class DatasetTableModel;
class LazyListModel;
class RecordRows;
class TurkishSortProxy;

class DatasetGrid : public QTableView {
    Q_OBJECT
public:
    explicit DatasetGrid(QWidget* parent = nullptr);

    void setDatasetModel(DatasetTableModel* model);
    // A list read lazily, whose current record its window keeps (through the model's handlers).
    void setListModel(LazyListModel* model);
    // Widens every column whose caption does not fit ("Operasyon Tarihi", "TOTALBILIRUBIN");
    // done when the model is set, whenever it is reset and when the grid is first shown (after
    // the window set its widths).
    void fitColumnsToCaptions();
    DatasetTableModel* datasetModel() const { return m_model; }  // null for a lazily read list
    LazyListModel* listModel() const { return m_list; }
    RecordRows* records() const { return m_rows; }
    TurkishSortProxy* sortModel() const { return m_sort; }

    // Rows in the order shown <-> the dataset's rows.
    int datasetRow(int viewRow) const;
    int viewRow(int datasetRow) const;

    // Navigation in the order shown (after any sorting by the user); only while the dataset is
    // in browse state.
    bool firstRow();
    bool priorRow();
    bool nextRow();
    bool lastRow();

    // Column chooser.
    void setColumnVisible(int column, bool visible);
    void setColumnVisible(const QString& field, bool visible);
    bool isColumnVisible(int column) const { return !isColumnHidden(column); }
    void setColumnChooserEnabled(bool on) { m_chooser = on; }
    // The chooser's menu: one checkable action per column (objectName "col_" + field).
    QMenu* createColumnMenu(QWidget* parent);

    // Incremental search (the view calls it with each typed text).
    void keyboardSearch(const QString& text) override;
    const QString& searchText() const { return m_search; }
    // Row (in the order shown) of the first row whose text in the column begins with the text.
    int findRowStartingWith(int column, const QString& text) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void showEvent(QShowEvent* event) override;

private:
    void followDataset(int datasetRow);
    void reapplyHiddenColumns();
    bool moveToViewRow(int row);
    int searchColumn() const;
    void showColumnMenu(const QPoint& pos);

    void setSource(QAbstractItemModel* source, RecordRows* rows);

    DatasetTableModel* m_model = nullptr;
    LazyListModel* m_list = nullptr;
    QAbstractItemModel* m_source = nullptr;  // the model shown (m_model or m_list)
    RecordRows* m_rows = nullptr;
    TurkishSortProxy* m_sort = nullptr;
    QSet<QString> m_hiddenFields;  // by field, so that a reset keeps them hidden
    bool m_following = false;
    bool m_chooser = true;
    bool m_shownOnce = false;
    QString m_search;
    QElapsedTimer m_searchTimer;
};

}  // namespace zev::ui
