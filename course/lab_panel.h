#pragma once
// The laboratory group of the course window: the patient's laboratory rows (t_hasta_lab) in three
// pages, "Liste" (a read-only grid), "Detay" (one editor per value of the current row) and
// "Grafik" (a line chart over the test dates, one series per result, the legend switching the
// series on and off), with the commands "Ekle", "Değiştir", "Sil", "Kaydet" and "Vazgeç". A lab row
// is written on its own, apart from the course record.

#include "dataset.h"

#include <QDateTime>
#include <QLabel>
#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QLineEdit;
class QTabWidget;

namespace zev::ui {
class BindingSet;
class DatasetGrid;
class DatasetTableModel;
class DateEdit;
class EditorBehaviours;
class Prompter;
class RecordEditController;
}

class QChartView;

namespace zev::course {

// The course a lab row is added for.
struct LabCourse {
    QString name;        // Isim
    QString tcNo;        // TC_No
    QDateTime created;   // Tarih, the course record's creation
    qint64 courseId = 0; // Id; 0 for a course not yet saved
};

// The side label that folds the laboratory group open and closed: its text reads from bottom to
// top; red while the mouse is over it, black when it leaves or a button is pressed on it.
class LabSideLabel : public QLabel {
    Q_OBJECT
public:
    explicit LabSideLabel(const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QColor textColour() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setTextColour(const QColor& colour);
    QString shownText() const;
};

class LabPanel : public QWidget {
    Q_OBJECT
public:
    LabPanel(Connection& connection, ui::Prompter& prompter, QWidget* parent = nullptr);
    ~LabPanel() override;

    // What the commands need to know of the course shown.
    void setCourse(std::function<LabCourse()> course) { m_course = std::move(course); }
    void setDoctor(std::function<QVariant()> doctor) { m_doctor = std::move(doctor); }
    void setToday(std::function<QDate()> today);

    // Reads the patient's rows. Nothing is read while a row is being edited (false then); the
    // same patient is read again only when `reread` is set.
    bool loadPatient(const QString& tcNo, bool reread = true);
    const QString& patient() const { return m_patient; }
    bool isEditing() const;
    // Refuses closing the window while a lab row is being edited.
    void guardClose(QWidget* window);

    // Recomputes the commands' enabled state (the course shown changed).
    void updateActions();

    // The result columns shown in the chart, in the table's order.
    static QStringList resultColumns();
    // The columns of the list after "LAB. TARİH".
    static QStringList listColumns();

    Dataset qHastaLab;

    QAction* actlab_insert = nullptr;
    QAction* actlab_edit = nullptr;
    QAction* actlab_delete = nullptr;
    QAction* actlab_save = nullptr;
    QAction* actlab_cancel = nullptr;

    QTabWidget* PageLab = nullptr;
    QWidget* pgLab_List = nullptr;
    QWidget* pgLab_Detail = nullptr;
    QWidget* pgLab_Chart = nullptr;
    ui::DatasetGrid* Grid_Lab = nullptr;
    QChartView* chartLab = nullptr;

private:
    void createActions();
    void createListPage();
    void createDetailPage();
    void createChartPage();
    void runInsert();
    void runEdit();
    void runDelete();
    void runSave();
    void runCancel();
    void rebuildChart();
    void rescaleChart();
    bool hasValues() const;

    ui::Prompter& m_prompter;
    ui::BindingSet* m_bindings = nullptr;
    ui::RecordEditController* m_edit = nullptr;
    ui::EditorBehaviours* m_keys = nullptr;
    ui::DatasetTableModel* m_listModel = nullptr;
    ui::DateEdit* cxLabTARIH = nullptr;
    QList<QWidget*> m_editors;
    std::function<LabCourse()> m_course;
    std::function<QVariant()> m_doctor;
    QString m_patient;
    bool m_chartStale = true;
};

}  // namespace zev::course
