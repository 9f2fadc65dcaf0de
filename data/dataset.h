#pragma once
// A query object: SQL text in the Jet dialect, parameters, an open result with a current record,
// a client-side filter and, on a single-table "SELECT *" result of a table with a key, editing
// written back by that key (a post inside a Transaction holds only when it commits). It signals
// scroll, state change and data change so that windows re-apply their enabling rules after each.

#include "db_error.h"
#include "field.h"
#include "record_filter.h"
#include "record_writer.h"
#include "row_store.h"
#include "schema.h"

#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace zev::engine {
class Cursor;
struct Statement;
}

namespace zev {

class Connection;

// One row of a result as Dataset::stream reads it, valid only during the call that hands it
// over. Cells as the engine gives them, typed by the schema as an open dataset types them (an
// integer in a Double column is a real); value() is the QVariant valueAt() would give.
class RowView {
public:
    enum Kind { Null, Integer, Real, Text, Blob };

    int size() const { return int(m_columns->size()); }
    QString fieldName(int column) const;
    schema::ColType fieldType(int column) const;  // Memo where neither schema nor statement says
    bool typed(int column) const;                 // whether the schema or the statement says

    Kind kind(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    // The bytes of a text (UTF-8, dates in their stored form) or of a blob.
    QByteArrayView bytes(int column) const;
    QVariant value(int column) const;

private:
    friend class Dataset;
    struct Column {
        QString name;
        schema::ColType type;
        bool typed;
    };
    const engine::Cursor* m_cursor = nullptr;
    const std::vector<Column>* m_columns = nullptr;
};

// Takes the rows of Dataset::stream.
class RowSink {
public:
    virtual ~RowSink() = default;
    // The result's fields (the view holds no row yet), before the first row.
    virtual void columns(const RowView& result) { (void)result; }
    // Returns false to stop reading.
    virtual bool row(const RowView& row) = 0;
};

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
    // Runs the statement and hands its rows to the sink one by one as they are read, holding
    // none of them: for results too large to keep. The dataset stays closed. Throws DbError.
    // Returns false when the sink stopped the reading.
    bool stream(RowSink& sink);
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
    // A filter that does not parse throws FieldError and leaves the view as it was.
    void setFilter(const QString& filter);
    const QString& filter() const { return m_filter; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }

    // --- editing (single-table "SELECT *" results of a table with a key only) ---
    bool canModify() const { return !m_table.isEmpty(); }
    const QString& tableName() const { return m_table; }
    void append();
    void edit();
    void setField(const QString& name, const QVariant& value);
    // Writes the record. Throws DbError; the dataset stays in its editing state then. A row that
    // another workstation deleted or renumbered meanwhile, or changed in a column this post
    // writes, is a conflict (RecordWriter). Inside a Transaction the record returns to its
    // editing state with its values if that rolls back.
    void post();
    // Drops the typed values. After a post refused as a conflict the row is read again, so that
    // the record shows what is stored now and a new edit changes from that.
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
    friend class Connection;  // tells a dataset that its transaction ended
    struct ColumnInfo { QString name; schema::ColType type; };

    // A write made inside a transaction, kept until the transaction ends: undone on rollback,
    // with the record put back into its editing state, or forgotten on commit.
    struct Provisional {
        enum Kind { Inserted, Updated, Deleted } kind;
        int depth;           // the transaction level it was made at
        int row;             // index into m_rows
        Row before;          // the row as it was (updated, deleted)
        State editState;     // what was being posted (inserted, updated)
        Row typed;           // and its typed values
    };
    void transactionReleased(int depth);     // the work of levels above `depth` is now at it
    void transactionRolledBack(int depth);   // the work of levels above `depth` is undone
    void transactionCommitted();
    void recordProvisional(Provisional p);

    void setState(State s);
    void rebuildView();
    void setPosition(int pos);
    void applyFilter(const QString& text, bool on);
    QVariant cell(const Row& row, int column) const;  // a field's value, dates as QDateTime
    QVariant cell(int row, int column) const;         // the same from a stored row
    QVariant shownValue(QVariant v, int column) const;
    bool resultUnchanged() const;
    void requireEditable(const char* what) const;
    RecordWriter& writer();
    // Takes the statement's cursor with every slot bound; returns whether the statement reads
    // the clock (its rows may change by themselves).
    bool prepareStatement(engine::Statement& s, const QString& jetSql, bool editable);
    DbError engineError(const QString& statement) const;
    int columnOf(const QString& name, const std::vector<ColumnInfo>& columns) const;

    Connection& m_conn;
    QString m_sql;
    std::vector<QVariant> m_params;      // by position
    std::vector<std::pair<QString, QVariant>> m_namedParams;

    State m_state = State::Inactive;
    QString m_table;                     // editable table, as the schema spells it
    std::vector<ColumnInfo> m_columns;
    RowStore m_rows;                     // all rows of the result
    std::vector<int> m_view;             // visible rows (indexes into m_rows)
    int m_pos = -1;
    bool m_eof = true;
    bool m_bof = true;

    QString m_filter;
    bool m_filtered = false;
    RecordFilter m_filterRule;           // m_filter as parsed, while it is switched on

    std::unique_ptr<RecordWriter> m_writer;  // of an editable result, once it writes
    Row m_editBuffer;
    int m_editRow = -1;                  // index into m_rows being edited; -1 for insert
    bool m_posting = false;
    int m_conflictRow = -1;              // index into m_rows whose post was refused as a conflict
    std::vector<Provisional> m_provisional;

    // What the open result was read under, so that a refresh on a database nobody has written
    // to since keeps the rows it would read again.
    struct ReadStamp {
        quint64 opening = 0;             // the connection's opening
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
