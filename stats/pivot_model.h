#pragma once
// A pivot table over the records of one result: each field stands in the row, column, data or
// filter area (or in none); the data fields are summarised per row and column group as a count
// or an average; values of any field can be filtered out; the groups of a row or column field
// are sorted by its values, ascending or descending. Below the rows stands the grand total
// ("Genel Toplam"); a row field with totals shown gets a subtotal row after each of its groups
// when fields stand below it. Columns have no totals and no grand total.
//
// The records are held once, column by column, each value as the index of its distinct value
// (PivotData); recomputing the table after a change of the layout runs over these indexes only.

#include "dataset.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace zev::stats {

// The records, field by field. Distinct values are kept in ascending order (empty values first;
// texts in Turkish alphabetical order), and every record holds the position of its value, so that
// the order of the positions is the order of the values.
class PivotData {
public:
    enum class Kind { Text, Number, Date };

    // Builds the data from rows of values (QString, numbers, QDate or QDateTime, null). A field's
    // kind is that of its first non-null value; a date-and-time is taken as its date; a text of
    // blanks only is an empty value.
    static std::shared_ptr<PivotData> fromRows(const QStringList& fields, const QList<QVariantList>& rows);
    // Reads every visible record of an open dataset. `dateFields` name fields read as dates
    // although the result gives them as texts ("23.12.2026") or as numbers written yyyymmdd
    // (20261223): each distinct value is read once.
    static std::shared_ptr<PivotData> fromDataset(const Dataset& dataset, const QStringList& dateFields = {});

    int fieldCount() const { return int(m_fields.size()); }
    int recordCount() const { return m_records; }
    QString fieldName(int field) const { return m_fields[size_t(field)].name; }
    int fieldIndex(const QString& name) const;  // -1 when absent; case-insensitive
    Kind kind(int field) const { return m_fields[size_t(field)].kind; }

    int valueCount(int field) const { return int(m_fields[size_t(field)].values.size()); }
    // The distinct value at a position: a QString, a double or a QDate; null for the empty value.
    const QVariant& value(int field, int position) const { return m_fields[size_t(field)].values[size_t(position)]; }
    // The position of a record's value.
    int position(int record, int field) const { return m_fields[size_t(field)].codes[size_t(record)]; }
    // The position of a value; -1 when no record holds it.
    int positionOf(int field, const QVariant& value) const;
    // The number a value stands for; NaN for the empty value and for texts.
    double number(int field, int position) const { return m_fields[size_t(field)].numbers[size_t(position)]; }

private:
    struct Column {
        QString name;
        Kind kind = Kind::Text;
        std::vector<QVariant> values;  // distinct, ascending
        std::vector<double> numbers;   // per distinct value
        std::vector<int> codes;        // per record
    };
    class Builder;
    friend class PivotDataReader;
    std::vector<Column> m_fields;
    int m_records = 0;
};

// Builds a PivotData from the rows of a result as Dataset::stream hands them over, without a copy
// of the result: each value goes straight into its field's distinct values (a text converted once
// per distinct text, a stored date read from its digits). The same records as fromDataset.
class PivotDataReader : public RowSink {
public:
    explicit PivotDataReader(const QStringList& dateFields = {});
    ~PivotDataReader() override;

    // Room for this many records, when about that many are expected (the store then does not
    // grow by copying itself).
    void reserve(int records) { m_reserve = records; }
    void columns(const RowView& result) override;
    bool row(const RowView& row) override;
    int recordCount() const { return m_records; }
    // The fields without records, named as the result names them and of the kind their type
    // gives (a field the schema does not type is a text until a value says otherwise); known
    // once columns() has been called.
    std::shared_ptr<PivotData> fields() const;
    // The records read; the reader is empty afterwards.
    std::shared_ptr<PivotData> finish();

private:
    QStringList m_dateFields;
    std::shared_ptr<PivotData> m_data;
    std::vector<PivotData::Builder> m_builders;
    int m_records = 0;
    int m_reserve = 0;
};

enum class PivotArea { None, Row, Column, Data, Filter };
enum class PivotSummary { Count, Average };

class PivotModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The typed value of a cell (a double for numbers, a QDate for dates), for the export.
    static constexpr int ValueRole = Qt::UserRole + 1;
    // What a row of the result is.
    static constexpr int RowKindRole = Qt::UserRole + 2;
    enum RowKind { Values, Subtotal, GrandTotal };

    static const QString kGrandTotal;   // "Genel Toplam"
    static const QString kTotalSuffix;  // " Toplam", after the value of a subtotal row
    static const QString kRecordCount;  // the caption of the count shown while no field gives data

    explicit PivotModel(QObject* parent = nullptr);
    ~PivotModel() override;

    // New records; every field starts in no area, counted, ascending, unfiltered, with totals.
    void setPivotData(std::shared_ptr<const PivotData> data);
    // The same records read again: the layout, summaries, sorting and filters of fields of the
    // same name are kept (filtered values by value).
    void replacePivotData(std::shared_ptr<const PivotData> data);
    const PivotData* pivotData() const { return m_data.get(); }
    int fieldIndex(const QString& name) const { return m_data ? m_data->fieldIndex(name) : -1; }

    // --- the layout ---
    // Changes made between these two calls are computed once, at the last endUpdate().
    void beginUpdate() { ++m_updating; }
    void endUpdate();
    // Puts a field into an area at a position (-1: at the end); its place in its former area
    // closes up. Fields can stand in one area only.
    void moveField(int field, PivotArea area, int position = -1);
    PivotArea area(int field) const;
    QList<int> fieldsIn(PivotArea area) const;  // in their order
    // Whether a field can be averaged (numbers only).
    bool canAverage(int field) const;
    void setSummary(int field, PivotSummary summary);  // Average only where canAverage
    PivotSummary summary(int field) const;
    void setShowTotals(int field, bool show);
    bool showTotals(int field) const;
    void setSortOrder(int field, Qt::SortOrder order);
    Qt::SortOrder sortOrder(int field) const;
    // Values (positions in PivotData) whose records are left out, whichever area the field is in.
    void setExcluded(int field, const QSet<int>& positions);
    QSet<int> excluded(int field) const;
    bool isFiltered(int field) const { return !excluded(field).isEmpty(); }

    // How a field's value is shown: texts as they are or by their caption, numbers and dates in
    // the regional format, the empty value as "(Boş)".
    QString valueText(int field, int position) const;
    // Captions of a text field's values (a sex code "E" shown as "Erkek"); kept across
    // setPivotData for the field of that name.
    void setValueCaptions(const QString& fieldName, const QHash<QString, QString>& captions);
    // The caption of a data field's column: its name and its summary.
    QString dataCaption(int field) const;

    // --- the result ---
    int rowHeaderColumns() const;  // the leading columns naming the row groups
    int dataColumnCount() const { return columnCount() - rowHeaderColumns(); }
    int resultRecordCount() const { return m_filteredRecords; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A field changed area, order, summary, sorting or filter.
    void layoutFieldsChanged();

private:
    struct FieldState;
    struct Result;
    void recompute();
    void changed();

    std::shared_ptr<const PivotData> m_data;
    std::vector<FieldState> m_fields;
    QHash<QString, QHash<QString, QString>> m_captions;  // by folded field name
    std::unique_ptr<Result> m_result;
    int m_filteredRecords = 0;
    int m_nextOrder = 0;
    int m_updating = 0;
    bool m_pending = false;
};

}  // namespace zev::stats
