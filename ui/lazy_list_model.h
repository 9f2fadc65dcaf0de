#pragma once
// A read-only table over the rows of one table that a condition selects, read as a view asks for
// them: the keys of every selected row once, in key order (a few megabytes at 100,000 rows), then
// the shown columns of a row with those that follow it in the view's order, fetched together by
// their keys (bound, never spliced), a bounded number of rows kept. Sorting and the incremental search read a whole column at once
// (ColumnReader), in one pass over the selected rows. After a write of this workstation only the
// written row is read again (refreshKey); after another workstation's, which the connection's
// change stamps tell without saying what changed, the keys and the rows in view (refreshIfChanged).
// Columns, roles and the texts shown are those of DatasetTableModel.

#include "dataset.h"
#include "dataset_table_model.h"
#include "sql_exec.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

namespace zev {
class Connection;
}

namespace zev::ui {

class LazyListModel : public QAbstractTableModel, public ColumnReader, public RecordRows {
    Q_OBJECT
public:
    static constexpr int kBlockRows = 64;    // keys bound in one fetch
    static constexpr int kKeptRows = 6144;   // rows kept at most
    static constexpr int kKeptColumns = 2;  // whole columns kept for sorting and searching

    // The table must have a key; its key column need not be among the columns shown.
    LazyListModel(Connection& connection, const QString& table, const QList<GridColumn>& columns,
                  QObject* parent = nullptr);

    const QString& table() const { return m_table; }
    const QString& keyField() const { return m_keyField; }
    const QList<GridColumn>& columns() const override { return m_columns; }
    int columnOf(const QString& field) const override;  // -1 when no column shows the field

    // The rows that the condition selects (Jet text of a WHERE clause over the table's columns;
    // empty: every row), with its named values bound. Reads the keys; false after a database
    // error, reported in the "Hata" box, the list then empty.
    bool setCondition(const QString& condition = {}, const SqlValues& values = {});
    const QString& condition() const { return m_condition; }
    // Reads the keys again and forgets every row read.
    bool reload();

    QString keyAt(int row) const;
    int rowOfKey(const QString& key) const;  // -1 when not listed

    // After this workstation wrote, inserted or deleted the row of `key`: that row alone is read
    // again; a row that the condition now selects is added in its key's place, one it no longer
    // selects (or deleted) is removed. Returns the key's row afterwards, -1 when not listed.
    int refreshKey(const QString& key);
    // Whether the database may have changed since the keys were read, as far as the connection
    // tells: rows changed through it, a change committed by another connection, a reopening.
    bool outdated();
    // When outdated: the keys read again (rows that came or went inserted or removed in place),
    // every row read forgotten and the rows [firstRow, lastRow], as now listed, read again.
    // Returns whether it read anything.
    bool refreshIfChanged(int firstRow, int lastRow);

    // The row marked as the current record in the vertical header (-1: none); tells the views.
    void setCurrentRow(int row);
    int currentRow() const override { return m_current; }
    // How a view's choice of a row reaches the window that keeps the current record; without
    // them a row is always left and the chosen row marked.
    void setRecordHandlers(std::function<bool()> browsing, std::function<bool(int row)> moveTo);
    bool browsing() const override;
    bool moveToRow(int row) override;

    // Which rows a view shows after a row, in its order (`count` rows from `row` on): a row not
    // read yet is fetched with those that come after it there. Without it, in key order.
    void setRowOrder(std::function<std::vector<int>(int row, int count)> following);

    // What was read so far: statements that fetched rows, whole-column reads, key reads.
    qint64 blockReads() const { return m_blockReads; }
    qint64 columnReads() const { return m_columnReads; }
    qint64 keyReads() const { return m_keyReads; }
    int keptRows() const { return int(m_rows.size()); }

    void readColumn(int column) const override;
    bool distinctSortValues(int column, std::vector<int>& ids, std::vector<QVariant>& values) const override;

    // Without the two virtual calls of the base's check: sorting asks for two indexes per comparison.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        if (parent.isValid() || row < 0 || column < 0 || size_t(row) >= m_keys.size() || column >= m_columns.size())
            return {};
        return createIndex(row, column);
    }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QString displayText(int row, int column) const;
    QVariant value(int row, int column) const;  // the stored value (as Dataset::valueAt gives it)

signals:
    // The current record moved, or the rows were read again; -1 when there is none.
    void currentRowChanged(int row);

private:
    struct Cells {
        std::vector<QVariant> values;  // by column
        qint64 used = 0;
    };
    struct WholeColumn {
        int column = -1;
        std::vector<QVariant> values;  // by row
        qint64 used = 0;
        std::vector<int> textOf;       // by row: which distinct stored text it holds, -1 another value
        // Its distinct sort values, found when first asked; emptied when a value changes.
        std::vector<int> sortIds;      // by row
        std::vector<QVariant> sortValues;
    };
    struct Stamp {
        quint64 openings = 0;
        qint64 changes = -1;
        qint64 dataVersion = -1;
    };

    bool readKeys(std::vector<QString>& keys);
    void applyKeys(std::vector<QString> keys);
    const Cells* cells(int row) const;
    // Reads the rows not read yet among `rows` (at most kBlockRows).
    bool fetchRows(const std::vector<int>& rows) const;
    void fetchRange(int first, int last) const;
    const WholeColumn* wholeColumn(int column) const;
    QString fromWhere() const;
    bool keyLess(const QString& a, const QString& b) const;
    void forgetRows();
    void takeStamp();
    void report(const DbError& e) const;

    Connection& m_conn;
    QString m_table;
    QString m_keyField;
    bool m_numericKey = false;
    QList<GridColumn> m_columns;
    std::vector<GridColumn::Kind> m_kinds;
    QStringList m_fields;        // the table's columns the list reads, the key first
    std::vector<int> m_fieldOf;  // column -> index into m_fields; -1 when the table has none
    QString m_condition;
    SqlValues m_values;
    std::vector<QString> m_keys;  // in key order
    int m_current = -1;
    std::function<bool()> m_browsing;
    std::function<bool(int)> m_moveTo;
    bool m_applying = false;      // rows inserted or removed: nothing is fetched meanwhile
    Stamp m_stamp;

    std::function<std::vector<int>(int, int)> m_following;
    mutable QHash<int, Cells> m_rows;  // by row
    mutable std::vector<WholeColumn> m_wholeColumns;
    mutable std::vector<int> m_scanRows;  // the rows in the order the last whole column came in
    // The text keys in UTF-8, end to end (m_keyEnds: where each ends), made when a column is read.
    bool keyBytesOrdered() const;
    int rowOfKeyBytes(QByteArrayView key) const;
    mutable std::string m_keyBytes;
    mutable std::vector<size_t> m_keyEnds;
    mutable bool m_keyBytesOrdered = false;
    mutable qint64 m_clock = 0;
    mutable Dataset m_blockQuery;
    mutable qint64 m_blockReads = 0;
    mutable qint64 m_columnReads = 0;
    qint64 m_keyReads = 0;
};

}  // namespace zev::ui
