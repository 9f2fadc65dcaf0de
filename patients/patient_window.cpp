// TF_Hasta: creation, the shared commands and their enabling, the pages and the closing rule.

#include "patient_window.h"

#include "app_context.h"
#include "dialogs_prompter.h"
#include "binding_set.h"
#include "connection.h"
#include "dataset_grid.h"
#include "date_edit.h"
#include "db_error.h"
#include "dialogs.h"
#include "editor_behaviours.h"
#include "grid_export.h"
#include "lazy_list_model.h"
#include "lookup_model.h"
#include "patient_texts.h"
#include "record_edit_controller.h"
#include "sql_exec.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace zev::patients {

using namespace texts;

// Page changes the window makes itself are not refused.
class PageGuard {
public:
    explicit PageGuard(TF_Hasta& w) : m_w(w) { ++m_w.m_pageGuard; }
    ~PageGuard() { --m_w.m_pageGuard; }
    PageGuard(const PageGuard&) = delete;
    PageGuard& operator=(const PageGuard&) = delete;

private:
    TF_Hasta& m_w;
};

namespace {

const QKeySequence kExitKey(QStringLiteral("Ctrl+F4"), QKeySequence::PortableText);

bool isExitKey(const QKeyEvent* e)
{
    return QKeySequence(e->keyCombination()) == kExitKey;
}

}  // namespace

TF_Hasta::TF_Hasta(AppContext& context, QWidget* parent)
    : QWidget(parent),
      qHasta(context.connection(), QStringLiteral("qHasta")),
      qEkHastalik(context.connection(), QStringLiteral("qEkHastalik")),
      qEkHastalikTakip(context.connection(), QStringLiteral("qEkHastalikTakip")),
      qTani(context.connection(), QStringLiteral("qTani")),
      qPatoloji(context.connection(), QStringLiteral("qPatoloji")),
      qEvre(context.connection(), QStringLiteral("qEvre")),
      qIlceSecim(context.connection(), QStringLiteral("qIlceSecim")),
      qPatolojiSecim(context.connection(), QStringLiteral("qPatolojiSecim")),
      qHastaTakip(context.connection(), QStringLiteral("qHastaTakip")),
      qHastaLab(context.connection(), QStringLiteral("qHastaLab")),
      qHastaRadyolji(context.connection(), QStringLiteral("qHastaRadyolji")),
      qHastaNukleer(context.connection(), QStringLiteral("qHastaNukleer")),
      qLabListe(context.connection(), QStringLiteral("qLabListe")),
      qRadyolojiListe(context.connection(), QStringLiteral("qRadyolojiListe")),
      qNukleerListe(context.connection(), QStringLiteral("qNukleerListe")),
      qKontrol(context.connection(), QStringLiteral("qKontrol")),
      qYaz(context.connection(), QStringLiteral("qYaz")),
      m_ctx(context)
{
    setObjectName(QStringLiteral("TF_Hasta"));
    setWindowTitle(kWindowCaption);
    m_prompter = promptThrough(m_ctx.dialogs());
    m_keys = new ui::EditorBehaviours(this);

    createQueries();
    createActions();
    createPages();
    createToolbarAndMenu();
    createDetailBindings();
    createFollowUpBindings();
    setUpPatientEditing();
    setUpFollowUpEditing();
    setUpDateEditors();

    connect(&qHasta, &Dataset::dataChanged, this, &TF_Hasta::onPatientDataChanged);
    connect(&qHasta, &Dataset::scrolled, this, &TF_Hasta::onPatientScrolled);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TF_Hasta::onPageChanged);

    // Keys typed anywhere in the window set the main window's idle counter back; the window's
    // own Ctrl+F4 comes before the main window's.
    qApp->installEventFilter(this);
    m_ctx.setIdleTimerEnabled(false);

    {
        PageGuard guard(*this);
        PageControl1->setCurrentWidget(pgList);
    }
    m_lastPage = PageControl1->currentIndex();
    applyPatientCaptions();
    onPatientDataChanged();
    updateActions();
}

TF_Hasta::~TF_Hasta()
{
    qApp->removeEventFilter(this);
    // The pages are destroyed after the queries and this body: the focus leaves them now, while
    // the window is whole, and the hooks that would act on its leaving go first.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    qDeleteAll(findChildren<EventHook*>(Qt::FindDirectChildrenOnly));
}

void TF_Hasta::setUpDateEditors()
{
    for (ui::DateEdit* d : findChildren<ui::DateEdit*>())
        d->setToday([this] { return m_ctx.now().date(); });
    // Dates that cannot lie ahead: a two-digit year is of this century only up to this year.
    for (ui::DateEdit* d : {cxDOGUM_TARIHI, cxTani_Tarihi, cxOperasyon_Tarihi, cxTakipTANI_TARIHI})
        d->setPastOnly(true);
    // The test records are typed on the follow-up page and refused there in the same way.
    for (ui::BindingSet* set : {bsLab, bsRadyoloji, bsNukleer})
        set->setPrompter(m_prompter.get(), kWarning);
}

void TF_Hasta::createQueries()
{
    const SqlMode open = SqlMode::Open;
    loadPatient(QString());
    ExecuteSql(qTani, QStringLiteral("SELECT * FROM t_tani_icd ORDER BY ID"), open);
    const QString histopathologies = QStringLiteral(
        "SELECT P.*,D.ICD_GENEL,D.ID AS ICD_ID FROM t_tani_patoloji P,t_tani_icd D WHERE p.ICD_ALT=D.ICD_ALT");
    ExecuteSql(qPatoloji, histopathologies, open);
    ExecuteSql(qPatolojiSecim, histopathologies, open);
    ExecuteSql(qEvre, QStringLiteral("SELECT * FROM t_evre_hersey"), open);
    ExecuteSql(qIlceSecim, QStringLiteral("SELECT * FROM t_ilce ORDER BY ILCEID"), open);
    try {
        m_ctx.openLookups();
    } catch (const DbError& e) {
        m_ctx.connection().reportError(QStringLiteral("Hata"), errorBoxText(e.message(), e.statement()));
    }
    // Empty until a patient's follow-ups are shown, but with their fields.
    const SqlValues nobody{{QStringLiteral("TC_NO"), QStringLiteral("-1")}};
    ExecuteSql(qHastaTakip, QStringLiteral("Select * From t_hasta_takip where TC_NO=:TC_NO"), nobody);
    for (auto [q, table] : {std::pair{&qHastaLab, "t_hasta_lab"}, std::pair{&qLabListe, "t_hasta_lab"},
                            std::pair{&qHastaRadyolji, "t_hasta_radyoloji"},
                            std::pair{&qRadyolojiListe, "t_hasta_radyoloji"},
                            std::pair{&qHastaNukleer, "t_hasta_nukleer"},
                            std::pair{&qNukleerListe, "t_hasta_nukleer"}})
        ExecuteSql(*q, QStringLiteral("Select * From %1 where TC_NO=:TC_NO").arg(QLatin1String(table)), nobody);
}

void TF_Hasta::createActions()
{
    struct Def {
        QAction* TF_Hasta::*action;
        const char* name;
        QString caption;
        const char* shortcut;
        void (TF_Hasta::*slot)();
    };
    const Def defs[] = {
        {&TF_Hasta::actInsert, "actInsert", kInsertPatient, "F4", &TF_Hasta::runInsert},
        {&TF_Hasta::actEdit, "actEdit", kEditPatient, "Ctrl+D", &TF_Hasta::runEdit},
        {&TF_Hasta::actDelete, "actDelete", kDeletePatient, "Del", &TF_Hasta::runDelete},
        {&TF_Hasta::actSave, "actSave", kSave, "Ctrl+S", &TF_Hasta::runSave},
        {&TF_Hasta::actCancel, "actCancel", kCancel, "Ctrl+I", &TF_Hasta::runCancel},
        {&TF_Hasta::actExit, "actExit", kExit, "Ctrl+F4", &TF_Hasta::runExit},
        {&TF_Hasta::actFirstRecord, "actFirstRecord", kFirst, "", nullptr},
        {&TF_Hasta::actPriorRecord, "actPriorRecord", kPrior, "", nullptr},
        {&TF_Hasta::actNextRecord, "actNextRecord", kNext, "", nullptr},
        {&TF_Hasta::actLastRecord, "actLastRecord", kLast, "", nullptr},
        {&TF_Hasta::actSearch, "actSearch", kSearch, "F3", &TF_Hasta::runSearchCommand},
        {&TF_Hasta::actexcel, "actexcel", kExcel, "", &TF_Hasta::runExport},
        {&TF_Hasta::actepikriz, "actepikriz", kReport, "Ctrl+P", nullptr},
        {&TF_Hasta::actkur, "actkur", kCourse, "", nullptr},
        {&TF_Hasta::acthastalik_ekle, "acthastalik_ekle", kAddDisease, "", &TF_Hasta::runAddDisease},
        {&TF_Hasta::acthastalik_sil, "acthastalik_sil", kRemoveDisease, "", &TF_Hasta::runRemoveDisease},
    };
    for (const Def& d : defs) {
        auto* a = new QAction(d.caption, this);
        a->setObjectName(QString::fromLatin1(d.name));
        if (*d.shortcut) {
            a->setShortcut(QKeySequence(QString::fromLatin1(d.shortcut), QKeySequence::PortableText));
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        if (d.slot)
            connect(a, &QAction::triggered, this, d.slot);
        addAction(a);
        this->*d.action = a;
    }
    actCancel->setToolTip(kCancelHint);
    actCancel->setStatusTip(kCancelHint);
    connect(actFirstRecord, &QAction::triggered, this, [this] { runNavigation(0); });
    connect(actPriorRecord, &QAction::triggered, this, [this] { runNavigation(1); });
    connect(actNextRecord, &QAction::triggered, this, [this] { runNavigation(2); });
    connect(actLastRecord, &QAction::triggered, this, [this] { runNavigation(3); });
    connect(actkur, &QAction::triggered, this, [this] {
        if (m_courseHandler)
            m_courseHandler(*this, qHasta.isOpen() ? qHasta.field(QStringLiteral("TC_No")).asString() : QString());
    });
    connect(actepikriz, &QAction::triggered, this, [this] {
        if (m_reportHandler)
            m_reportHandler(*this, qHasta.isOpen() ? qHasta.field(QStringLiteral("TC_No")).asString() : QString());
    });
}

void TF_Hasta::setCourseHandler(PatientHandler handler)
{
    m_courseHandler = std::move(handler);
    updateActions();
}

void TF_Hasta::setReportHandler(PatientHandler handler)
{
    m_reportHandler = std::move(handler);
    updateActions();
}

void TF_Hasta::createToolbarAndMenu()
{
    tbGenel = new QToolBar(QStringLiteral("Genel"), this);
    tbGenel->setObjectName(QStringLiteral("tbGenel"));
    tbGenel->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Every command stays in view on a 1366 pixel wide screen.
    tbGenel->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; } QToolButton { padding: 1px 0px; }"));
    tbGenel->addActions({actInsert, actEdit, actDelete});
    tbGenel->addSeparator();
    tbGenel->addActions({actSave, actCancel});
    tbGenel->addSeparator();
    tbGenel->addActions({actFirstRecord, actPriorRecord, actNextRecord, actLastRecord});
    tbGenel->addSeparator();
    tbGenel->addAction(actSearch);
    tbGenel->addSeparator();
    tbGenel->addAction(actepikriz);
    tbGenel->addSeparator();
    tbGenel->addAction(actkur);
    tbGenel->addSeparator();
    tbGenel->addAction(actExit);
    tbGenel->addSeparator();
    cmbKayitTipi = new QComboBox(tbGenel);
    cmbKayitTipi->setObjectName(QStringLiteral("cmbKayitTipi"));
    cmbKayitTipi->setToolTip(kRecordKind);
    // The fifth, empty entry exports nothing.
    cmbKayitTipi->addItems({QStringLiteral("Excel"), QStringLiteral("Xml"), QStringLiteral("Txt"),
                            QStringLiteral("Html"), QString()});
    tbGenel->addWidget(cmbKayitTipi);
    tbGenel->addAction(actexcel);

    pmHasta = new QMenu(this);
    pmHasta->setObjectName(QStringLiteral("pmHasta"));
    pmHasta->addActions({actInsert, actEdit, actDelete, actSave, actCancel, actExit, actepikriz});
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pmHasta->popup(mapToGlobal(pos)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(tbGenel);
    layout->addWidget(PageControl1, 1);
}

void TF_Hasta::createPages()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setElideMode(Qt::ElideRight);
    pgList = new QWidget;
    pgList->setObjectName(QStringLiteral("pgList"));
    pgDetail = new QWidget;
    pgDetail->setObjectName(QStringLiteral("pgDetail"));
    pgTakip = new QWidget;
    pgTakip->setObjectName(QStringLiteral("pgTakip"));
    PageControl1->addTab(pgList, kPageList);
    PageControl1->addTab(pgDetail, kPageDetail);
    PageControl1->addTab(pgTakip, kPageFollowUp);
    createListPage();
    createDetailPage();
    createFollowUpPage();
}

bool TF_Hasta::isEditingPatient() const
{
    return qHasta.isEditing();
}

bool TF_Hasta::isEditingFollowUp() const
{
    return qHastaTakip.isEditing();
}

bool TF_Hasta::followUpPageShown() const
{
    return PageControl1 && PageControl1->currentWidget() == pgTakip;
}

void TF_Hasta::updateActions()
{
    if (!actInsert || !PageControl1)
        return;
    bool editing;
    bool hasRecord;
    if (followUpPageShown()) {
        editing = isEditingFollowUp();
        hasRecord = qHastaTakip.isOpen() && !qHastaTakip.field(QStringLiteral("TC_NO")).asString().isEmpty();
        for (QGroupBox* g : {grpHastaTani, grpLaboratuar, grpRadyoloji, grpNukleer, grpGenelAciklama})
            g->setEnabled(editing);
    } else {
        editing = isEditingPatient();
        hasRecord = qHasta.isOpen() && !qHasta.field(QStringLiteral("TC_No")).asString().isEmpty();
    }
    actInsert->setEnabled(!editing);
    actEdit->setEnabled(!editing && hasRecord);
    actDelete->setEnabled(!editing && hasRecord);
    actSave->setEnabled(editing);
    actCancel->setEnabled(editing);
    for (QAction* a : {actFirstRecord, actPriorRecord, actNextRecord, actLastRecord, actSearch})
        a->setEnabled(!editing && hasRecord);
    actkur->setEnabled(m_courseHandler && !editing && hasRecord);
    actExit->setEnabled(!editing);
    actepikriz->setEnabled(m_reportHandler && !isEditingPatient() && !isEditingFollowUp());
    actexcel->setEnabled(PageControl1->currentWidget() == pgList);

    pnlEkHastalik->setEditable(isEditingPatient());
    pnlTakipEkHastalik->setEditable(isEditingFollowUp());
    const ComorbidityPanel* panel = activeDiseasePanel();
    acthastalik_ekle->setEnabled(panel && panel->isEditable());
    acthastalik_sil->setEnabled(panel && panel->isEditable());
    bsHasta->applyState();
}

void TF_Hasta::applyPatientCaptions()
{
    actInsert->setText(kInsertPatient);
    actEdit->setText(kEditPatient);
    actDelete->setText(kDeletePatient);
}

void TF_Hasta::applyFollowUpCaptions()
{
    actInsert->setText(kInsertFollowUp);
    actEdit->setText(kEditFollowUp);
    actDelete->setText(kDeleteFollowUp);
}

QString TF_Hasta::patientName() const
{
    if (!qHasta.isOpen())
        return {};
    return qHasta.field(QStringLiteral("Ad")).asString() + QLatin1Char(' ')
           + qHasta.field(QStringLiteral("Soyad")).asString();
}

void TF_Hasta::onPatientDataChanged()
{
    if (!PageControl1)
        return;
    showPatientCaptions();
    if (qPatolojiSecim.filtered())
        qPatolojiSecim.setFiltered(false);
    if (followUpPageShown() && !isEditingFollowUp())
        PageControl2->setCurrentWidget(pgTakipList);
}

void TF_Hasta::setPageCaption(QWidget* page, const QString& name, const QString& suffix)
{
    // A long name is cut, so that the page tabs stay on the screen; the tab's tool tip has it whole.
    constexpr int kLongestName = 40;
    const int i = PageControl1->indexOf(page);
    const bool cut = name.size() > kLongestName;
    PageControl1->setTabText(i, (cut ? name.left(kLongestName - 1) + QChar(0x2026) : name) + suffix);
    PageControl1->setTabToolTip(i, cut ? name + suffix : QString());
}

void TF_Hasta::showPatientCaptions()
{
    const bool hasRecord = qHasta.isOpen() && (qHasta.isEditing() || !qHasta.isEmpty());
    if (hasRecord) {
        setPageCaption(pgDetail, patientName(), kDetailCaptionSuffix);
        setPageCaption(pgTakip, patientName(), kFollowUpCaptionSuffix);
    } else {
        setPageCaption(pgDetail, QString(), kPageDetail);
        setPageCaption(pgTakip, QString(), kPageFollowUp);
    }
}

void TF_Hasta::onPatientScrolled()
{
    if (qHasta.isEditing() || !PageControl1)
        return;
    showPatientCaptions();
    const QString tc = qHasta.isOpen() ? qHasta.field(QStringLiteral("TC_No")).asString() : QString();
    if (PageControl1->currentWidget() == pgDetail && tc != m_comorbiditiesOf)
        LoadPatientComorbidities(tc, *pnlEkHastalik);
    if (followUpPageShown() && !isEditingFollowUp()) {
        if (tc != m_followUpTcNo)
            readFollowUps();
        PageControl2->setCurrentWidget(pgTakipList);
    }
    showAlcoholTotal();
}

void TF_Hasta::showPage(QWidget* page)
{
    PageGuard guard(*this);
    PageControl1->setCurrentWidget(page);
}

void TF_Hasta::onPageChanged(int index)
{
    if (m_pageGuard == 0 && (isEditingPatient() || isEditingFollowUp())) {
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(m_lastPage);
        return;
    }
    m_lastPage = index;
    QWidget* page = PageControl1->widget(index);
    if (page == pgTakip) {
        enterFollowUpPage();
    } else {
        applyPatientCaptions();
    }
    // Every page change reads again, with the search in force, what was written since.
    if (!qHasta.isEditing())
        refreshPatients();
    if (page == pgDetail && !isEditingPatient()) {
        const QString tc = qHasta.isOpen() ? qHasta.field(QStringLiteral("TC_No")).asString() : QString();
        if (!tc.isEmpty())
            LoadPatientComorbidities(tc, *pnlEkHastalik);
        else
            pnlEkHastalik->clear();
        m_comorbiditiesOf = tc;
    }
    updateActions();
}

// ---------------------------------------------------------------- commands

void TF_Hasta::runInsert()
{
    if (followUpPageShown())
        startFollowUp();
    else
        runInsertCommand();
}

void TF_Hasta::runEdit()
{
    if (followUpPageShown())
        startFollowUpEdit();
    else
        startPatientEdit();
}

void TF_Hasta::runEditCommand()
{
    startPatientEdit();
}

void TF_Hasta::runDelete()
{
    if (followUpPageShown())
        deleteFollowUp();
    else
        deletePatient();
}

void TF_Hasta::runSave()
{
    if (followUpPageShown())
        ctlTakip->save();
    else
        ctlHasta->save();
}

void TF_Hasta::runCancel()
{
    if (followUpPageShown())
        cancelFollowUp();
    else
        ctlHasta->cancel();
}

void TF_Hasta::runExit()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void TF_Hasta::runNavigation(int step)
{
    ui::DatasetGrid* grid = followUpPageShown() ? Grid_Takip : Grid_Hasta;
    switch (step) {
    case 0: grid->firstRow(); break;
    case 1: grid->priorRow(); break;
    case 2: grid->nextRow(); break;
    default: grid->lastRow(); break;
    }
}

void TF_Hasta::runSearchCommand()
{
    if (PageControl1->isTabVisible(PageControl1->indexOf(pgList))) {
        showPage(pgList);
        txt_arama->setFocus(Qt::ShortcutFocusReason);
    }
}

void TF_Hasta::runExport()
{
    if (PageControl1->currentWidget() != pgList)
        return;
    stats::ExportGrid(m_ctx, cmbKayitTipi->currentIndex(), *Grid_Hasta, kExportBaseName);
}

ComorbidityPanel* TF_Hasta::activeDiseasePanel() const
{
    if (!PageControl1)
        return nullptr;
    if (PageControl1->currentWidget() == pgDetail)
        return pnlEkHastalik;
    if (PageControl1->currentWidget() == pgTakip)
        return pnlTakipEkHastalik;
    return nullptr;
}

void TF_Hasta::runAddDisease()
{
    if (ComorbidityPanel* p = activeDiseasePanel(); p && p->isEditable())
        p->addPicked();
}

void TF_Hasta::runRemoveDisease()
{
    if (ComorbidityPanel* p = activeDiseasePanel(); p && p->isEditable())
        p->removeFocused();
}

// ---------------------------------------------------------------- closing and keys

void TF_Hasta::closeEvent(QCloseEvent* event)
{
    // The record controller refuses the close while the patient is being edited (its filter
    // sees the event first); a follow-up being edited does not hold the window open.
    QWidget::closeEvent(event);
}

bool TF_Hasta::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::ShortcutOverride) {
        // Ctrl+F4 closes this window, not the program.
        if (isExitKey(key)) {
            event->accept();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    m_ctx.inactivityCounter = 0;
    if (isExitKey(key)) {
        if (actExit->isEnabled())
            actExit->trigger();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zev::patients
