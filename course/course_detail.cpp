// TF_KurHazirlama, detail page: its four groups stacked in one scrolling area, and the patient
// and course fields bound to qHasta_Tedavi.

#include "course_window.h"

#include "app_context.h"
#include "binding_set.h"
#include "course_texts.h"
#include "editor_behaviours.h"
#include "lab_panel.h"
#include "favorite_panel.h"
#include "label_binding.h"
#include "lookup_combo.h"
#include "lookup_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zev::course {

using namespace texts;

namespace {

// Heights of the lower groups as the page opens (the drug group grows with its rows).
constexpr int kDrugGroupHeight = 300;
constexpr int kApplicationGroupHeight = 220;
constexpr int kNotesGroupHeight = 105;

template <typename W>
W* named(const char* name, QWidget* parent)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLineEdit* lineEdit(const char* name, QWidget* parent, int width)
{
    auto* e = named<QLineEdit>(name, parent);
    e->setMaximumWidth(width);
    return e;
}

ui::LookupCombo* lookupCombo(const char* name, QWidget* parent, int minimumLength)
{
    auto* c = named<ui::LookupCombo>(name, parent);
    c->setMinimumContentsLength(minimumLength);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

QLabel* fieldLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

QTreeWidget* table(const char* name, QWidget* parent)
{
    auto* t = named<QTreeWidget>(name, parent);
    t->setRootIsDecorated(false);
    t->setUniformRowHeights(true);
    t->setAlternatingRowColors(true);
    t->header()->setStretchLastSection(false);
    return t;
}

QToolButton* commandButton(QAction* action, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

}  // namespace

void TF_KurHazirlama::createDetailPage()
{
    createDrugEditing();
    ScrollBox1 = named<QScrollArea>("ScrollBox1", pgDetail);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("ScrollBox1Content"));
    auto* l = new QVBoxLayout(content);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(4);
    l->addWidget(createPatientGroup());
    l->addWidget(createDrugGroup());
    l->addWidget(createApplicationGroup());
    l->addWidget(createNotesGroup());
    l->addStretch(1);
    ScrollBox1->setWidget(content);

    auto* page = new QVBoxLayout(pgDetail);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(ScrollBox1);
}

QWidget* TF_KurHazirlama::createPatientGroup()
{
    grpHastaTaniBilgileri = new QGroupBox(kGroupPatient);
    grpHastaTaniBilgileri->setObjectName(QStringLiteral("grpHastaTaniBilgileri"));
    QGroupBox* g = grpHastaTaniBilgileri;

    cxTC_No = lineEdit("cxTC_No", g, 130);
    lblisim = named<QLabel>("lblisim", g);
    lblisim->setMinimumWidth(220);
    QFont bold = lblisim->font();
    bold.setBold(true);
    lblisim->setFont(bold);
    cxTani_Id = lookupCombo("cxTani_Id", g, 24);
    cxTani_Id->setMaxVisibleItems(20);
    cxKur_Id = lookupCombo("cxKur_Id", g, 40);
    cxKur_Id->setMaxVisibleItems(20);
    cxPlan_Id = lookupCombo("cxPlan_Id", g, 18);
    cxBoy = lineEdit("cxBoy", g, 60);
    cxKilo = lineEdit("cxKilo", g, 60);
    cxVya = lineEdit("cxVya", g, 60);
    cxKreatinin = lineEdit("cxKreatinin", g, 70);
    cxYas = lineEdit("cxYas", g, 60);
    cxGfr = lineEdit("cxGfr", g, 70);
    rdcinsiyet = named<QWidget>("rdcinsiyet", g);
    {
        auto* h = new QHBoxLayout(rdcinsiyet);
        h->setContentsMargins(0, 0, 0, 0);
        rbErkek = new QRadioButton(kMale, rdcinsiyet);
        rbErkek->setObjectName(QStringLiteral("rbErkek"));
        rbBayan = new QRadioButton(kFemale, rdcinsiyet);
        rbBayan->setObjectName(QStringLiteral("rbBayan"));
        h->addWidget(rbErkek);
        h->addWidget(rbBayan);
    }
    cxDBTextEdit2 = lineEdit("cxDBTextEdit2", g, 50);
    cxTANI_ICD = lookupCombo("cxTANI_ICD", g, 24);
    cxKAN_GRUBU = lineEdit("cxKAN_GRUBU", g, 80);
    cxPORT = named<QComboBox>("cxPORT", g);
    cxYasakli = named<QWidget>("cxYasakli", g);
    {
        auto* h = new QHBoxLayout(cxYasakli);
        h->setContentsMargins(0, 0, 0, 0);
        rbKolSag = new QRadioButton(kArmRight, cxYasakli);
        rbKolSag->setObjectName(QStringLiteral("rbKolSag"));
        rbKolSol = new QRadioButton(kArmLeft, cxYasakli);
        rbKolSol->setObjectName(QStringLiteral("rbKolSol"));
        rbKolYok = new QRadioButton(kArmNone, cxYasakli);
        rbKolYok->setObjectName(QStringLiteral("rbKolYok"));
        h->addWidget(rbKolSag);
        h->addWidget(rbKolSol);
        h->addWidget(rbKolYok);
    }
    cxHistopatoloji = lookupCombo("cxHistopatoloji", g, 24);

    btnDozHesapla = new QPushButton(kComputeDoses, g);
    btnDozHesapla->setObjectName(QStringLiteral("btnDozHesapla"));
    btnGfrHesapla = new QPushButton(kComputeGfr, g);
    btnGfrHesapla->setObjectName(QStringLiteral("btnGfrHesapla"));
    btnEmezis = new QPushButton(kEmesisWarning, g);
    btnEmezis->setObjectName(QStringLiteral("btnEmezis"));
    btnFavori = new QPushButton(kFavourite, g);
    btnFavori->setObjectName(QStringLiteral("btnFavori"));

    grpKur = new QGroupBox(kGroupNote, g);
    grpKur->setObjectName(QStringLiteral("grpKur"));
    cxVIZIT_BILGISI = named<QPlainTextEdit>("cxVIZIT_BILGISI", grpKur);
    (new QVBoxLayout(grpKur))->addWidget(cxVIZIT_BILGISI);
    memKaynak = named<QPlainTextEdit>("memKaynak", g);
    memKaynak->setReadOnly(true);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    auto put = [&](int row, int col, const QString& label, QWidget* editor, int span = 1) {
        grid->addWidget(fieldLabel(label, editor, g), row, col * 2, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(editor, row, col * 2 + 1, 1, span * 2 - 1);
    };
    put(0, 0, kLabelTcNo, cxTC_No);
    put(0, 1, kLabelName, lblisim, 3);
    put(1, 0, kLabelGroup, cxTani_Id);
    put(1, 1, kLabelProtocol, cxKur_Id, 3);
    put(2, 0, kLabelPlan, cxPlan_Id);
    put(2, 1, kLabelDiagnosis, cxTANI_ICD);
    put(2, 2, kLabelHistopathology, cxHistopatoloji, 2);
    put(3, 0, kLabelHeight, cxBoy);
    put(3, 1, kLabelWeight, cxKilo);
    put(3, 2, kLabelBsa, cxVya);
    put(3, 3, kLabelAge, cxYas);
    put(4, 0, kLabelCreatinine, cxKreatinin);
    put(4, 1, kLabelGfr, cxGfr);
    grid->addWidget(rdcinsiyet, 4, 5);
    put(4, 3, kLabelSeries, cxDBTextEdit2);
    put(5, 0, kLabelBloodGroup, cxKAN_GRUBU);
    put(5, 1, kLabelPort, cxPORT);
    put(5, 2, kLabelForbiddenArm, cxYasakli, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnDozHesapla, btnGfrHesapla, btnEmezis, btnFavori})
        buttons->addWidget(b);
    buttons->addStretch(1);
    grid->addLayout(buttons, 6, 0, 1, 8);
    grid->setColumnStretch(7, 1);

    auto* side = new QVBoxLayout;
    side->addWidget(grpKur, 1);
    side->addWidget(memKaynak, 1);
    side->addWidget(grpFavori);
    auto* h = new QHBoxLayout(g);
    h->addLayout(grid, 3);
    h->addLayout(side, 2);
    return g;
}

QWidget* TF_KurHazirlama::createDrugGroup()
{
    grpilaclar = new QGroupBox(kGroupDrugs);
    grpilaclar->setObjectName(QStringLiteral("grpilaclar"));
    grpilaclar->setFixedHeight(kDrugGroupHeight);
    QGroupBox* g = grpilaclar;

    lblbaslik = named<QLabel>("lblbaslik", g);
    lblbaslik->setText(kEmptyLabel);
    QFont bold = lblbaslik->font();
    bold.setBold(true);
    lblbaslik->setFont(bold);
    lblkur_gun = named<QLabel>("lblkur_gun", g);
    lblkur_gun->setText(kEmptyLabel);
    lblkur_gun->setFont(bold);
    {
        QPalette p = lblkur_gun->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        lblkur_gun->setPalette(p);
    }
    chkondalik = new QCheckBox(kNoDecimals, g);
    chkondalik->setObjectName(QStringLiteral("chkondalik"));
    cxYuzde = lineEdit("cxYuzde", g, 50);

    auto* commands = new QHBoxLayout;
    commands->addWidget(commandButton(actilac_ekle, g));
    commands->addWidget(commandButton(actilac_sil, g));
    commands->addWidget(chkondalik);
    commands->addWidget(commandButton(actilac_yukari, g));
    commands->addWidget(commandButton(actilac_asagi, g));
    commands->addSpacing(12);
    commands->addWidget(new QLabel(kPercent, g));
    commands->addWidget(cxYuzde);
    commands->addWidget(new QLabel(kReduce, g));
    commands->addStretch(1);

    grpLaboratuar = new QGroupBox(kGroupLab, g);
    grpLaboratuar->setObjectName(QStringLiteral("grpLaboratuar"));
    grpLaboratuar->setFlat(true);
    createLabGroup();

    // The columns of the drug table; the day cells show only when a row has one, the copies of
    // the doses and the position never.
    createDrugTable(g);

    auto* heading = new QHBoxLayout;
    heading->addWidget(lblbaslik, 1);
    heading->addWidget(lblkur_gun);
    auto* v = new QVBoxLayout(g);
    v->setSpacing(3);
    v->addLayout(heading);
    v->addLayout(commands);
    // The laboratory group folds open beside the drug table.
    auto* body = new QHBoxLayout;
    body->setSpacing(3);
    body->addWidget(Tree_Ilac, 1);
    body->addWidget(grpLaboratuar);
    v->addLayout(body, 1);
    return g;
}

QWidget* TF_KurHazirlama::createApplicationGroup()
{
    grpUygulama = new QGroupBox;
    grpUygulama->setObjectName(QStringLiteral("grpUygulama"));
    grpUygulama->setFixedHeight(kApplicationGroupHeight);
    auto* approvals = new QGroupBox(kGroupApprovals, grpUygulama);
    approvals->setObjectName(QStringLiteral("grpOnay"));
    Tree_Order = table("Tree_Order", approvals);
    Tree_Order->setHeaderHidden(true);  // its columns are the approved dates
    (new QVBoxLayout(approvals))->addWidget(Tree_Order);
    auto* dates = new QGroupBox(kGroupDates, grpUygulama);
    dates->setObjectName(QStringLiteral("grpTarihler"));
    Tree_Uygulama = createApplicationTable(dates);
    auto* dateCommands = new QHBoxLayout;
    dateCommands->addWidget(commandButton(actuygulama_ekle, dates));
    dateCommands->addWidget(commandButton(actuygulama_sil, dates));
    dateCommands->addStretch(1);
    auto* dv = new QVBoxLayout(dates);
    dv->addLayout(dateCommands);
    dv->addWidget(Tree_Uygulama, 1);
    auto* h = new QHBoxLayout(grpUygulama);
    h->addWidget(approvals, 1);
    h->addWidget(dates, 1);
    return grpUygulama;
}

QWidget* TF_KurHazirlama::createNotesGroup()
{
    grpDikkat = new QGroupBox;
    grpDikkat->setObjectName(QStringLiteral("grpDikkat"));
    grpDikkat->setFixedHeight(kNotesGroupHeight);
    auto* warning = new QGroupBox(kGroupWarning, grpDikkat);
    warning->setObjectName(QStringLiteral("grpDikkatNot"));
    grpDikkatNot = warning;
    memDikkat = named<QPlainTextEdit>("memDikkat", warning);
    (new QVBoxLayout(warning))->addWidget(memDikkat);
    auto* premedication = new QGroupBox(kGroupPremedication, grpDikkat);
    premedication->setObjectName(QStringLiteral("grpPremedikasyon"));
    grpPremedikasyon = premedication;
    cxPREMEDIKASYON = named<QPlainTextEdit>("cxPREMEDIKASYON", premedication);
    btnPremedikasyon = new QPushButton(kPremedicationButton, premedication);
    btnPremedikasyon->setObjectName(QStringLiteral("btnPremedikasyon"));
    auto* pv = new QHBoxLayout(premedication);
    pv->addWidget(cxPREMEDIKASYON, 1);
    pv->addWidget(btnPremedikasyon);
    auto* h = new QHBoxLayout(grpDikkat);
    h->addWidget(warning, 1);
    h->addWidget(premedication, 1);
    return grpDikkat;
}

void TF_KurHazirlama::toggleDrugGroup()
{
    const int rows = Tree_Ilac->model()->rowCount();
    grpilaclar->setFixedHeight(grpilaclar->height() == kDrugGroupHeight ? rows * 18 + 122 : kDrugGroupHeight);
}

void TF_KurHazirlama::toggleNotesGroup()
{
    grpDikkat->setFixedHeight(grpDikkat->height() > 304 ? kNotesGroupHeight : kNotesGroupHeight + 200);
}

bool TF_KurHazirlama::detailPageEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Wheel && type != QEvent::MouseButtonPress && type != QEvent::Enter && type != QEvent::Leave)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !ScrollBox1 || (widget != ScrollBox1 && !ScrollBox1->isAncestorOf(widget)))
        return false;
    const bool overDates = widget == Tree_Uygulama || Tree_Uygulama->isAncestorOf(widget);
    switch (type) {
    case QEvent::Enter:
    case QEvent::Leave:
        if (widget == Tree_Uygulama)
            WheelOverDates = event->type() == QEvent::Enter;
        return false;
    case QEvent::Wheel: {
        // The dates list scrolls itself while the mouse is over it; everywhere else the wheel
        // turns the page, a page at a time.
        if (WheelOverDates && overDates)
            return false;
        // The laboratory list and values scroll themselves.
        if (isLabPanelOpen() && (widget == labPanel() || labPanel()->isAncestorOf(widget)))
            return false;
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta == 0)
            return false;
        QScrollBar* bar = ScrollBox1->verticalScrollBar();
        bar->setValue(bar->value() + (delta < 0 ? bar->pageStep() : -bar->pageStep()));
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            return false;
        if (widget == grpilaclar) {
            toggleDrugGroup();
            return true;
        }
        if (widget == grpDikkatNot || widget == grpPremedikasyon) {
            // Only the caption: the memo and the button below it are clicked for their own work.
            auto* group = static_cast<QGroupBox*>(widget);
            if (e->position().y() < group->fontMetrics().height() + 4) {
                toggleNotesGroup();
                return true;
            }
        }
        return false;
    }
    default:
        return false;
    }
}

void TF_KurHazirlama::createDetailBindings()
{
    cxTani_Id->setLookupModel(m_taniTanimModel);
    cxKur_Id->setLookupModel(m_protocolModel);
    cxPlan_Id->setLookupModel(m_planModel);
    cxHistopatoloji->setLookupModel(m_patolojiModel);
    cxTANI_ICD->setLookupModel(m_diagnosisModel);
    // The choice offers the patient's follow-up diagnoses; a course whose diagnosis is not among
    // them (a patient without follow-ups) still names it.
    cxTANI_ICD->setMissingKeyText([this](const QVariant& key) { return m_icdTitleModel->textForKey(key); });

    bsKur = new ui::BindingSet(qHasta_Tedavi, this);
    ui::BindingSet& b = *bsKur;
    // Outside new and edit the fields can still be read and copied.
    b.setLockMode(ui::LockMode::ReadOnly);
    b.setPrompter(m_prompter.get(), kWarning);
    // A saved course keeps its patient, protocol and measurements: they are typed at intake only.
    auto inserting = [this] { return isInsertingCourse(); };

    b.text(cxTC_No, QStringLiteral("TC_No"), 11, ui::InputFilter::Digits)->setEditableWhen(inserting);
    b.add(new ui::LabelBinding(qHasta_Tedavi, QStringLiteral("Isim"), lblisim));
    for (auto [combo, field] : {std::pair{cxTani_Id, "Tani_Id"}, std::pair{cxKur_Id, "Kur_Id"},
                                std::pair{cxPlan_Id, "Plan_Id"}})
        b.lookup(combo, QString::fromLatin1(field))->setEditableWhen(inserting);
    struct Measure {
        QLineEdit* edit;
        const char* field;
        int maxLength;
    };
    for (const Measure& m : {Measure{cxBoy, "Boy", 3}, Measure{cxKilo, "Kilo", 3}, Measure{cxVya, "Vya", 4},
                             Measure{cxKreatinin, "Kreatinin", 0}, Measure{cxYas, "Yas", 0},
                             Measure{cxGfr, "Gfr", 0}}) {
        b.number(m.edit, QString::fromLatin1(m.field))->setEditableWhen(inserting);
        if (m.maxLength > 0)
            m.edit->setMaxLength(m.maxLength);
    }
    b.radio(QStringLiteral("Cinsiyet"), {{rbErkek, QStringLiteral("E")}, {rbBayan, QStringLiteral("K")}})
        ->setEditableWhen([this] { return m_sexChoiceOn; });
    b.number(cxDBTextEdit2, QStringLiteral("Seri_No"))->setAlwaysReadOnly(true);
    b.lookup(cxTANI_ICD, QStringLiteral("TANI_ICD"))->setEditableWhen([this] { return m_diagnosisChoiceOn; });
    b.text(cxKAN_GRUBU, QStringLiteral("KAN_GRUBU"))->setAlwaysReadOnly(true);
    b.choice(cxPORT, QStringLiteral("PORT"), {{true, kYes}, {false, kNo}})->setAlwaysReadOnly(true);
    b.radio(QStringLiteral("YASAKLI_KOL"), {{rbKolSag, 1}, {rbKolSol, 2}, {rbKolYok, 0}})->setEditableWhen(inserting);
    b.lookup(cxHistopatoloji, QStringLiteral("HISTOPATOLOJI_ID"))->setAlwaysReadOnly(true);
    b.memo(cxVIZIT_BILGISI, QStringLiteral("VIZIT_BILGISI"));
    b.memo(memDikkat, QStringLiteral("UYG_DIK_HUS"));
    b.memo(cxPREMEDIKASYON, QStringLiteral("PREMEDIKASYON"));
    b.number(cxYuzde, QStringLiteral("DOZ_REDUKSIYON"));

    // Enter moves on in the protocol, plan and measurement fields; the number, the group, the
    // creatinine and the GFR have Enter steps of their own.
    m_keys->attach({cxKur_Id, cxPlan_Id, cxVya}, ui::kEntryField);
    m_keys->attach({cxBoy, cxKilo, cxYas}, ui::kDigitField);
    m_keys->attach(cxTC_No, ui::Behaviours(ui::Behaviour::FocusColour) | ui::Behaviour::DigitsOnly);
    m_keys->attach({cxTani_Id, cxKreatinin, cxGfr, cxTANI_ICD, cxKAN_GRUBU, cxDBTextEdit2, cxPORT,
                    cxHistopatoloji, cxVIZIT_BILGISI, memDikkat, cxPREMEDIKASYON, cxYuzde, rbErkek, rbBayan,
                    rbKolSag, rbKolSol, rbKolYok},
                   ui::Behaviours(ui::Behaviour::FocusColour));
    b.refreshAll(true);
    connectDoseEvents();
    connectDrugEditing();
}

}  // namespace zev::course
