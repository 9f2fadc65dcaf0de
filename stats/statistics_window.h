#pragma once
// TF_Istatistik, "İstatistik Ekranı": a pivot table over every drug row of every stored course.
// On the left the field list and the four areas (filter, row, column, data); fields are dragged
// between them, or moved with the field menu (right click, or the menu key / Shift+F10 on a
// field; Ctrl+Up and Ctrl+Down move a field within its area, Delete puts it back into the list).
// On the right the result grid, which the commands save through the grid export.

#include "pivot_loader.h"
#include "pivot_model.h"

#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QProgressBar;
class QTimer;
class QMenu;
class QTableView;
class QToolBar;

namespace zev {
class AppContext;
}

namespace zev::stats {

// One area of the pivot, or the list of fields in none: shows the area's fields in order and
// takes fields dropped onto it from any of the lists.
class PivotAreaList : public QListWidget {
    Q_OBJECT
public:
    static const QString kMimeType;  // the dragged field's number, as text

    PivotAreaList(PivotArea area, QWidget* parent = nullptr);
    PivotArea area() const { return m_area; }
    // The field of an item of the list.
    static int fieldOf(const QListWidgetItem* item);

signals:
    void fieldDropped(int field, PivotArea area, int position);
    void fieldKey(int field, int key);  // Ctrl+Up, Ctrl+Down, Delete on a field
    // The field menu asked for, by the mouse on a field or by the keyboard on the current one.
    void fieldMenuRequested(int field, const QPoint& globalPos);

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    Qt::DropActions supportedDropActions() const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    PivotArea m_area;
};

// The values of one field, ticked while they are shown.
class PivotFilterDialog : public QDialog {
    Q_OBJECT
public:
    PivotFilterDialog(const PivotModel& model, int field, QWidget* parent = nullptr);
    QSet<int> excluded() const;

    QListWidget* lstDegerler;
    QPushButton* btnTumu;
    QPushButton* btnHicbiri;
    QPushButton* btnTamam;
    QPushButton* btnVazgec;

private:
    void updateOk();
};

class TF_Istatistik : public QWidget {
    Q_OBJECT
public:
    static const QString kCaption;     // "İstatistik Ekranı"
    static const QString kStatement;   // the query of the pivot
    static const QString kExportName;  // base name of the exported files

    explicit TF_Istatistik(AppContext& context, QWidget* parent = nullptr);
    ~TF_Istatistik() override;

    // The layout at opening: heights and weights averaged per drug (rows) and doctor (columns),
    // every other field in the filter area.
    static void applyOpeningLayout(PivotModel& model);

    // The field menu: moving to another area or within the area, sorting, the summary, subtotals,
    // the filter. Built for a field; the caller shows or triggers it.
    QMenu* fieldMenu(int field, QWidget* parent);
    // Asks for the values of a field to show (through the dialogs, so a test can answer it).
    void editFilter(int field);
    // Reads the records again, keeping the layout. The records are read off the user-interface
    // thread: the window stays usable meanwhile, the strip above the table shows how far the
    // reading is and stops it on request; closing the window stops it too.
    void reload();
    // Stops a running reading; the records shown before stay.
    void cancelReading();
    bool isReading() const;
    int rowsRead() const { return m_loader->rowsRead(); }  // by the running reading so far

    PivotModel* model() const { return m_model; }
    PivotAreaList* list(PivotArea area) const;

    QToolBar* tbIstatistik;
    QAction* actExcel;
    QAction* actXml;
    QAction* actTxt;
    QAction* actHtml;
    QAction* actYenile;
    PivotAreaList* lstAlanlar;  // fields in no area
    PivotAreaList* lstFiltre;
    PivotAreaList* lstSatir;
    PivotAreaList* lstSutun;
    PivotAreaList* lstVeri;
    QTableView* grdIstatistik;
    QLabel* lblKayitSayisi;
    QWidget* pnlOkuma;  // shown while the records are read
    QLabel* lblOkuma;
    QProgressBar* prgOkuma;
    QPushButton* btnIptal;

signals:
    // A reading has ended: the records are in the table (true), or it failed or was stopped.
    void readingFinished(bool read);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load(bool keepLayout);
    void endReading(bool read);
    void showProgress();
    void refreshLists();
    void exportResult(int kind);
    void showFieldMenu(int field, const QPoint& globalPos);
    void onFieldKey(int field, int key);

    AppContext& m_ctx;
    PivotModel* m_model;
    PivotLoader* m_loader;
    QTimer* m_progressTimer;
    bool m_keepLayout = false;
    bool m_busyCursor = false;
    bool m_maximised = false;
};

}  // namespace zev::stats
