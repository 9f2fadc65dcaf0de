#pragma once
// The application dates of the course window as a flat table: label, date, status, and the hidden
// approval date, row key and course record. Dates show in the regional short date format and the
// status by its caption. Only the label and the date can be edited, and only while the model is
// editable (the course record being edited or inserted); a date the user changes is announced by
// dateEdited, a date set from code is not.

#include "course_rows.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <functional>

namespace zev::course {

class ApplicationTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        LabelColumn,         // Tree_Uygulama_1
        DateColumn,          // Tree_Uygulama_2 "TARİH"
        StatusColumn,        // Tree_Uygulama_3 "ONAY"
        ApprovalDateColumn,  // Tree_Uygulama_4 "ONAY TARİHİ"
        IdColumn,            // Tree_Uygulama_5 "ID"
        CourseIdColumn,      // Tree_Uygulama_Kur_Id
        ColumnCount
    };

    explicit ApplicationTableModel(QObject* parent = nullptr);

    const ApplicationRows& rows() const { return m_rows; }
    void setRows(ApplicationRows rows);
    const ApplicationTableRow& row(int i) const { return m_rows.at(std::size_t(i)); }
    void setRow(int i, const ApplicationTableRow& row);
    void setDate(int i, const QDate& date);
    void appendRow(const ApplicationTableRow& row);
    void removeRowAt(int i);

    // The rows as the schedule rules see them.
    QList<ScheduleRow> scheduleRows() const;

    bool isEditable() const { return m_editable; }
    void setEditable(bool on);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    static QString dateText(const QDate& date);

signals:
    // The user gave row `row` a new date (or cleared it).
    void dateEdited(int row);

private:
    ApplicationRows m_rows;
    bool m_editable = false;
};

// The editor of the date column: a date without time. An empty text clears the date; a text that
// is not a date becomes today.
class ApplicationDateDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ApplicationDateDelegate(std::function<QDate()> today, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    std::function<QDate()> m_today;
};

}  // namespace zev::course
