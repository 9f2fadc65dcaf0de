#pragma once
// TF_KurHazirlama "Kür Hazırlama Modülü": the course window. Six pages in PageControl1: the list
// of saved courses with its search, the course detail (patient and course fields, drug table,
// application dates, notes), the drug leaflets, the protocol's sources, the reimbursement
// regulation and the drug usage report. The course record is the current row of qHasta_Tedavi,
// shared by the list and the detail page.
//
// Sources by concern:
//   course_window.cpp   frame: queries, commands, toolbar, menu, pages, enabling, closing, keys
//   course_detail.cpp   detail page: groups, the patient and course fields and their bindings
//   course_list.cpp     list page: grid, search, navigation, loading the detail
//   course_intake.cpp   new course, the patient look-up and series number, the change reason,
//                       the diagnosis group, edit, cancel, delete, the way to the patient window
//   course_tables.cpp   the drug table's model, view and column layout (drug_table_model.h)
//   course_protocol.cpp building the course from the chosen protocol; a saved course's drug rows
//   course_doses.cpp    body surface area, GFR, the doses, typed dose and unit cells
//   course_measures.cpp the height, weight and body surface area checks

#include "command_window.h"
#include "course_rows.h"
#include "dataset.h"
#include "prompter.h"

#include <QSet>
#include <QWidget>
#include <memory>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeView;
class QTreeWidget;

namespace zev {
class AppContext;
class WindowRegistry;
}
namespace zev::course {
class DrugPickerPanel;
class FavoritePanel;
}
namespace zev::ui {
class BindingSet;
class DatasetGrid;
class DatasetTableModel;
class EditorBehaviours;
class LookupCombo;
class LookupListModel;
class RecordEditController;
}

class QStackedWidget;
namespace zev {
class BrowserWidget;
}
namespace zev::forms {
class DrugUsagePage;
}
namespace zev::course {
class LabPanel;
class LabSideLabel;
class LiteraturePage;
class MonographPage;
}

namespace zev::course::safety {
struct CourseInWindow;
struct Override;
using Overrides = std::vector<Override>;
}
namespace zev::course {

class ApplicationTableModel;
class ChangeReasonPanel;
class DrugTableModel;

class TF_KurHazirlama : public QWidget, public CommandWindow {
    Q_OBJECT
public:
    explicit TF_KurHazirlama(AppContext& context, QWidget* parent = nullptr);
    ~TF_KurHazirlama() override;

    AppContext& context() const { return m_ctx; }

    // --- shared routines ---
    // Recomputes the enabled state of the commands and editors; runs after every scroll, state
    // change and data change of qHasta_Tedavi, and after a page change.
    void ApplyCourseEnabling();
    // Kind 0 "T.C. No", 1 "Hasta İsmi", 2 "Tanı" (the diagnosis group's text); the word matches
    // anywhere in the value, an empty word matches every course. A group search that matches no
    // group leaves the list as it was.
    void SearchCourses(int kind, const QString& word);
    // Fills the detail page from the current course and its rows opened in qHasta_Tedavi_Detay
    // and qHastaUygulama: the protocol's schedule label and literature source.
    void ShowCourseDetail();

    bool isEditingCourse() const;
    bool isInsertingCourse() const;

    // --- the drug table (course_tables.cpp) ---
    // The drug table's rows, doses as numbers; the view shows them.
    DrugRows drugRows() const;
    void setDrugRows(DrugRows rows);
    // Empties the drug table, the approval table, the application dates, the "Dikkat" memo and the
    // literature source.
    void ClearCourseTables();

    // --- intake and the course record's life cycle (course_intake.cpp) ---
    // Fills the course being inserted or edited from the patient's latest course (name, diagnosis,
    // measurements, body surface area, blood group, histopathology, group, plan and protocol) or,
    // without one, from the patient record; the age in completed years where the birth date is
    // known. For a number no patient has it offers a new patient.
    void LookUpPatient(const QString& tcNo);
    // A new course with the number entered and confirmed, as "Yeni Kür (F4)" and Enter would.
    void startCourseFor(const QString& tcNo);
    // The main window, through which "Tüm Hasta Listesi", "Takip Ekranı" and the new-patient
    // offer reach the patient window; without one the two commands stay disabled.
    void setWindowRegistry(WindowRegistry* registry);
    ChangeReasonPanel* pnlDegisim = nullptr;  // "Kemoterapi Değişim Sebebi"
    QString DateUpdateAnswer = QStringLiteral("H");  // the date re-spacing question's answer kept
    int FavoriteColumnMark = 0;

    // --- protocol, drug table, doses and body measures (course_protocol.cpp, course_doses.cpp,
    //     course_measures.cpp) ---
    // Builds the drug table, the application rows, the cycle text, the note, the source, the
    // premedication text and the emesis score from the protocol chosen in cxKur_Id (only while the
    // course is being edited or inserted). Discards every hand edit of the drug table.
    void BuildCourseFromProtocol();
    // The body surface area from height and weight, with the rounding question.
    void ComputeBsa();
    // The GFR from weight, creatinine, age in completed years and sex; then the drug table is
    // rebuilt from the protocol.
    void ComputeGfr();
    // Every row's dose by the unit rule and the reduction percentage.
    void RecalculateDoses();
    // The questions about a typed height, weight and body surface area.
    void CheckHeight();
    void CheckWeight();
    void CheckBsaChange();
    // The drug table's model (rows, pictures, editing).
    DrugTableModel* drugTableModel() const { return m_drugModel; }

    // --- saving (course_save.cpp) ---
    // "Kaydet": commits what is being typed, runs the checks and questions in their order, posts
    // the course record with its drug and application rows in one transaction and shows the course
    // list. True when the course was written; a stop leaves the record in insert or edit.
    bool SaveCourse();

    // --- application dates and approval (course_schedule.cpp, course_approval.cpp) ---
    ApplicationRows applicationRows() const;
    void setApplicationRows(ApplicationRows rows);
    // Fills the application dates from qHastaUygulama, in the order the rows were written.
    void LoadApplicationRows();
    // Writes the status (StatusApproved or StatusPlanned) of the focused application: the course
    // record's dates and the application row, together with the dates the re-spacing moved, all in
    // one transaction. False when nothing was written.
    // `overrides`: the safety checks the approval went past, written in the same transaction.
    bool SetApplicationStatus(int status);
    bool SetApplicationStatus(int status, const safety::Overrides& overrides);
    // After the focused row's date changed: the question about the following dates, then their new
    // dates from the protocol's interval.
    void RespaceFollowingDates();
    // Recomputes the popup's commands from the focused row.
    void ApplySchedulePopupEnabling();
    int focusedApplicationRow() const;
    QAction* actonay_kaldir = nullptr;
    QMenu* pUygulama = nullptr;

    // --- queries ---
    Dataset qHasta_Tedavi;        // the course records: the list and the course shown
    Dataset qKurDetayList;        // drug names of the drug table
    Dataset qPlan;
    Dataset qKur;
    Dataset qTani;                // protocols offered by cxKur_Id (narrowed to the group chosen)
    Dataset qbirim_1;
    Dataset qBirim_2;
    Dataset qTani_Tanim;
    Dataset qIlac;
    Dataset qPatoloji;
    Dataset qIlac_Diger;
    Dataset qHasta_Takip;         // the patient's diagnoses, for cxTANI_ICD
    Dataset qHastane;
    Dataset qTaniListe;           // every protocol, for the texts of the course grid
    Dataset qHasta_Tedavi_Detay;  // the drug rows of the course shown
    Dataset qHastaUygulama;       // the application rows of the course's series

    // --- window state ---
    double PreviousHeight = 0;
    double PreviousWeight = 0;
    double PreviousBsa = 0;
    bool BsaConfirmed = false;
    int CourseEntryMode = 1;
    bool WheelOverDates = false;

    // --- commands ---
    QAction* actInsert = nullptr;
    QAction* actEdit = nullptr;
    QAction* actcancel = nullptr;
    QAction* actDelete = nullptr;
    QAction* actSave = nullptr;
    QAction* actExit = nullptr;
    QAction* actfirst = nullptr;
    QAction* actprior = nullptr;
    QAction* actnext = nullptr;
    QAction* actlast = nullptr;
    QAction* actsearch = nullptr;
    QAction* actList = nullptr;
    QAction* acttakip = nullptr;
    QAction* actrapor_yazdir = nullptr;
    QAction* actkurexcel = nullptr;
    QAction* actonay = nullptr;
    QAction* actkuronceki = nullptr;
    QAction* actilac_ekle = nullptr;
    QAction* actilac_sil = nullptr;
    QAction* actilac_yukari = nullptr;
    QAction* actilac_asagi = nullptr;
    QAction* actuygulama_ekle = nullptr;
    QAction* actuygulama_sil = nullptr;
    QAction* actGfrHesapla = nullptr;
    QAction* actdozHesapla = nullptr;
    QToolBar* tbGenel = nullptr;
    QMenu* pmKur = nullptr;

    // --- pages ---
    QTabWidget* PageControl1 = nullptr;
    QWidget* pgList = nullptr;
    QWidget* pgDetail = nullptr;
    QWidget* pgIlac = nullptr;
    QWidget* pgResources = nullptr;
    QWidget* pgSUT = nullptr;
    QWidget* pgIlacRaporu = nullptr;

    // list page
    ui::DatasetGrid* Grid_Kur_ = nullptr;
    QGroupBox* grpKayitArama = nullptr;
    QComboBox* cmb_aramatip = nullptr;
    QLineEdit* txt_arama = nullptr;
    QPushButton* btnara = nullptr;

    // detail page
    QScrollArea* ScrollBox1 = nullptr;
    QGroupBox* grpHastaTaniBilgileri = nullptr;
    QGroupBox* grpilaclar = nullptr;
    QGroupBox* grpUygulama = nullptr;
    QGroupBox* grpDikkat = nullptr;
    QLineEdit* cxTC_No = nullptr;
    QLabel* lblisim = nullptr;
    ui::LookupCombo* cxTani_Id = nullptr;
    ui::LookupCombo* cxKur_Id = nullptr;
    ui::LookupCombo* cxPlan_Id = nullptr;
    QLineEdit* cxBoy = nullptr;
    QLineEdit* cxKilo = nullptr;
    QLineEdit* cxVya = nullptr;
    QLineEdit* cxKreatinin = nullptr;
    QLineEdit* cxYas = nullptr;
    QLineEdit* cxGfr = nullptr;
    QWidget* rdcinsiyet = nullptr;
    QRadioButton* rbErkek = nullptr;
    QRadioButton* rbBayan = nullptr;
    QLineEdit* cxDBTextEdit2 = nullptr;  // "Sıra"
    ui::LookupCombo* cxTANI_ICD = nullptr;
    QLineEdit* cxKAN_GRUBU = nullptr;
    QComboBox* cxPORT = nullptr;
    QWidget* cxYasakli = nullptr;
    QRadioButton* rbKolSag = nullptr;
    QRadioButton* rbKolSol = nullptr;
    QRadioButton* rbKolYok = nullptr;
    ui::LookupCombo* cxHistopatoloji = nullptr;
    QGroupBox* grpKur = nullptr;
    QPlainTextEdit* cxVIZIT_BILGISI = nullptr;
    QPlainTextEdit* memKaynak = nullptr;
    QPushButton* btnDozHesapla = nullptr;
    QPushButton* btnGfrHesapla = nullptr;
    QPushButton* btnEmezis = nullptr;
    QPushButton* btnFavori = nullptr;
    QLabel* lblbaslik = nullptr;
    QLabel* lblkur_gun = nullptr;
    QCheckBox* chkondalik = nullptr;
    QLineEdit* cxYuzde = nullptr;
    QGroupBox* grpLaboratuar = nullptr;
    QTreeView* Tree_Ilac = nullptr;
    QTreeWidget* Tree_Order = nullptr;
    QTreeView* Tree_Uygulama = nullptr;
    QPlainTextEdit* memDikkat = nullptr;
    QPlainTextEdit* cxPREMEDIKASYON = nullptr;
    QPushButton* btnPremedikasyon = nullptr;
    QGroupBox* grpDikkatNot = nullptr;
    QGroupBox* grpPremedikasyon = nullptr;
    QTimer* tmrKurGun = nullptr;  // blinks lblkur_gun

    // editing
    ui::BindingSet* bsKur = nullptr;
    ui::RecordEditController* ctlKur = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // course_window.cpp
    void createQueries();
    void createLookupModels();
    void createActions();
    void createToolbarAndMenu();
    void createPages();
    void setUpCourseEditing();
    void onCourseDataChanged();
    void onCourseStateChanged();
    void onPageChanged(int index);
    void showPage(QWidget* page);
    void runExit();
    void blinkCycleLabel();
    // Whether the command does what its caption says yet; the others stay disabled.
    bool isBuilt(const QAction* action) const { return !m_notBuilt.contains(action); }
    void enable(QAction* action, bool rule);

    // course_detail.cpp
    void createDetailPage();
    void createDetailBindings();
    QWidget* createPatientGroup();
    QWidget* createDrugGroup();
    QWidget* createApplicationGroup();
    QWidget* createNotesGroup();
    // The detail page's mouse: the wheel scrolls the page, clicks fold the drug and notes groups.
    bool detailPageEvent(QObject* watched, QEvent* event);
    void toggleDrugGroup();
    void toggleNotesGroup();
    QWidget* createDrugTable(QWidget* parent);
    // Wires the fields whose typed values recompute the doses or ask about the body measures.
    void connectDoseEvents();

    // course_tables.cpp, course_protocol.cpp, course_doses.cpp, course_measures.cpp
    // Column visibility by content, widths to content, the drug group's height and the page's
    // scroll range.
    void layoutDrugTable();
    void applyDoseEnabling();
    DoseMeasures currentMeasures() const;
    int currentReduction() const;
    double fieldNumberOrZero(const QString& name) const;
    bool onDrugCellTyped(int row, int column, const QString& text);
    void onNoDecimalsToggled(bool on);
    // The premedication text and the emesis score of the drugs in the table.
    void updatePremedicationAndEmesis();
    bool doseFieldKey(QObject* watched, QEvent* event);
    // ShowCourseDetail: the saved drug rows of qHasta_Tedavi_Detay.
    void showSavedDrugRows();

    // course_list.cpp
    void createListPage();
    void runNavigation(int step);  // 0 first, 1 prior, 2 next, 3 last
    void runSearchCommand();
    // Opens the current course's drug and application rows and shows them (Id above 0 only).
    void loadCourseDetail();
    void enterDetailPage();
    void setCycleLabel(const QString& text);
    // The protocol's cycle text into lblkur_gun and its literature source into memKaynak, read
    // through `q`; returns its warning note (NOT_1).
    QVariant showProtocolTexts(const QVariant& protocol, Dataset& q);

    // course_intake.cpp
    void setUpIntake();
    void onCourseRecordChanged();
    void lockCoursePages(bool locked);  // the list and sources pages while a course is prepared
    void setChangeReasonShown(bool shown);
    void emptyCourseChoice();
    void runInsertCourse();
    void onTcNoEdited(const QString& text);
    void onTcNoEntered();
    void askSeries();
    void startNumberedCourse();
    void continuePreviousCourse(const QVariant& id);
    void offerNewPatient(const QString& tcNo);
    void confirmChangeReason();
    void filterProtocols(const QVariant& group);
    void onGroupChosen();
    void beforeProtocolList();
    void onGroupLeft();
    void onGroupEnter();
    void runEditCourse();
    void runCancelCourse();
    void runDeleteCourse();
    void runPatientList();
    void runFollowUp();
    WindowRegistry* m_registry = nullptr;
    bool m_pagesLocked = false;
    bool m_resourcesTabOn = false;

    AppContext& m_ctx;
    std::unique_ptr<ui::Prompter> m_prompter;
    ui::EditorBehaviours* m_keys = nullptr;
    ui::LookupListModel* m_planModel = nullptr;
    ui::LookupListModel* m_taniTanimModel = nullptr;
    ui::LookupListModel* m_protocolModel = nullptr;      // cxKur_Id's list (qTani)
    ui::LookupListModel* m_protocolTextModel = nullptr;  // the grid's (qTaniListe)
    ui::LookupListModel* m_patolojiModel = nullptr;
    ui::LookupListModel* m_diagnosisModel = nullptr;     // the patient's diagnoses (qHasta_Takip)
    ui::LookupListModel* m_icdModel = nullptr;           // every ICD code, for the grid
    ui::LookupListModel* m_icdTitleModel = nullptr;      // their titles, for cxTANI_ICD
    ui::LookupListModel* m_doctorModel = nullptr;
    ui::DatasetTableModel* m_kurModel = nullptr;
    QSet<const QAction*> m_notBuilt;
    bool m_diagnosisChoiceOn = false;  // cxTANI_ICD, enabled by the intake commands
    bool m_sexChoiceOn = false;        // rdcinsiyet, enabled by "Yeni Kür (F4)"
    int m_pageGuard = 0;
    int m_lastPage = 0;
    DrugTableModel* m_drugModel = nullptr;
    ui::LookupListModel* m_drugNameModel = nullptr;  // qKurDetayList
    ui::LookupListModel* m_unitModel = nullptr;      // qbirim_1
    ui::LookupListModel* m_unit2Model = nullptr;     // qBirim_2
    int m_lastEmesisScore = 0;
    bool m_gfrPending = false;  // a typed creatinine waits for its GFR
    bool m_cellTyping = false;
    bool m_computingGfr = false;

    // course_schedule.cpp, course_approval.cpp
    QTreeView* createApplicationTable(QWidget* parent);
    void runApprove();
    void runWithdraw();
    void runReprepare();
    void runAddApplication();
    void runDeleteApplication();
    void onApplicationDateEdited(int row);
    void focusApplication(int row, int column);
    ApplicationTableModel* m_applicationModel = nullptr;
    // Rows given a new date by the re-spacing since the last approval; an approval stores them.
    QList<int> m_respacedRows;

    // --- laboratory group and history views (course_lab.cpp, course_history.cpp) ---
public:
    // Tree_Order: the approved applications of the patient's courses of this series, one column
    // each, with the weight and body surface and every drug's calculated dose given on that date.
    void BuildDoseHistory();
    // Reads the patient's laboratory rows again (kept as they are while a lab row is being edited).
    void LoadPatientLabs(const QString& tcNo);
    bool isLabPanelOpen() const;
    // Opening makes the drug group 300 pixels high, closing gives it back its rows' height.
    void setLabPanelOpen(bool open);
    LabPanel* labPanel() const { return m_lab; }
    MonographPage* monographPage() const { return m_monographs; }
    LiteraturePage* literaturePage() const { return m_literature; }

    QAction* actilac_listesi = nullptr;
    QAction* actrowheight = nullptr;
    LabSideLabel* cxLabel40 = nullptr;  // folds the laboratory group
    QToolBar* tbIlac = nullptr;
    BrowserWidget* Web1 = nullptr;      // made when the regulation is first shown
    QLabel* lblSutMesaj = nullptr;      // instead of the browser when the document is missing

private:
    void createLabGroup();      // fills grpLaboratuar
    void createHistoryPages();  // the monograph, source and regulation pages
    void onHistoryPageChanged(QWidget* page);
    void enterLeafletPage();
    void enterResourcesPage();
    void enterRegulationPage();
    void followLabPatient();

    LabPanel* m_lab = nullptr;
    MonographPage* m_monographs = nullptr;
    LiteraturePage* m_literature = nullptr;
    QStackedWidget* m_sutStack = nullptr;
    // The drug group's height while the laboratory group is open beside its table.
    static constexpr int kLabDrugGroupHeight = 300;

    // --- printing and export (course_printing.cpp) ---
public:
    // "Yazdır": the course order of the course record shown (from the list page, the selected
    // course is loaded into the detail page first).
    void PrintCourseOrder();
    // "Excel'e Kaydet": the list of the page shown (course list, drug leaflets, sources).
    void ExportPageList();
    // "İlaç Listesini Excel'e Gönder": the drug table, named after the patient and the course date.
    void ExportDrugTable();
    forms::DrugUsagePage* drugUsagePage() const { return m_drugUsage; }

    QAction* actilac_kaydet = nullptr;

private:
    void createPrintingCommands();
    void enterDrugUsagePage();
    // Whether "Excel'e Kaydet" has a list to write on the page.
    bool pageHasExport(const QWidget* page) const;

    forms::DrugUsagePage* m_drugUsage = nullptr;

    // --- drug list editing, emesis guidance, premedication and favourites
    //     (course_drug_editing.cpp, course_favorites.cpp) ---
public:
    // The focused row of the drug table; -1 when none.
    int currentDrugRow() const;
    void setCurrentDrugRow(int row);
    // The shown name of a drug (t_kur_detay.ILAC of the row's drug); empty for none.
    QString drugNameOf(const QVariant& drugId) const;
    // PREMEDIKASYON from the protocol's note and the texts in use of the drugs `names` (all the
    // table's drugs, or the one drug taken from the picker); nothing changes for no names.
    void refreshPremedication(const QStringList& names);
    // EMEZIS_TEDAVISI from the drug table's emesis levels.
    void refreshEmesisScore();
    // The shown names of the table's drugs, in row order.
    QStringList drugNames() const;
    // FavoriteColumnMark (above): the number (1..8) of the administration-time column last shown or
    // hidden in the favourite panel; 0 when none. Reset when the course record scrolls or changes
    // state.
    int lastEmesisScore() const { return m_lastEmesisScore; }

    QAction* actEmezis = nullptr;        // "Emezis Uyarı"
    QAction* actFavori = nullptr;        // " Kaydet"
    QAction* actfavorisil = nullptr;     // "Sil"
    QAction* actfavoriekle = nullptr;    // "Veriliş Zamanı - Değer Sütunu Ekle"
    QAction* actfavoricancel = nullptr;  // "Vazgeç"
    QAction* cxVerilisSil = nullptr;     // "Veriliş Zamanı - Değer Sütunu Sil"
    DrugPickerPanel* pnlIlac = nullptr;
    FavoritePanel* grpFavori = nullptr;  // the favourite group, while a favourite is being made

private:
    // course_drug_editing.cpp
    void createDrugEditing();   // the commands, the picker and the favourite panel
    void connectDrugEditing();  // their work, once the window's frame stands
    void applyDrugEditingEnabling();
    void runAddDrug();
    void runTakeDrug();
    void closeDrugPicker();
    void runRemoveDrug();
    void runMoveDrug(int step);  // -1 up, +1 down
    void runEmesisGuidance();
    void runPremedicationEditor();
    bool pickerOpen() const;
    // course_favorites.cpp
    void openFavoritePanel();
    void runSaveFavorite();
    void runDeleteFavorite();
    void runShowDayColumn();
    void runHideDayColumn();
    void runCancelFavorite();
    void closeFavoritePanel();
    // The view column of administration-time cell n (1..8); -1 when the view has none.
    int dayColumn(int n) const;

    // --- clinical safety checks (course_safety.cpp) ---
public:
    // The course as the safety checks see it: the record's weight, age, sex and body surface area,
    // the drug table and the application dates.
    safety::CourseInWindow courseInWindow() const;
    // The "Kümülatif Doz" column: the lifetime figures of the drugs that have a limit, shown only
    // when a row has one.
    void RefreshLifetimeColumn();

    QAction* actKurDogrula = nullptr;  // "Kürü Doğrula"

private:
    void setUpSafety();
    // Before the course is written: the single-dose caps, then the lifetime limits. False stops the
    // save with nothing written. `applications` are the rows the save will write; `overrides`
    // gets what the user went past, for the save to write with the course.
    bool confirmSafetyBeforeSave(const ApplicationRows& applications, safety::Overrides& overrides);
    // Before the application in row `row` is approved, on today's date: the verification, the
    // laboratory values and the lifetime limits. False approves nothing; `overrides` gets what
    // the user went past, for the approval to write.
    bool confirmSafetyBeforeApproval(int row, safety::Overrides& overrides);
    void runVerifyCourse();
    void scheduleLifetimeRefresh();

    bool m_lifetimeRefreshPending = false;
    bool m_refreshingLifetime = false;
};

}  // namespace zev::course
