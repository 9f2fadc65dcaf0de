#pragma once
// A read-only table over a Dataset's visible rows: one column per GridColumn (caption, field, and
// how the value is shown: text, number, date, the text of a lookup list, or a display map such as
// "E" -> "ERKEK"), the current record marked in the vertical header. It follows the dataset:
// reset when its rows change, cells refreshed when values change, the mark moved on scroll.
// Sorting by the user goes through TurkishSortProxy, without re-running the query.

#include "field_values.h"
#include "schema.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSortFilterProxyModel>
#include <optional>
#include <vector>

namespace zev {
class Dataset;
}

namespace zev::ui {

class LookupListModel;

struct GridColumn {
    enum class Kind {
        Auto,      // from the field's type: numbers, dates, yes/no as "EVET"/"HAYIR", else text
        Text,
        Number,
        Date,      // the date only
        DateTime,  // with the time when it is not midnight
        Lookup,    // the text of the lookup entry with the value as key
        Map,       // the text the map gives the value; the value itself when unmapped
    };

    QString caption;
    QString field;
    Kind kind = Kind::Auto;
    const LookupListModel* lookup = nullptr;
    ValueTexts map;
    int decimals = -1;              // numbers: -1 as many as needed
    Qt::Alignment alignment = {};   // default: numbers right, others left

    static GridColumn byType(const QString& caption, const QString& field);  // Kind::Auto
    static GridColumn text(const QString& caption, const QString& field);
    static GridColumn number(const QString& caption, const QString& field, int decimals = -1);
    static GridColumn date(const QString& caption, const QString& field);
    static GridColumn lookupText(const QString& caption, const QString& field, const LookupListModel* lookup);
    static GridColumn mapped(const QString& caption, const QString& field, const ValueTexts& map);
};

// The rows a DatasetGrid shows, one of them the current record: a dataset's rows
// (DatasetTableModel) or a list read lazily whose current record its window keeps.
class RecordRows {
public:
    virtual ~RecordRows() = default;
    virtual const QList<GridColumn>& columns() const = 0;
    virtual int columnOf(const QString& field) const = 0;  // -1 when no column shows the field
    virtual int currentRow() const = 0;                     // -1 when there is none
    // Whether the current record may be left (it is not being edited).
    virtual bool browsing() const = 0;
    // Makes the row the current record; false when it cannot be.
    virtual bool moveToRow(int row) = 0;
};

class DatasetTableModel : public QAbstractTableModel, public RecordRows {
    Q_OBJECT
public:
    enum Role {
        ValueRole = Qt::UserRole + 1,  // the stored value
        SortRole,                      // what sorting compares: text, number or date
    };

    // Without columns, one text column per field of the dataset, captioned with the field's name.
    explicit DatasetTableModel(Dataset& dataset, const QList<GridColumn>& columns = {}, QObject* parent = nullptr);

    Dataset& dataset() const { return m_dataset; }
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const override { return m_columns; }
    int columnOf(const QString& field) const override;  // -1 when no column shows the field

    // The row of the current record; -1 when there is none.
    int currentRow() const override { return m_current; }
    bool browsing() const override;
    bool moveToRow(int row) override;
    // The mark of the current record in the vertical header ("▶").
    static QString rowIndicator();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QString displayText(int row, int column) const;

    // Cell hints: a cell's whole text as its tooltip (texts too long for their column).
    void setCellHints(bool on) { m_cellHints = on; }
    bool cellHints() const { return m_cellHints; }

signals:
    // The current record moved (or the rows were re-read); row -1 when there is none.
    void currentRowChanged(int row);

private:
    GridColumn::Kind kindOf(int column) const;
    QVariant rawValue(int row, int column) const;
    void sync();
    void syncCurrent();
    void resolveFields();

    Dataset& m_dataset;
    QList<GridColumn> m_columns;
    bool m_autoColumns = false;
    std::vector<int> m_fields;  // dataset field of each column; -1 when missing
    int m_rows = 0;
    int m_current = -1;
    bool m_cellHints = false;
};

// Sorts by DatasetTableModel::SortRole: texts in Turkish order (case-insensitive first), numbers and
// dates by value, empty values first.
class TurkishSortProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TurkishSortProxy(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    // Compares the rows' ranks in the column: each row's sort value is read once and each
    // distinct value ranked once (a header click on 100,000 rows), until the source changes.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void rankColumn(int column) const;
    void forgetRanks() const { m_rankedColumn = -1; m_ranks.clear(); }

    mutable std::vector<int> m_ranks;  // by source row: equal values equal ranks, empty values 0
    mutable int m_rankedColumn = -1;
    std::vector<QMetaObject::Connection> m_sourceLinks;
};

// A column's cells as the grids show and sort them: the kind of an Auto column from its field's
// type (Text where the field is missing), the text shown for a stored value, and the value
// sorting compares.
GridColumn::Kind gridColumnKind(const GridColumn& column, std::optional<schema::ColType> fieldType);
QString gridCellText(const GridColumn& column, GridColumn::Kind kind, const QVariant& value);
QVariant gridSortValue(const GridColumn& column, GridColumn::Kind kind, const QVariant& value);

// A model whose rows are read as they are asked for: a whole column is read at once before every
// row of it is compared (sorting) or searched, instead of every row being read.
class ColumnReader {
public:
    virtual ~ColumnReader() = default;
    virtual void readColumn(int column) const = 0;
    // The column's sort values (DatasetTableModel::SortRole) each given once: `values` the
    // distinct ones, `ids` by row the index of its value there. False where the model cannot
    // tell without asking every row.
    virtual bool distinctSortValues(int column, std::vector<int>& ids, std::vector<QVariant>& values) const
    {
        (void)column, (void)ids, (void)values;
        return false;
    }
};

// Compares two sort values as TurkishSortProxy does (<0, 0, >0).
int compareSortValues(const QVariant& a, const QVariant& b);

}  // namespace zev::ui
