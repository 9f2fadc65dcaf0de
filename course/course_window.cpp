// TF_KurHazirlama: creation with its reference queries, the commands and their enabling, the
// pages, closing and the keys of the window.

#include "course_window.h"

#include "app_context.h"
#include "binding_set.h"
#include "connection.h"
#include "course_texts.h"
#include "dataset_grid.h"
#include "db_error.h"
#include "dialogs_prompter.h"
#include "editor_behaviours.h"
#include "lookup_model.h"
#include "record_edit_controller.h"
#include "sql_exec.h"
#include "values.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zev::course {

using namespace texts;

TF_KurHazirlama::TF_KurHazirlama(AppContext& context, QWidget* parent)
    : QWidget(parent),
      qHasta_Tedavi(context.connection(), QStringLiteral("qHasta_Tedavi")),
      qKurDetayList(context.connection(), QStringLiteral("qKurDetayList")),
      qPlan(context.connection(), QStringLiteral("qPlan")),
      qKur(context.connection(), QStringLiteral("qKur")),
      qTani(context.connection(), QStringLiteral("qTani")),
      qbirim_1(context.connection(), QStringLiteral("qbirim_1")),
      qBirim_2(context.connection(), QStringLiteral("qBirim_2")),
      qTani_Tanim(context.connection(), QStringLiteral("qTani_Tanim")),
      qIlac(context.connection(), QStringLiteral("qIlac")),
      qPatoloji(context.connection(), QStringLiteral("qPatoloji")),
      qIlac_Diger(context.connection(), QStringLiteral("qIlac_Diger")),
      qHasta_Takip(context.connection(), QStringLiteral("qHasta_Takip")),
      qHastane(context.connection(), QStringLiteral("qHastane")),
      qTaniListe(context.connection(), QStringLiteral("qTaniListe")),
      qHasta_Tedavi_Detay(context.connection(), QStringLiteral("qHasta_Tedavi_Detay")),
      qHastaUygulama(context.connection(), QStringLiteral("qHastaUygulama")),
      m_ctx(context)
{
    setObjectName(QStringLiteral("TF_KurHazirlama"));
    setWindowTitle(kWindowCaption);
    m_prompter = promptThrough(m_ctx.dialogs());
    m_keys = new ui::EditorBehaviours(this);

    createQueries();
    createLookupModels();
    createActions();
    createPages();
    createPrintingCommands();
    createToolbarAndMenu();
    createDetailBindings();
    setUpCourseEditing();
    setUpIntake();
    setUpSafety();

    CourseEntryMode = 1;
    PreviousBsa = 0;
    BsaConfirmed = false;

    tmrKurGun = new QTimer(this);
    tmrKurGun->setObjectName(QStringLiteral("tmrKurGun"));
    tmrKurGun->setInterval(1000);
    connect(tmrKurGun, &QTimer::timeout, this, &TF_KurHazirlama::blinkCycleLabel);
    tmrKurGun->start();

    connect(&qHasta_Tedavi, &Dataset::dataChanged, this, &TF_KurHazirlama::onCourseDataChanged);
    connect(&qHasta_Tedavi, &Dataset::scrolled, this, &TF_KurHazirlama::onCourseDataChanged);
    connect(&qHasta_Tedavi, &Dataset::stateChanged, this, &TF_KurHazirlama::onCourseStateChanged);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TF_KurHazirlama::onPageChanged);

    // Keys typed anywhere in the window set the main window's idle counter back.
    qApp->installEventFilter(this);
    m_ctx.setIdleTimerEnabled(false);

    showPage(pgList);
    m_lastPage = PageControl1->currentIndex();
    onCourseDataChanged();
}

TF_KurHazirlama::~TF_KurHazirlama()
{
    qApp->removeEventFilter(this);
    // The pages go after the queries: the focus leaves them now, while the window is whole.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
}

void TF_KurHazirlama::createQueries()
{
    // The course records first, then the drug names, the reference lists in their order, the
    // patient diagnoses and the hospital, then the main window's diagnosis and doctor lists.
    qHasta_Tedavi.setSql(QStringLiteral("SELECT k.*  FROM t_hasta_kur k"));
    qKurDetayList.setSql(QStringLiteral("Select * From t_kur_detay"));
    qHasta_Takip.setSql(QStringLiteral("SELECT DISTINCT ht.TANI_ID, ti.ID, ti.ACIKLAMA, ht.TC_NO  FROM\n"
                                       "( t_hasta_takip ht  LEFT OUTER JOIN t_tani_icd ti ON ht.TANI_ID=ti.ID)\n"
                                       "ORDER BY ti.ACIKLAMA"));
    auto openDirectly = [this](Dataset& q) {
        try {
            q.open();
        } catch (const DbError& e) {
            m_ctx.connection().reportError(QStringLiteral("Hata"), errorBoxText(e.message(), e.statement()));
        }
    };
    openDirectly(qHasta_Tedavi);
    openDirectly(qKurDetayList);
    const SqlMode open = SqlMode::Open;
    ExecuteSql(qPlan, QStringLiteral("SELECT * FROM t_plan ORDER BY ID"), open);
    ExecuteSql(qKur, QStringLiteral("SELECT * FROM t_kur ORDER BY ID"), open);
    ExecuteSql(qTani, QStringLiteral("SELECT * FROM t_tani ORDER BY ID"), open);
    ExecuteSql(qbirim_1, QStringLiteral("SELECT BIRIM_1 FROM t_kur_detay GROUP BY BIRIM_1 order by BIRIM_1"), open);
    ExecuteSql(qBirim_2, QStringLiteral("SELECT BIRIM_2 FROM t_kur_detay GROUP BY BIRIM_2 order by BIRIM_2"), open);
    ExecuteSql(qTani_Tanim, QStringLiteral("SELECT * FROM t_tani_tanim ORDER BY ID"), open);
    ExecuteSql(qIlac, QStringLiteral("SELECT * FROM t_ilac ORDER BY ILAC_ID"), open);
    ExecuteSql(qPatoloji, QStringLiteral("SELECT * FROM t_tani_patoloji "), open);
    ExecuteSql(qIlac_Diger, QStringLiteral("SELECT * FROM t_kur_detay WHERE STATU=2 "), open);
    openDirectly(qHasta_Takip);
    qHastane.setSql(QStringLiteral("SELECT * FROM t_hastane_tanim"));
    openDirectly(qHastane);
    try {
        m_ctx.openLookups();
    } catch (const DbError& e) {
        m_ctx.connection().reportError(QStringLiteral("Hata"), errorBoxText(e.message(), e.statement()));
    }
    // The grid names every course's protocol, whatever group the protocol list is narrowed to.
    ExecuteSql(qTaniListe, QStringLiteral("SELECT * FROM t_tani ORDER BY ID"), open);
    // Empty until a course is shown, but with their fields.
    ExecuteSql(qHasta_Tedavi_Detay, QStringLiteral("Select * From t_hasta_kur_detay where HASTA_KUR_ID=:ID ORDER BY SIRA_NO"),
               SqlValues{{QStringLiteral("ID"), -1}});
    ExecuteSql(qHastaUygulama, QStringLiteral("Select * From t_hasta_kur_uygulama where KUR_ID=:KUR_ID AND TC_NO=:TC_NO"),
               SqlValues{{QStringLiteral("KUR_ID"), -1}, {QStringLiteral("TC_NO"), QStringLiteral("-1")}});
}

void TF_KurHazirlama::createLookupModels()
{
    // One list per source, shared by the grid's columns and the detail page's fields.
    m_taniTanimModel = new ui::LookupListModel(qTani_Tanim, QStringLiteral("ID"), QStringLiteral("ACIKLAMA"), this);
    m_protocolModel = new ui::LookupListModel(qTani, QStringLiteral("ID"), QStringLiteral("ACIKLAMA"), this);
    m_protocolTextModel = new ui::LookupListModel(qTaniListe, QStringLiteral("ID"), QStringLiteral("ACIKLAMA"), this);
    m_planModel = new ui::LookupListModel(qPlan, QStringLiteral("ID"), QStringLiteral("ACIKLAMA"), this);
    m_patolojiModel = new ui::LookupListModel(qPatoloji, QStringLiteral("ID"), QString::fromUtf8("PATOLOJİ"), this);
    m_diagnosisModel = new ui::LookupListModel(qHasta_Takip, QStringLiteral("TANI_ID"), QStringLiteral("ACIKLAMA"), this);
    m_icdModel = new ui::LookupListModel(m_ctx.qTaniIcd, QStringLiteral("ID"), QStringLiteral("DEGER"), this);
    m_icdTitleModel = new ui::LookupListModel(m_ctx.qTaniIcd, QStringLiteral("ID"), QStringLiteral("ACIKLAMA"), this);
    m_doctorModel = new ui::LookupListModel(m_ctx.qDoktor, QStringLiteral("ID"), QStringLiteral("ISIM"), this);
}

void TF_KurHazirlama::createActions()
{
    struct Def {
        QAction* TF_KurHazirlama::*action;
        const char* name;
        QString caption;
        const char* shortcut;
        bool built;
    };
    const Def defs[] = {
        {&TF_KurHazirlama::actInsert, "actInsert", kInsert, "F4", false},
        {&TF_KurHazirlama::actEdit, "actEdit", kEdit, "", false},
        {&TF_KurHazirlama::actcancel, "actcancel", kCancel, "", false},
        {&TF_KurHazirlama::actDelete, "actDelete", kDelete, "", false},
        {&TF_KurHazirlama::actSave, "actSave", kSave, "", true},
        {&TF_KurHazirlama::actExit, "actExit", kExit, "", true},
        {&TF_KurHazirlama::actfirst, "actfirst", kFirst, "", true},
        {&TF_KurHazirlama::actprior, "actprior", kPrior, "", true},
        {&TF_KurHazirlama::actnext, "actnext", kNext, "", true},
        {&TF_KurHazirlama::actlast, "actlast", kLast, "", true},
        {&TF_KurHazirlama::actsearch, "actsearch", kSearch, "F3", true},
        {&TF_KurHazirlama::actList, "actList", kPatientList, "F2", false},
        {&TF_KurHazirlama::acttakip, "acttakip", kFollowUp, "", false},
        {&TF_KurHazirlama::actrapor_yazdir, "actrapor_yazdir", kPrint, "", true},
        {&TF_KurHazirlama::actkurexcel, "actkurexcel", kExcel, "", true},
        {&TF_KurHazirlama::actonay, "actonay", kApprove, "", false},
        {&TF_KurHazirlama::actkuronceki, "actkuronceki", kPreviousValues, "", false},
        {&TF_KurHazirlama::actilac_ekle, "actilac_ekle", kAddDrug, "", false},
        {&TF_KurHazirlama::actilac_sil, "actilac_sil", kRemoveDrug, "", false},
        {&TF_KurHazirlama::actilac_yukari, "actilac_yukari", kDrugUp, "", false},
        {&TF_KurHazirlama::actilac_asagi, "actilac_asagi", kDrugDown, "", false},
        {&TF_KurHazirlama::actuygulama_ekle, "actuygulama_ekle", kAddDate, "", false},
        {&TF_KurHazirlama::actuygulama_sil, "actuygulama_sil", kRemoveDate, "", false},
        {&TF_KurHazirlama::actGfrHesapla, "actGfrHesapla", kComputeGfr, "", true},
        {&TF_KurHazirlama::actdozHesapla, "actdozHesapla", kComputeDoses, "", true},
    };
    for (const Def& d : defs) {
        auto* a = new QAction(d.caption, this);
        a->setObjectName(QString::fromLatin1(d.name));
        if (*d.shortcut) {
            a->setShortcut(QKeySequence(QString::fromLatin1(d.shortcut), QKeySequence::PortableText));
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        addAction(a);
        this->*d.action = a;
        if (!d.built)
            m_notBuilt.insert(a);
    }
    actList->setIconText(kPatientListShort);
    connect(actExit, &QAction::triggered, this, &TF_KurHazirlama::runExit);
    connect(actfirst, &QAction::triggered, this, [this] { runNavigation(0); });
    connect(actprior, &QAction::triggered, this, [this] { runNavigation(1); });
    connect(actnext, &QAction::triggered, this, [this] { runNavigation(2); });
    connect(actlast, &QAction::triggered, this, [this] { runNavigation(3); });
    connect(actsearch, &QAction::triggered, this, &TF_KurHazirlama::runSearchCommand);
    connect(actSave, &QAction::triggered, this, [this] { SaveCourse(); });
}

void TF_KurHazirlama::createToolbarAndMenu()
{
    tbGenel = new QToolBar(QStringLiteral("Genel"), this);
    tbGenel->setObjectName(QStringLiteral("tbGenel"));
    tbGenel->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbGenel->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; } QToolButton { padding: 1px 0px; }"));
    tbGenel->addActions({actInsert, actEdit, actDelete});
    tbGenel->addSeparator();
    tbGenel->addActions({actSave, actcancel});
    tbGenel->addSeparator();
    tbGenel->addActions({actfirst, actprior, actnext, actlast});
    tbGenel->addSeparator();
    tbGenel->addActions({actsearch, actList, acttakip});
    tbGenel->addSeparator();
    tbGenel->addActions({actrapor_yazdir, actkurexcel});
    tbGenel->addSeparator();
    tbGenel->addAction(actExit);

    pmKur = new QMenu(this);
    pmKur->setObjectName(QStringLiteral("pmKur"));
    pmKur->addActions({actInsert, actEdit, actcancel, actDelete, actList, actExit});
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pmKur->popup(mapToGlobal(pos)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(tbGenel);
    layout->addWidget(PageControl1, 1);
}

void TF_KurHazirlama::createPages()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    struct Page {
        QWidget* TF_KurHazirlama::*page;
        const char* name;
        QString caption;
    };
    const Page pages[] = {
        {&TF_KurHazirlama::pgList, "pgList", kPageList},
        {&TF_KurHazirlama::pgDetail, "pgDetail", kPageDetail},
        {&TF_KurHazirlama::pgIlac, "pgIlac", kPageLeaflets},
        {&TF_KurHazirlama::pgResources, "pgResources", kPageResources},
        {&TF_KurHazirlama::pgSUT, "pgSUT", kPageSut},
        {&TF_KurHazirlama::pgIlacRaporu, "pgIlacRaporu", kPageDrugReport},
    };
    for (const Page& p : pages) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(p.name));
        PageControl1->addTab(w, p.caption);
        this->*p.page = w;
    }
    createListPage();
    createDetailPage();
    createHistoryPages();
}

void TF_KurHazirlama::setUpCourseEditing()
{
    ctlKur = new ui::RecordEditController(qHasta_Tedavi, *m_prompter, bsKur, this);
    ctlKur->setTitle(kWarning);
    ctlKur->setFirstField(cxTC_No);
    // A course being prepared is never discarded by closing: the window stays and the save runs.
    ctlKur->setCloseRefusal(kCompleteFirst, [this] {
        if (actSave->isEnabled())
            actSave->trigger();
    });
    ctlKur->guardClose(this);
    ctlKur->setUpdateActions([this] { ApplyCourseEnabling(); });
}

bool TF_KurHazirlama::isEditingCourse() const
{
    return qHasta_Tedavi.isEditing();
}

bool TF_KurHazirlama::isInsertingCourse() const
{
    return qHasta_Tedavi.state() == Dataset::State::Insert;
}

void TF_KurHazirlama::enable(QAction* action, bool rule)
{
    action->setEnabled(rule && isBuilt(action));
}

void TF_KurHazirlama::ApplyCourseEnabling()
{
    if (!actInsert || !PageControl1 || !bsKur)
        return;
    const bool editing = isEditingCourse();
    const bool hasCourse = qHasta_Tedavi.isOpen() && !qHasta_Tedavi.isEmpty()
                           && qHasta_Tedavi.field(QStringLiteral("Id")).asInteger() > 0;
    QWidget* page = PageControl1->currentWidget();
    const bool onDetail = page == pgDetail;
    const bool browsingCourse = !editing && hasCourse;

    enable(actInsert, !editing);
    enable(actExit, !editing);
    enable(actEdit, browsingCourse);
    enable(actDelete, browsingCourse);
    enable(actSave, editing);
    enable(actcancel, editing);
    for (QAction* a : {actfirst, actprior, actnext, actlast})
        enable(a, browsingCourse);
    enable(actrapor_yazdir, browsingCourse && (onDetail || page == pgList));
    for (QAction* a : {actilac_ekle, actilac_sil, actilac_yukari, actilac_asagi, actuygulama_ekle, actuygulama_sil})
        enable(a, editing);
    enable(actkurexcel, (!editing || page == pgResources) && pageHasExport(page));
    if (actilac_kaydet)
        enable(actilac_kaydet, editing);
    enable(actonay, !editing && onDetail);
    enable(actkuronceki, !editing && onDetail);
    enable(actsearch, !editing);
    enable(actList, !editing);
    enable(acttakip, true);
    enable(actGfrHesapla, editing);
    enable(actdozHesapla, editing);
    if (actKurDogrula)
        enable(actKurDogrula, browsingCourse);
    applyDoseEnabling();

    // The premedication and favourite commands come with their own steps.
    for (QWidget* w : {static_cast<QWidget*>(btnEmezis), static_cast<QWidget*>(btnFavori),
                       static_cast<QWidget*>(btnPremedikasyon)})
        w->setEnabled(false);
    applyDrugEditingEnabling();
    bsKur->applyState();
}

void TF_KurHazirlama::onCourseDataChanged()
{
    ApplyCourseEnabling();
    if (!qHasta_Tedavi.isOpen() || qHasta_Tedavi.isEmpty())
        return;
    // The values before this course: what is typed into the course being prepared is compared
    // with them, never taken for them.
    if (!isEditingCourse()) {
        PreviousHeight = qHasta_Tedavi.field(QStringLiteral("Boy")).asDouble();
        PreviousWeight = qHasta_Tedavi.field(QStringLiteral("Kilo")).asDouble();
        PreviousBsa = qHasta_Tedavi.field(QStringLiteral("Vya")).asDouble();
    }
    const QString name = qHasta_Tedavi.field(QStringLiteral("Isim")).asString();
    if (!name.isEmpty()) {
        const QDateTime when = qHasta_Tedavi.field(QStringLiteral("KUR_TARIHI")).asDateTime();
        const QString date = when.isValid() && !values::isEmptyDate(when.date()) ? QLocale().toString(when.date(), values::shortDateFormat()) : QString();
        PageControl1->setTabText(PageControl1->indexOf(pgDetail), name + QStringLiteral(" - ") + date + kDetailCaptionSuffix);
    }
}

void TF_KurHazirlama::onCourseStateChanged()
{
    ApplyCourseEnabling();
}

void TF_KurHazirlama::showPage(QWidget* page)
{
    ++m_pageGuard;
    PageControl1->setCurrentWidget(page);
    --m_pageGuard;
}

void TF_KurHazirlama::onPageChanged(int index)
{
    // While a course is being prepared the user stays with it.
    if (m_pageGuard == 0 && isEditingCourse()) {
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(m_lastPage);
        return;
    }
    m_lastPage = index;
    if (PageControl1->widget(index) == pgDetail)
        enterDetailPage();
    onHistoryPageChanged(PageControl1->widget(index));
    if (PageControl1->widget(index) == pgIlacRaporu)
        enterDrugUsagePage();
    ApplyCourseEnabling();
}

void TF_KurHazirlama::runExit()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void TF_KurHazirlama::blinkCycleLabel()
{
    if (lblkur_gun->text() == kEmptyLabel)
        return;
    QPalette p = lblkur_gun->palette();
    const bool black = p.color(QPalette::WindowText) == QColor(Qt::black);
    p.setColor(QPalette::WindowText, black ? QColor(Qt::red) : QColor(Qt::black));
    lblkur_gun->setPalette(p);
}

bool TF_KurHazirlama::eventFilter(QObject* watched, QEvent* event)
{
    if (detailPageEvent(watched, event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == this || isAncestorOf(widget)))
            m_ctx.inactivityCounter = 0;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zev::course
