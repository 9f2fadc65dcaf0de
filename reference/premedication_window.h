#pragma once
// TF_Premedikasyon "Premedikasyon Seçim Ekranı": the texts from which a course's premedication is
// assembled. Two modes share one list, Tree_Pre_:
//   drug mode      one row per t_ilac_premedikasyon row, with its "Durum" (Aktif/Pasif); at most
//                  one active text per drug name;
//   protocol mode  one row per t_kur row, whose ACIKLAMA is the protocol's premedication note.
// The list is a working copy: only "Kaydet" writes it (texts, then statuses, in one transaction);
// "Yeni İlaç Ekle (F4)" and "Seçili İlacı Sil" write at once.
//
// Opening it:
//   - menu "Premedikasyon Tanım Bilgisi": `new TF_Premedikasyon(context, mainWindow)` in drug mode,
//     run modally by the main window (registerPremedicationWindow);
//   - course window, button " D    Ü    Z    E    N    L  E": TF_Premedikasyon::openForProtocol(),
//     non-modal, listing only the course's protocol. The course window checks first that a protocol
//     is selected ("Lütfen önce kürü seçiniz"), and connects to discarded() to rebuild its
//     premedication text when its course record is being edited or inserted.

#include "sql_exec.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

class QAction;
class QMenuBar;
class QTableView;
class QToolBar;

namespace zev {

class AppContext;
class Dataset;
namespace ui { class EditorBehaviours; }

// The rows of Tree_Pre_. "Durum" holds "1"/"0" (shown "Aktif"/"Pasif"); the premedication text
// keeps a null value apart from an empty text (a null is saved as NULL).
class PremedicationListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Tree_Pre_1,  // "Kayıt No": ID (hidden)
        Tree_Pre_2,  // "İlaç Adı": ILAC_ADI, or K_ADI in protocol mode
        Tree_Pre_3,  // "Premedikasyon": PREMEDIKASYON, or ACIKLAMA; multi-line text
        Tree_Pre_4,  // "Durum": STATUS as "1"/"0"; hidden in protocol mode
        ColumnCount
    };
    struct Row {
        qint64 id = 0;
        QString name;
        QVariant text;
        QString status;
    };

    explicit PremedicationListModel(QObject* parent = nullptr);

    void setRows(QList<Row> rows);
    const QList<Row>& rows() const { return m_rows; }
    const Row& row(int i) const { return m_rows[i]; }
    void setStatus(int row, const QString& status);
    void removeListRow(int row);

    static QString statusCaption(const QString& status);  // "Aktif", "Pasif", or the text itself

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Row> m_rows;
};

class TF_Premedikasyon : public QDialog {
    Q_OBJECT
public:
    // ListMode: 2 is protocol mode; any other value is drug mode (0 at creation, 1 after "İLAÇLAR").
    static constexpr int kProtocolMode = 2;

    static const QString kCaption;          // "Premedikasyon Seçim Ekranı"
    static const QString kActivateCaption;  // "Aktif Premedikasyon Olarak Seç"
    static const QString kDeactivateCaption;// "Aktif Premedikasyon Seçimini Kaldır"

    // Drug mode: loads the drug rows and stops the idle disconnect while the window lives.
    explicit TF_Premedikasyon(AppContext& context, QWidget* parent = nullptr);
    // Discarding: restarts the idle disconnect unless the patient or course window is open, closes
    // the premedication query, then emits discarded().
    ~TF_Premedikasyon() override;

    // Protocol mode for the course window: creates the window, shows it without waiting and lists
    // only the t_kur row of the protocol `protocolId` (t_tani.ID, the course's Kur_Id; its
    // PROTOKOL_ID). The window deletes itself when closed.
    static TF_Premedikasyon* openForProtocol(AppContext& context, qint64 protocolId, QWidget* parent = nullptr);

    int ListMode() const { return m_listMode; }
    bool isProtocolMode() const { return m_listMode == kProtocolMode; }

    // At most one active row per drug name; otherwise shows the warning for the second row of the
    // first pair and returns false.
    bool CheckOneActivePerDrug();

    PremedicationListModel* listModel() const { return m_model; }
    // The row of the focused cell; -1 when none.
    int focusedRow() const;

    // --- menu bar ---
    QMenuBar* mnuAna = nullptr;
    QAction* mm_Ilaclar = nullptr;          // "İLAÇLAR"
    QAction* mm_Bosluk = nullptr;           // "   "
    QAction* mm_KurProtokolleri = nullptr;  // "KÜR PROTOKOLLERİ"

    // --- toolbar "Genel" ---
    QToolBar* tbGenel = nullptr;
    QAction* actEdit = nullptr;    // Ctrl+D, drug mode
    QAction* actInsert = nullptr;  // F4, drug mode
    QAction* actDelete = nullptr;  // Delete, drug mode
    QAction* actSave = nullptr;    // Ctrl+S
    QAction* actCancel = nullptr;  // Ctrl+I, no effect
    QAction* actExit = nullptr;    // Ctrl+F4

    QTableView* Tree_Pre_ = nullptr;

signals:
    // The window is being discarded.
    void discarded();

public slots:
    void mm_IlaclarClick();
    void mm_KurProtokolleriClick();
    void actEditExecute();
    void actInsertExecute();
    void actDeleteExecute();
    void actSaveExecute();
    void actCancelExecute() {}
    void actExitExecute();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct ActionDef;
    class CellDelegate;
    class TextDelegate;
    class StatusDelegate;

    void createMenu();
    void createActions();
    void createList();
    void setListMode(int mode);
    void updateActions();
    void focusChanged(int row);
    void focusRow(int row);
    void commitOpenEditor();

    void loadDrugRows();
    void loadProtocolRows(const QString& statement, Dataset& query, bool firstOnly);
    // Each statement with the values bound to it.
    using Statements = QList<std::pair<QString, SqlValues>>;
    bool runInOneTransaction(const Statements& statements);

    AppContext& m_ctx;
    int m_listMode = 0;
    PremedicationListModel* m_model = nullptr;
    ui::EditorBehaviours* m_behaviours = nullptr;
    QList<CellDelegate*> m_delegates;
    QAction* m_drugGroupBreak = nullptr;
    Dataset* qIlac_Premedikasyon = nullptr;  // the window's own query (new drug)
};

}  // namespace zev
