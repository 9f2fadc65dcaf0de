#pragma once
// TF_Hasta "Hasta Tanım Bilgileri": the patient window. Three pages in PageControl1: the patient
// list with its search, the patient record, and the follow-up visits with their laboratory,
// radiology and nuclear-medicine records. The shared commands act on the page shown.
//
// Sources by concern:
//   patient_window.cpp       frame: queries, commands, toolbar, menu, pages, enabling, closing
//   patient_list.cpp         list page: grid, search, navigation, export
//   patient_record.cpp       record page: editors and the rules of its fields
//   patient_record_save.cpp  record save, cancel and delete; comorbidity rows
//   follow_up_page.cpp       follow-up page: lists, test lists, detail editors
//   follow_up_records.cpp    follow-up new, edit, save, cancel and delete

#include "command_window.h"
#include "dataset.h"
#include "patient_widgets.h"
#include "prompter.h"
#include "sql_exec.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace zev {
class AppContext;
}
namespace zev::ui {
class BindingSet;
class DatasetGrid;
class DatasetTableModel;
class DateEdit;
class LazyListModel;
class EditorBehaviours;
class LookupCombo;
class LookupListModel;
class RecordEditController;
}

namespace zev::patients {

class ComboTextBinding;

class TF_Hasta : public QWidget, public CommandWindow {
    Q_OBJECT
public:
    explicit TF_Hasta(AppContext& context, QWidget* parent = nullptr);
    ~TF_Hasta() override;

    AppContext& context() const { return m_ctx; }

    // The main window's first-run style entries: "Yeni Hasta Ekle" and "Hasta Bilgilerini Değiştir".
    void runInsertCommand() override;
    void runEditCommand() override;

    // "Takip Ekranı" of the main window, for the number typed there: the follow-up page of that
    // patient (list and record pages hidden from then on), or a new patient with that number.
    void showFollowUpFor(const QString& tcNo);
    // The course window's "Tüm Hasta Listesi": the list page with every patient, the pages that
    // the follow-up entry hid shown again.
    void showPatientList();
    // The course window's offer for a number no patient has: a new patient record carrying it.
    void startPatientWith(const QString& tcNo);

    // What "Kür Modülü" and "Epikriz Raporu" do with the current patient; set by the program.
    using PatientHandler = std::function<void(TF_Hasta& window, const QString& tcNo)>;
    // "Kür Modülü" and "Epikriz Raporu" hand the patient to the course window and the summary
    // report; each command stays disabled until its handler is given.
    void setCourseHandler(PatientHandler handler);
    void setReportHandler(PatientHandler handler);

    // --- shared routines ---
    // Search place 0 "T.C. No", 1 "Hasta Adi", 2 "Hasta Soyadı", 3 "Tanı"; the word matches
    // anywhere in the value.
    void SearchPatients(int place, const QString& word);
    // False (after the notice, with the focus on the number) when another patient holds the number.
    bool CheckIdentityNumberUnique();
    void LoadPatientComorbidities(const QString& tcNo, ComorbidityPanel& panel);
    // Rewrites the patient's comorbidity rows as the entries; throws DbError (the caller's
    // transaction rolls back).
    void SavePatientComorbidities(const QString& tcNo, const QList<ComorbidityPanel::Entry>& entries);

    // The list page's patients, read lazily; qHasta holds the current one's record alone.
    ui::LazyListModel* patientList() const { return m_hastaList; }
    // Makes the listed patient (by number, or by the list's row in key order) the current record;
    // false when not listed or while a record is being edited.
    bool selectPatient(const QString& tcNo);
    bool selectPatientRow(int row);

    // Whether the patient record or the follow-up record is being edited or inserted.
    bool isEditingPatient() const;
    bool isEditingFollowUp() const;
    bool followUpPageShown() const;

    // --- queries ---
    Dataset qHasta;
    Dataset qEkHastalik;        // comorbidity catalogue of the record page
    Dataset qEkHastalikTakip;   // the same for the follow-up page, with its own "Tüm Tanılar"
    Dataset qTani;
    Dataset qPatoloji;
    Dataset qEvre;
    Dataset qIlceSecim;         // the record page's districts, narrowed to the chosen city
    Dataset qPatolojiSecim;     // the record page's histopathologies, narrowed to the diagnosis
    Dataset qHastaTakip;
    Dataset qHastaLab;          // the focused visit's own test records (detail page)
    Dataset qHastaRadyolji;
    Dataset qHastaNukleer;
    Dataset qLabListe;          // the test lists: all the patient's records or the focused visit's
    Dataset qRadyolojiListe;
    Dataset qNukleerListe;
    Dataset qKontrol;           // checks and guards
    Dataset qYaz;               // statements of the saves and deletes

    // --- commands ---
    QAction* actInsert = nullptr;
    QAction* actEdit = nullptr;
    QAction* actDelete = nullptr;
    QAction* actSave = nullptr;
    QAction* actCancel = nullptr;
    QAction* actExit = nullptr;
    QAction* actFirstRecord = nullptr;
    QAction* actPriorRecord = nullptr;
    QAction* actNextRecord = nullptr;
    QAction* actLastRecord = nullptr;
    QAction* actSearch = nullptr;
    QAction* actexcel = nullptr;
    QAction* actepikriz = nullptr;
    QAction* actkur = nullptr;
    QAction* acthastalik_ekle = nullptr;
    QAction* acthastalik_sil = nullptr;
    QToolBar* tbGenel = nullptr;
    QComboBox* cmbKayitTipi = nullptr;
    QMenu* pmHasta = nullptr;

    // --- pages ---
    QTabWidget* PageControl1 = nullptr;
    QWidget* pgList = nullptr;
    QWidget* pgDetail = nullptr;
    QWidget* pgTakip = nullptr;

    // list page
    ui::DatasetGrid* Grid_Hasta = nullptr;
    QGroupBox* grpKayitArama = nullptr;
    QComboBox* cmb_aramatip = nullptr;
    QLineEdit* txt_arama = nullptr;
    QPushButton* btnara = nullptr;

    // record page
    QLineEdit* cxTC_No = nullptr;
    QLineEdit* cxAd = nullptr;
    QLineEdit* cxSoyad = nullptr;
    ui::DateEdit* cxDOGUM_TARIHI = nullptr;
    QLineEdit* cxYas = nullptr;
    QLineEdit* cxKilo = nullptr;
    QLineEdit* cxKan_Grup = nullptr;
    QLineEdit* cxBoy = nullptr;
    QRadioButton* rbPortEvet = nullptr;
    QRadioButton* rbPortHayir = nullptr;
    QRadioButton* rbErkek = nullptr;
    QRadioButton* rbKadin = nullptr;
    QLineEdit* cxTel1 = nullptr;
    QLineEdit* cxTel2 = nullptr;
    PopupLookupCombo* cxSehir_Id = nullptr;
    PopupLookupCombo* cxIlce_Id = nullptr;
    QPlainTextEdit* cxAdres = nullptr;
    PopupLookupCombo* cxTani_Icd = nullptr;   // "Icd Kod (*)"
    PopupLookupCombo* cxTani_Id = nullptr;    // "Tanı (*)"
    PopupLookupCombo* cxHISTOPATOLOJI_ID = nullptr;
    ui::DateEdit* cxTani_Tarihi = nullptr;
    ui::DateEdit* cxOperasyon_Tarihi = nullptr;
    QComboBox* cxT = nullptr;
    QComboBox* cxN = nullptr;
    QComboBox* cxM = nullptr;
    QComboBox* cxTNM = nullptr;
    QComboBox* cxEVRE = nullptr;
    QPlainTextEdit* cxEk_Bilgi = nullptr;
    QGroupBox* grpEkBilgiler = nullptr;
    QRadioButton* rbSigaraEvet = nullptr;
    QRadioButton* rbSigaraHayir = nullptr;
    QLineEdit* cxSigara_Miktar = nullptr;
    QRadioButton* rbAlkolEvet = nullptr;
    QRadioButton* rbAlkolHayir = nullptr;
    QLineEdit* cxAlkol_Yil = nullptr;
    QLineEdit* cxAlkol_Miktar = nullptr;
    QLineEdit* cxAlkol_Standart = nullptr;
    QLabel* lblAlkolToplam = nullptr;
    ComorbidityPanel* pnlEkHastalik = nullptr;

    // follow-up page
    QTabWidget* PageControl2 = nullptr;
    QWidget* pgTakipList = nullptr;
    QWidget* pgTakipDetail = nullptr;
    ui::DatasetGrid* Grid_Takip = nullptr;
    QCheckBox* chkTumKayitlar = nullptr;
    QFrame* grpLabListe = nullptr;
    QFrame* grpRadyolojiListe = nullptr;
    QFrame* grpNukleerListe = nullptr;
    QToolButton* lblLabListe = nullptr;
    QToolButton* lblRadyolojiListe = nullptr;
    QToolButton* lblNukleerListe = nullptr;
    ui::DatasetGrid* Grid_Lab = nullptr;
    ui::DatasetGrid* Grid_Radyoloji = nullptr;
    ui::DatasetGrid* Grid_Nukleer = nullptr;
    QGroupBox* grpHastaTani = nullptr;
    QGroupBox* grpLaboratuar = nullptr;
    QGroupBox* grpRadyoloji = nullptr;
    QGroupBox* grpNukleer = nullptr;
    QGroupBox* grpGenelAciklama = nullptr;
    QLineEdit* cxTakipTC_NO = nullptr;
    QLineEdit* cxTakipISIM = nullptr;
    QLineEdit* cxTakipKan_Grup = nullptr;
    QRadioButton* rbTakipErkek = nullptr;
    QRadioButton* rbTakipKadin = nullptr;
    ui::LookupCombo* cxTakipTANI_ID = nullptr;
    ui::DateEdit* cxTakipTANI_TARIHI = nullptr;
    QLineEdit* cxTakipBOY = nullptr;
    QLineEdit* cxTakipKILO = nullptr;
    QLineEdit* cxTakipYAS = nullptr;
    ComorbidityPanel* pnlTakipEkHastalik = nullptr;
    QCheckBox* cxLabHBV = nullptr;
    QCheckBox* cxLabHCV = nullptr;
    QCheckBox* cxLabHIV = nullptr;
    QList<QLineEdit*> labEditors;                 // cxLab + field, in the order shown
    QList<QPlainTextEdit*> resultTexts;           // radiology and nuclear texts, then "NOT"
    ui::DateEdit* cxTakipTARIH = nullptr;
    QPlainTextEdit* cxTakipEK_BILGI = nullptr;

    // editing
    ui::BindingSet* bsHasta = nullptr;
    ui::BindingSet* bsTakip = nullptr;
    ui::BindingSet* bsLab = nullptr;
    ui::BindingSet* bsRadyoloji = nullptr;
    ui::BindingSet* bsNukleer = nullptr;
    ui::RecordEditController* ctlHasta = nullptr;
    ui::RecordEditController* ctlTakip = nullptr;

    // The identity number the record had when its edit began (empty after creation).
    const QString& tcNoAtEditStart() const { return m_tcNoAtEditStart; }

signals:
    // After a patient or a follow-up was saved or deleted.
    void patientSaved(const QString& tcNo);
    void followUpSaved(const QString& tcNo);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // patient_window.cpp
    void createQueries();
    void createActions();
    void createToolbarAndMenu();
    void createPages();
    void updateActions();
    void applyPatientCaptions();
    void applyFollowUpCaptions();
    void onPatientDataChanged();
    void showPatientCaptions();
    // The page's caption: the name, cut when long, and the suffix.
    void setPageCaption(QWidget* page, const QString& name, const QString& suffix);
    void onPatientScrolled();
    void onPageChanged(int index);
    void showPage(QWidget* page);
    void runInsert();
    void runEdit();
    void runDelete();
    void runSave();
    void runCancel();
    void runExit();
    void runNavigation(int step);  // 0 first, 1 prior, 2 next, 3 last
    void runSearchCommand();
    void runExport();
    void runAddDisease();
    void runRemoveDisease();
    ComorbidityPanel* activeDiseasePanel() const;

    // patient_list.cpp
    void createListPage();
    // qHasta reads the patient's record (none: empty, with its fields).
    void loadPatient(const QString& tcNo);
    // The list's row as the current record (-1: none).
    void showListedPatient(int row);
    void setListCondition(const QString& condition, const SqlValues& values);
    // What another workstation or this one wrote since the list was read: the list's keys and
    // the rows in view, and the current record, read again.
    void refreshPatients();
    // After this workstation saved or deleted the patient numbered `tcNo` (`before`: the number
    // the list had for it): that row alone read again, the record on the same place.
    void patientWritten(const QString& tcNo, const QString& before);

    // patient_record.cpp
    void setUpDateEditors();
    void createDetailPage();
    void createDetailBindings();
    void readStagingLists();
    void onTcNoCommitted();
    void onBirthDateCommitted();
    void onDateNotAfterToday(ui::DateEdit* editor, const QString& field, const QString& message);
    void onMeasureCommitted(QLineEdit* editor, Dataset& dataset, const QString& field, bool weight);
    void onCityCommitted();
    void onDistrictEntered();
    void onHistopathologyEntered();
    void onStagingCommitted();
    void onAlcoholCommitted();
    void showAlcoholTotal();
    QString patientName() const;

    // patient_record_save.cpp
    void setUpPatientEditing();
    void postPatient();
    bool startPatientEdit();
    void deletePatient();
    // Now, to the second: the time of a new follow-up and of the snapshot row.
    QDateTime visitTime() const;

    // follow_up_page.cpp
    void createFollowUpPage();
    void createFollowUpBindings();
    void enterFollowUpPage();
    void toggleTestList(QFrame* group);
    void fillTestLists();
    void readFollowUps();
    void setTestListColumns();

    // follow_up_records.cpp
    void setUpFollowUpEditing();
    void startFollowUp();
    bool startFollowUpEdit();
    void postFollowUp();
    void cancelFollowUp();
    void deleteFollowUp();
    void openVisitTests(const QVariant& visitTime);
    void startTestRecords(bool editExisting);
    bool testRecordHasValue(const Dataset& test) const;
    QString followUpName() const;

    AppContext& m_ctx;
    std::unique_ptr<ui::Prompter> m_prompter;
    ui::EditorBehaviours* m_keys = nullptr;
    ui::LookupListModel* m_ilModel = nullptr;
    ui::LookupListModel* m_ilceModel = nullptr;       // every district: the list's column
    ui::LookupListModel* m_ilceSecimModel = nullptr;  // the district field's own list
    ui::LookupListModel* m_patolojiSecimModel = nullptr;  // the histopathology field's own list
    ui::LookupListModel* m_taniKodModel = nullptr;
    ui::LookupListModel* m_taniAdModel = nullptr;
    ui::LookupListModel* m_patolojiModel = nullptr;
    ui::LazyListModel* m_hastaList = nullptr;
    QString m_pinnedTcNo;         // the follow-up entry's one patient; empty: the list's
    ui::DatasetTableModel* m_takipModel = nullptr;
    ui::DatasetTableModel* m_labModel = nullptr;
    ui::DatasetTableModel* m_radyolojiModel = nullptr;
    ui::DatasetTableModel* m_nukleerModel = nullptr;
    QList<ComboTextBinding*> m_stagingBindings;  // T, N, M, TNM, Evre
    QString m_tcNoAtEditStart;
    QString m_followUpTcNo;       // the patient whose follow-ups are listed
    QString m_comorbiditiesOf;    // the patient whose comorbidities the record page shows
    int m_pageGuard = 0;          // page changes made by the window itself
    int m_lastPage = 0;
    int m_identityChecks = 0;         // checks run so far
    int m_identityChecksAtLeave = 0;  // when the focus began to leave the number
    bool m_checkingIdentity = false;
    PatientHandler m_courseHandler;
    PatientHandler m_reportHandler;

    friend class PageGuard;
};

}  // namespace zev::patients
