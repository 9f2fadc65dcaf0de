#pragma once
// A query object: SQL text in the Jet dialect, parameters, an open result with a current record,
// a client-side filter and, on a single-table "SELECT *" result, editing written back by the
// row's key. It signals scroll, state change and data change so that windows re-apply their
// enabling rules after each.

#include "db_error.h"
#include "field.h"
#include "schema.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstring>
#include <memory>
#include <vector>

namespace zev {

class Connection;

class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Dataset(Connection& connection, const QString& objectName = {}, QObject* parent = nullptr);
    ~Dataset() override;

    Connection& connection() const { return m_conn; }

    // --- statement ---
    void setSql(const QString& jetSql);  // closes the dataset; parameters are kept by position
    const QString& sql() const { return m_sql; }
    // Parameter values are given as texts or plain values, by position (0 = first parameter of
    // the statement) or by name; they are bound, never spliced.
    void setParam(int index, const QVariant& value);
    void setParam(const QString& name, const QVariant& value);
    void clearParams();
    QStringList paramNames() const;  // of the current statement

    // Opens the result and moves to the first record. Throws DbError (statement included).
    void open();
    // Runs a statement without a result; returns the number of rows changed. Throws DbError.
    int execute();
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    // The statement as the "Hata" box shows it: the text with bound values written in place.
    QString displayStatement() const;

    // --- navigation over the visible (filtered) records ---
    int recordCount() const;
    int recNo() const { return m_pos; }   // 0-based; -1 when empty
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return recordCount() == 0; }
    void first();
    void next();
    void prior();
    void last();
    bool moveTo(int visibleRow);
    // Moves to the first record whose field equals the value (texts compared as the engine does).
    bool locate(const QString& fieldName, const QVariant& value);

    // --- fields ---
    int fieldCount() const { return int(m_columns.size()); }
    QString fieldName(int i) const { return m_columns[size_t(i)].name; }
    schema::ColType fieldType(int i) const { return m_columns[size_t(i)].type; }
    int fieldIndex(const QString& name) const;  // -1 when absent; Turkish-aware, case-insensitive
    Field field(const QString& name) const;     // throws FieldError when closed or absent
    Field fieldAt(int i) const;
    QVariant value(const QString& name) const { return field(name).value(); }
    // Value at a visible row (for grids), without moving the current record.
    QVariant valueAt(int visibleRow, int column) const;

    // --- client-side filter: "FIELD='text'", "FIELD=5", combined with AND / OR ---
    void setFilter(const QString& filter);
    const QString& filter() const { return m_filter; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }

    // --- editing (single-table "SELECT *" results only) ---
    bool canModify() const { return !m_table.isEmpty(); }
    const QString& tableName() const { return m_table; }
    void append();
    void edit();
    void setField(const QString& name, const QVariant& value);
    // Writes the record. Throws DbError; the dataset stays in its editing state then.
    void post();
    void cancel();
    void deleteCurrent();  // throws DbError
    // Re-runs the statement, staying on the same row number where possible.
    void refresh();

signals:
    // Just before a record is written: editors commit what is being typed.
    void aboutToPost();
    void scrolled();
    void stateChanged();
    void dataChanged();

private:
    struct ColumnInfo { QString name; schema::ColType type; };
    using Row = std::vector<QVariant>;  // an edit buffer, or a row read again after a post

    // The rows of a result, compact: a kind and a 64-bit value per cell (numbers in place, texts
    // and blobs in byte blocks), made into QVariants only when a value is read. Rows lie in
    // blocks that are never moved, so a result of 100,000 patients is a few large allocations,
    // neither millions of small ones nor copied as it grows.
    class RowStore {
    public:
        enum Kind : quint8 { Null, Integer, Bool, Real, Text, Blob };
        struct Cells {
            quint8* kinds;
            qint64* values;  // integer, bits of a real, or where store() put the bytes
        };

        void clear();
        void setWidth(int width);
        int width() const { return m_width; }
        int rowCount() const { return m_rows; }
        bool empty() const { return m_rows == 0; }

        // A new row at the end, whose every cell the caller writes.
        Cells addRow();
        // A length-prefixed copy of a text's or blob's bytes; the value of its cell.
        qint64 store(const void* bytes, int size)
        {
            const quint32 n = size > 0 ? quint32(size) : 0;
            if (m_bytesSize - m_bytesUsed < sizeof n + n)
                addByteBlock(sizeof n + n);
            char* at = m_bytes.back().get() + m_bytesUsed;
            std::memcpy(at, &n, sizeof n);
            if (n)
                std::memcpy(at + sizeof n, bytes, n);
            const qint64 where = (qint64(m_bytes.size() - 1) << 32) | qint64(m_bytesUsed);
            m_bytesUsed += sizeof n + n;
            return where;
        }

        bool isNull(int row, int column) const { return cells(row).kinds[column] == Null; }
        qint64 integer(int row, int column) const { return cells(row).values[column]; }
        // The value as read: a number, yes/no, text (dates too) or bytes.
        QVariant value(int row, int column) const;
        Row row(int r) const;
        void appendRow(const Row& values);
        void setRow(int r, const Row& values);
        void eraseRow(int r);

    private:
        static constexpr size_t kBlockCells = size_t(1) << 16;  // cells per block, about
        static constexpr size_t kByteBlock = size_t(1) << 20;   // bytes per text block
        struct Block {
            std::unique_ptr<quint8[]> kinds;
            std::unique_ptr<qint64[]> values;
        };

        Cells cells(int row) const
        {
            const Block& b = m_blocks[size_t(row) / m_rowsPerBlock];
            const size_t at = (size_t(row) % m_rowsPerBlock) * size_t(m_width);
            return {b.kinds.get() + at, b.values.get() + at};
        }
        void put(Cells c, int column, const QVariant& v);
        void addByteBlock(size_t need);

        int m_width = 0;
        int m_rows = 0;
        size_t m_rowsPerBlock = 1;
        std::vector<Block> m_blocks;
        std::vector<std::unique_ptr<char[]>> m_bytes;  // a cell's value: block << 32 | offset
        size_t m_bytesUsed = 0;                        // in the last byte block
        size_t m_bytesSize = 0;                        // of the last byte block
    };

    void setState(State s);
    void rebuildView();
    void setPosition(int pos);
    bool rowMatchesFilter(int row) const;
    QVariant cell(const Row& row, int column) const;  // a field's value, dates as QDateTime
    QVariant cell(int row, int column) const;         // the same from a stored row
    QVariant shownValue(QVariant v, int column) const;
    bool resultUnchanged() const;
    void requireEditable(const char* what) const;
    QVariant storageValue(const QVariant& v, schema::ColType t) const;
    void readRow(qint64 rowId, Row& into);
    void prepareStatement(void** stmt, const QString& jetSql, bool withRowId);
    DbError engineError(const QString& statement) const;

    Connection& m_conn;
    QString m_sql;
    std::vector<QVariant> m_params;      // by position
    std::vector<QString> m_paramNames;   // names assigned by name before positions are known
    std::vector<std::pair<QString, QVariant>> m_namedParams;

    State m_state = State::Inactive;
    QString m_table;                     // editable table, as the schema spells it
    std::vector<ColumnInfo> m_columns;
    RowStore m_rows;                     // all rows; column 0 of an editable result is the row id
    int m_firstField = 0;                // 1 when column 0 is the hidden row id
    std::vector<int> m_view;             // visible rows (indexes into m_rows)
    int m_pos = -1;
    bool m_eof = true;
    bool m_bof = true;

    QString m_filter;
    bool m_filtered = false;
    struct FilterTerm;
    std::vector<std::vector<FilterTerm>> m_filterTerms;  // OR of ANDs
    void parseFilter();

    Row m_editBuffer;
    int m_editRow = -1;                  // index into m_rows being edited; -1 for insert

    // What the open result was read under, so that a refresh on a database nobody has written
    // to since keeps the rows it would read again.
    struct ReadStamp {
        void* handle = nullptr;          // the engine connection
        qint64 changes = -1;             // rows changed through it so far
        qint64 dataVersion = -1;         // changes committed by other connections
        bool reusable = false;           // outside a transaction, no clock in the statement
        std::vector<QVariant> params;
        std::vector<std::pair<QString, QVariant>> namedParams;
    };
    ReadStamp m_readStamp;
    qint64 dataVersion() const;
};

}  // namespace zev
