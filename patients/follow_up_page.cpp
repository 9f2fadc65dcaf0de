// TF_Hasta, follow-up page: the follow-up list with the three test lists that open and close,
// and the detail editors of a visit and its laboratory, radiology and nuclear records.

#include "patient_window.h"

#include "app_context.h"
#include "binding_set.h"
#include "dataset_grid.h"
#include "dataset_table_model.h"
#include "date_edit.h"
#include "editor_behaviours.h"
#include "lookup_combo.h"
#include "patient_texts.h"
#include "schema.h"
#include "sql_exec.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zev::patients {

using namespace texts;
using ui::GridColumn;

namespace {

struct LabField {
    const char* caption;
    const char* column;
};

const LabField kBiochemistry[] = {
    {"BUN", "BUN"},       {"KREATİNİN", "KREATININ"}, {"SODYUM", "SODYUM"},         {"POTASYUM", "POTASYUM"},
    {"KALSİYUM", "KALSIYUM"}, {"FOSFOR", "FOSFOR"},   {"ALT", "ALT"},               {"AST", "AST"},
    {"LDH", "LDH"},       {"MAGNEZYUM", "MAGNEZYUM"}, {"GLUKOZ", "GLUKOZ"},         {"DEVİTAMİNİ", "DEVIT"},
    {"CRP", "CRP"},       {"TBİLİRÜBİN", "TOTALBILIRUBIN"}, {"ALP", "ALP"},         {"GGT", "GGT"},
};
const LabField kTumourMarkers[] = {
    {"AFP", "AFP"}, {"CEA", "CEA"}, {"CA15_3", "CA15_3"}, {"CA19_9", "CA19_9"}, {"CA125", "CA125"}, {"bHCG", "bHCG"},
};
const LabField kHaematology[] = {
    {"BEYAZ KÜRE", "BEYAZKURE"}, {"NÖTROFİL", "NOTROFIL"}, {"SEDİMENTASYON", "SEDIM"}, {"TROMBOSİT", "PLT"},
    {"HEMOGLOBİN", "HB"},        {"HEMATOKRİT", "HCT"},    {"LENFOSİT", "LENFOSIT"},
};

const LabField kRadiology[] = {{"MRG", "MRG"}, {"USG", "USG"}, {"BT", "BT"}, {"DİĞER", "DIGER"}};
const LabField kNuclear[] = {{"PET CT", "PET_CT"},
                             {"KEMİK SİNTİGRAFİ", "KM_SINTI"},
                             {"OKTREOTİD SİNTİGRAFİ", "OK_SINTI"},
                             {"DEXA", "DEXA"},
                             {"DİĞER", "DIGER"}};

// Columns of a test table from TARIH on, headed by their names; the identity number hidden.
QList<GridColumn> testColumns(const char* table, const char* lastColumn)
{
    QList<GridColumn> out;
    const schema::Table* t = schema::findTable(QString::fromLatin1(table));
    bool started = false;
    for (const schema::Column& c : t->columns) {
        if (c.name == QLatin1String("TARIH"))
            started = true;
        if (!started)
            continue;
        out << (c.type == schema::ColType::DateTime && c.name != QLatin1String("TARIH") ? GridColumn::date(c.name, c.name)
                                                                                        : GridColumn::byType(c.name, c.name));
        if (c.name == QLatin1String(lastColumn))
            break;
    }
    out << GridColumn::text(QStringLiteral("TC_NO"), QStringLiteral("TC_NO"));
    return out;
}

GridColumn dateTimeColumn(const QString& caption, const QString& field)
{
    GridColumn c = GridColumn::text(caption, field);
    c.kind = GridColumn::Kind::DateTime;
    return c;
}

}  // namespace

void TF_Hasta::createFollowUpPage()
{
    PageControl2 = new QTabWidget(pgTakip);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    pgTakipList = new QWidget;
    pgTakipList->setObjectName(QStringLiteral("pgTakipList"));
    pgTakipDetail = new QWidget;
    pgTakipDetail->setObjectName(QStringLiteral("pgTakipDetail"));
    PageControl2->addTab(pgTakipList, kPageFollowUpList);
    PageControl2->addTab(pgTakipDetail, kPageFollowUpDetail);
    auto* pageLayout = new QVBoxLayout(pgTakip);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(PageControl2);

    // --- "Takip Listesi" ---
    auto* listScroll = new QScrollArea(pgTakipList);
    listScroll->setWidgetResizable(true);
    listScroll->setFrameShape(QFrame::NoFrame);
    auto* listContent = new QWidget;
    listScroll->setWidget(listContent);
    (new QVBoxLayout(pgTakipList))->addWidget(listScroll);
    pgTakipList->layout()->setContentsMargins(0, 0, 0, 0);

    auto* grpTakipListesi = new QGroupBox(kPageFollowUpList, listContent);
    grpTakipListesi->setObjectName(QStringLiteral("grpTakipListesi"));
    m_takipModel = new ui::DatasetTableModel(
        qHastaTakip,
        {GridColumn::number(QStringLiteral("KAYIT NO"), QStringLiteral("ID")),
         dateTimeColumn(QStringLiteral("TAKİP TARİHİ"), QStringLiteral("TARIH")),
         GridColumn::lookupText(QStringLiteral("TANI"), QStringLiteral("TANI_ID"), m_taniAdModel),
         GridColumn::date(QStringLiteral("TANI TARİHİ"), QStringLiteral("TANI_TARIHI")),
         GridColumn::number(QStringLiteral("BOY"), QStringLiteral("BOY")),
         GridColumn::number(QStringLiteral("YAS"), QStringLiteral("YAS")),
         GridColumn::number(QStringLiteral("KILO"), QStringLiteral("KILO")),
         GridColumn::text(QStringLiteral("EK_BILGI"), QStringLiteral("EK_BILGI")),
         GridColumn::text(QStringLiteral("EK_HASTALIK"), QStringLiteral("EK_HASTALIK")),
         GridColumn::text(QStringLiteral("T.C. NO"), QStringLiteral("TC_NO")),
         GridColumn::text(QStringLiteral("HASTA İSMİ"), QStringLiteral("ISIM"))},
        this);
    Grid_Takip = new ui::DatasetGrid(grpTakipListesi);
    Grid_Takip->setObjectName(QStringLiteral("Grid_Takip"));
    Grid_Takip->setDatasetModel(m_takipModel);
    Grid_Takip->setWordWrap(false);
    Grid_Takip->setColumnVisible(QStringLiteral("TC_NO"), false);
    Grid_Takip->setColumnVisible(QStringLiteral("ISIM"), false);
    Grid_Takip->setColumnWidth(1, 140);
    Grid_Takip->setColumnWidth(2, 220);
    Grid_Takip->setMinimumHeight(180);
    chkTumKayitlar = new QCheckBox(kShowAllRecords, grpTakipListesi);
    chkTumKayitlar->setObjectName(QStringLiteral("chkTumKayitlar"));
    auto* tl = new QVBoxLayout(grpTakipListesi);
    tl->addWidget(Grid_Takip, 1);
    tl->addWidget(chkTumKayitlar);

    auto testList = [this, listContent](QFrame*& group, QToolButton*& header, ui::DatasetGrid*& grid,
                                        ui::DatasetTableModel*& model, Dataset& ds, const char* name,
                                        const QString& open, const QList<GridColumn>& columns, int height) {
        group = new QFrame(listContent);
        group->setObjectName(QStringLiteral("grp%1Liste").arg(QLatin1String(name)));
        group->setFrameShape(QFrame::StyledPanel);
        header = new QToolButton(group);
        header->setObjectName(QStringLiteral("lbl%1Liste").arg(QLatin1String(name)));
        header->setText(open);
        header->setAutoRaise(true);
        header->setToolButtonStyle(Qt::ToolButtonTextOnly);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        model = new ui::DatasetTableModel(ds, columns, this);
        grid = new ui::DatasetGrid(group);
        grid->setObjectName(QStringLiteral("Grid_%1").arg(QLatin1String(name)));
        grid->setDatasetModel(model);
        grid->setWordWrap(false);
        grid->setColumnVisible(QStringLiteral("TC_NO"), false);
        auto* l = new QVBoxLayout(group);
        l->setContentsMargins(2, 0, 2, 2);
        l->setSpacing(0);
        l->addWidget(header, 0, Qt::AlignLeft);
        l->addWidget(grid, 1);
        group->setFixedHeight(height);
        QFrame* g = group;
        connect(header, &QToolButton::clicked, this, [this, g] { toggleTestList(g); });
    };
    // The three markers side by side: HIV, stored after the values, follows HCV.
    QList<GridColumn> labColumns = testColumns("t_hasta_lab", "AFP");
    for (int i = 0; i < labColumns.size(); ++i)
        if (labColumns[i].field == QLatin1String("HCV")) {
            labColumns.insert(i + 1, GridColumn::byType(QStringLiteral("HIV"), QStringLiteral("HIV")));
            break;
        }
    testList(grpLabListe, lblLabListe, Grid_Lab, m_labModel, qLabListe, "Lab", kLabListOpen, labColumns, 200);
    testList(grpRadyolojiListe, lblRadyolojiListe, Grid_Radyoloji, m_radyolojiModel, qRadyolojiListe, "Radyoloji",
             kRadListOpen, testColumns("t_hasta_radyoloji", "DIGER_TARIH"), 100);
    testList(grpNukleerListe, lblNukleerListe, Grid_Nukleer, m_nukleerModel, qNukleerListe, "Nukleer", kNucListOpen,
             testColumns("t_hasta_nukleer", "DIGER_TARIH"), 100);

    auto* ll = new QVBoxLayout(listContent);
    ll->addWidget(grpTakipListesi, 1);
    ll->addWidget(grpLabListe);
    ll->addWidget(grpRadyolojiListe);
    ll->addWidget(grpNukleerListe);

    // --- "Takip Detayı" ---
    auto* detailScroll = new QScrollArea(pgTakipDetail);
    detailScroll->setWidgetResizable(true);
    detailScroll->setFrameShape(QFrame::NoFrame);
    auto* detail = new QWidget;
    detailScroll->setWidget(detail);
    (new QVBoxLayout(pgTakipDetail))->addWidget(detailScroll);
    pgTakipDetail->layout()->setContentsMargins(0, 0, 0, 0);

    grpHastaTani = new QGroupBox(QStringLiteral("Hasta ve Tanı Bilgileri"), detail);
    grpHastaTani->setObjectName(QStringLiteral("grpHastaTani"));
    auto line = [](const char* name, QWidget* parent, int width) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        if (width)
            e->setMaximumWidth(width);
        return e;
    };
    cxTakipTC_NO = line("cxTakipTC_NO", grpHastaTani, 160);
    cxTakipISIM = line("cxTakipISIM", grpHastaTani, 0);
    cxTakipKan_Grup = line("cxTakipKan_Grup", grpHastaTani, 120);
    auto* sexBox = new QWidget(grpHastaTani);
    auto* sexLayout = new QHBoxLayout(sexBox);
    sexLayout->setContentsMargins(0, 0, 0, 0);
    rbTakipErkek = new QRadioButton(QStringLiteral("Erkek"), sexBox);
    rbTakipErkek->setObjectName(QStringLiteral("rbTakipErkek"));
    rbTakipKadin = new QRadioButton(QStringLiteral("Kadın"), sexBox);
    rbTakipKadin->setObjectName(QStringLiteral("rbTakipKadin"));
    sexLayout->addWidget(rbTakipErkek);
    sexLayout->addWidget(rbTakipKadin);
    sexLayout->addStretch(1);
    cxTakipTANI_ID = new ui::LookupCombo(grpHastaTani);
    cxTakipTANI_ID->setObjectName(QStringLiteral("cxTakipTANI_ID"));
    cxTakipTANI_ID->setMinimumContentsLength(18);
    cxTakipTANI_ID->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cxTakipTANI_TARIHI = new ui::DateEdit(grpHastaTani);
    cxTakipTANI_TARIHI->setObjectName(QStringLiteral("cxTakipTANI_TARIHI"));
    cxTakipTANI_TARIHI->setMaximumWidth(130);
    cxTakipBOY = line("cxTakipBOY", grpHastaTani, 50);
    cxTakipBOY->setMaxLength(3);
    cxTakipKILO = line("cxTakipKILO", grpHastaTani, 50);
    cxTakipKILO->setMaxLength(3);
    cxTakipYAS = line("cxTakipYAS", grpHastaTani, 50);
    pnlTakipEkHastalik = new ComorbidityPanel(qEkHastalikTakip, *m_prompter, QStringLiteral("AÇIKLAMA"),
                                              QStringLiteral("Takip"), grpHastaTani);
    pnlTakipEkHastalik->setActions(acthastalik_ekle, acthastalik_sil);
    pnlTakipEkHastalik->readCatalogue();
    pnlTakipEkHastalik->setMinimumHeight(150);
    pnlTakipEkHastalik->picker()->setMinimumContentsLength(12);
    auto* measures = new QWidget(grpHastaTani);
    auto* ml = new QHBoxLayout(measures);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->addWidget(cxTakipBOY);
    ml->addWidget(new QLabel(QStringLiteral("Kilo"), measures));
    ml->addWidget(cxTakipKILO);
    ml->addWidget(new QLabel(QStringLiteral("Yaş"), measures));
    ml->addWidget(cxTakipYAS);
    ml->addStretch(1);
    auto* f = new QFormLayout(grpHastaTani);
    f->addRow(QStringLiteral("Dosya No/T.C. No"), cxTakipTC_NO);
    f->addRow(QStringLiteral("Hasta İsmi"), cxTakipISIM);
    f->addRow(QStringLiteral("Kan Grubu"), cxTakipKan_Grup);
    f->addRow(QStringLiteral("Cinsiyet"), sexBox);
    f->addRow(QStringLiteral("Tanı"), cxTakipTANI_ID);
    f->addRow(QStringLiteral("Tanı Tarihi"), cxTakipTANI_TARIHI);
    f->addRow(QStringLiteral("Boy"), measures);
    f->addRow(QStringLiteral("Ek Hastalık"), pnlTakipEkHastalik);

    grpLaboratuar = new QGroupBox(QStringLiteral("Laboratuar Bilgileri"), detail);
    grpLaboratuar->setObjectName(QStringLiteral("grpLaboratuar"));
    auto labGroup = [this](const QString& title, const char* name, const auto& fields, int perRow) {
        auto* g = new QGroupBox(title, grpLaboratuar);
        g->setObjectName(QString::fromLatin1(name));
        auto* grid = new QGridLayout(g);
        grid->setHorizontalSpacing(6);
        int i = 0;
        for (const LabField& lf : fields) {
            auto* e = new QLineEdit(g);
            e->setObjectName(QStringLiteral("cxLab_") + QLatin1String(lf.column));
            e->setMinimumWidth(56);
            e->setMaximumWidth(80);
            auto* l = new QLabel(QString::fromUtf8(lf.caption), g);
            l->setBuddy(e);
            grid->addWidget(l, i / perRow, (i % perRow) * 2);
            grid->addWidget(e, i / perRow, (i % perRow) * 2 + 1);
            labEditors << e;
            ++i;
        }
        grid->setColumnStretch(perRow * 2, 1);
        return std::pair{g, grid};
    };
    auto [bio, bioGrid] = labGroup(QStringLiteral("BiyoKimya Tetkikleri"), "grpBiyokimya", kBiochemistry, 4);
    cxLabHBV = new QCheckBox(QStringLiteral("HBV"), bio);
    cxLabHBV->setObjectName(QStringLiteral("cxLabHBV"));
    cxLabHCV = new QCheckBox(QStringLiteral("HCV"), bio);
    cxLabHCV->setObjectName(QStringLiteral("cxLabHCV"));
    cxLabHIV = new QCheckBox(QStringLiteral("HIV"), bio);
    cxLabHIV->setObjectName(QStringLiteral("cxLabHIV"));
    auto* checks = new QWidget(bio);
    auto* cl = new QHBoxLayout(checks);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(cxLabHBV);
    cl->addWidget(cxLabHCV);
    cl->addWidget(cxLabHIV);
    cl->addStretch(1);
    bioGrid->addWidget(checks, 4, 0, 1, 8);
    auto [markers, markersGrid] = labGroup(QStringLiteral("Tümör Belirteçleri"), "grpTumorBelirtec", kTumourMarkers, 3);
    auto [haem, haemGrid] = labGroup(QStringLiteral("Hematoloji Tetkikleri"), "grpHematoloji", kHaematology, 3);
    Q_UNUSED(markersGrid);
    Q_UNUSED(haemGrid);
    auto* labLayout = new QGridLayout(grpLaboratuar);
    labLayout->addWidget(bio, 0, 0, 1, 2);
    labLayout->addWidget(markers, 1, 0);
    labLayout->addWidget(haem, 1, 1);

    auto resultGroup = [this, detail](const QString& title, const char* name, const char* prefix, const auto& fields) {
        auto* g = new QGroupBox(title, detail);
        g->setObjectName(QString::fromLatin1(name));
        auto* grid = new QGridLayout(g);
        int r = 0;
        for (const LabField& lf : fields) {
            auto* text = new QPlainTextEdit(g);
            text->setObjectName(QLatin1String(prefix) + QLatin1String(lf.column));
            text->setFixedHeight(46);
            auto* date = new ui::DateEdit(g);
            date->setObjectName(QLatin1String(prefix) + QLatin1String(lf.column) + QStringLiteral("_TARIH"));
            date->setMaximumWidth(120);
            grid->addWidget(new QLabel(QString::fromUtf8(lf.caption), g), r, 0);
            grid->addWidget(text, r, 1);
            grid->addWidget(new QLabel(QStringLiteral("TARİH"), g), r, 2);
            grid->addWidget(date, r, 3);
            resultTexts << text;
            ++r;
        }
        grid->setColumnStretch(1, 1);
        return g;
    };
    grpRadyoloji = resultGroup(QStringLiteral("Radyoloji Sonuçları"), "grpRadyoloji", "cxRad_", kRadiology);
    grpNukleer = resultGroup(QStringLiteral("Nükleer Tıp Sonuçları"), "grpNukleer", "cxNuk_", kNuclear);

    grpGenelAciklama = new QGroupBox(QStringLiteral("Genel Açıklama"), detail);
    grpGenelAciklama->setObjectName(QStringLiteral("grpGenelAciklama"));
    cxTakipTARIH = new ui::DateEdit(grpGenelAciklama);
    cxTakipTARIH->setObjectName(QStringLiteral("cxTakipTARIH"));
    cxTakipTARIH->setMaximumWidth(130);
    cxTakipEK_BILGI = new QPlainTextEdit(grpGenelAciklama);
    cxTakipEK_BILGI->setObjectName(QStringLiteral("cxTakipEK_BILGI"));
    cxTakipEK_BILGI->setFixedHeight(60);
    resultTexts << cxTakipEK_BILGI;
    auto* gl = new QGridLayout(grpGenelAciklama);
    gl->addWidget(new QLabel(QStringLiteral("TARİH"), grpGenelAciklama), 0, 0);
    gl->addWidget(cxTakipTARIH, 0, 1, Qt::AlignLeft);
    gl->addWidget(new QLabel(QStringLiteral("NOT"), grpGenelAciklama), 1, 0);
    gl->addWidget(cxTakipEK_BILGI, 1, 1);

    auto* dl = new QGridLayout(detail);
    dl->addWidget(grpHastaTani, 0, 0);
    dl->addWidget(grpLaboratuar, 0, 1);
    dl->addWidget(grpRadyoloji, 1, 0);
    dl->addWidget(grpNukleer, 1, 1);
    dl->addWidget(grpGenelAciklama, 2, 0, 1, 2);
    dl->setColumnStretch(0, 2);
    dl->setColumnStretch(1, 3);
    dl->setRowStretch(3, 1);

    // Resting the pointer on a result shows its whole text once the mouse was released over it.
    for (QPlainTextEdit* text : resultTexts)
        new EventHook(text->viewport(), [text](QEvent* e) {
            if (e->type() == QEvent::MouseButtonRelease)
                text->setToolTip(text->toPlainText());
        }, this);

    chkTumKayitlar->setChecked(true);
    connect(chkTumKayitlar, &QCheckBox::toggled, this, &TF_Hasta::fillTestLists);
    connect(&qHastaTakip, &Dataset::scrolled, this, &TF_Hasta::fillTestLists);
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl2->currentWidget() != pgTakipDetail || isEditingFollowUp())
            return;
        const QString tc = qHastaTakip.isOpen() ? qHastaTakip.field(QStringLiteral("TC_NO")).asString() : QString();
        if (!tc.isEmpty())
            LoadPatientComorbidities(tc, *pnlTakipEkHastalik);
    });
}

void TF_Hasta::createFollowUpBindings()
{
    bsTakip = new ui::BindingSet(qHastaTakip, this);
    bsTakip->setLockMode(ui::LockMode::ReadOnly);
    ui::BindingSet& t = *bsTakip;
    t.text(cxTakipTC_NO, QStringLiteral("TC_NO"), 11, ui::InputFilter::Digits)->setAlwaysReadOnly(true);
    t.text(cxTakipISIM, QStringLiteral("ISIM"))->setAlwaysReadOnly(true);
    cxTakipTANI_ID->setLookupModel(m_taniAdModel, true);
    t.lookup(cxTakipTANI_ID, QStringLiteral("TANI_ID"));
    t.date(cxTakipTANI_TARIHI, QStringLiteral("TANI_TARIHI"));
    auto* height = t.number(cxTakipBOY, QStringLiteral("BOY"));
    auto* weight = t.number(cxTakipKILO, QStringLiteral("KILO"));
    t.number(cxTakipYAS, QStringLiteral("YAS"))->setAlwaysReadOnly(true);
    t.date(cxTakipTARIH, QStringLiteral("TARIH"));
    t.memo(cxTakipEK_BILGI, QStringLiteral("EK_BILGI"));
    connect(height, &ui::FieldBinding::committed, this,
            [this] { onMeasureCommitted(cxTakipBOY, qHastaTakip, QStringLiteral("BOY"), false); });
    connect(weight, &ui::FieldBinding::committed, this,
            [this] { onMeasureCommitted(cxTakipKILO, qHastaTakip, QStringLiteral("KILO"), true); });

    // The patient's blood group and sex, shown only.
    bsHasta->text(cxTakipKan_Grup, QStringLiteral("Kan_Grup"))->setAlwaysReadOnly(true);
    bsHasta->radio(QStringLiteral("Cinsiyet"), {{rbTakipErkek, QStringLiteral("E")}, {rbTakipKadin, QStringLiteral("K")}})
        ->setAlwaysReadOnly(true);

    bsLab = new ui::BindingSet(qHastaLab, this);
    for (QLineEdit* e : std::as_const(labEditors))
        bsLab->number(e, e->objectName().mid(6));
    bsLab->check(cxLabHBV, QStringLiteral("HBV"));
    bsLab->check(cxLabHCV, QStringLiteral("HCV"));
    bsLab->check(cxLabHIV, QStringLiteral("HIV"));

    bsRadyoloji = new ui::BindingSet(qHastaRadyolji, this);
    bsNukleer = new ui::BindingSet(qHastaNukleer, this);
    for (QPlainTextEdit* text : std::as_const(resultTexts)) {
        const QString name = text->objectName();
        ui::BindingSet* set = name.startsWith(QLatin1String("cxRad_")) ? bsRadyoloji
                              : name.startsWith(QLatin1String("cxNuk_")) ? bsNukleer
                                                                         : nullptr;
        if (!set)
            continue;
        const QString column = name.mid(6);
        set->memo(text, column);
        auto* date = findChild<ui::DateEdit*>(name + QStringLiteral("_TARIH"));
        set->date(date, column + QStringLiteral("_TARIH"));
        m_keys->attach(date, ui::kEntryField);
        m_keys->attach(text, ui::kEntryField);
    }

    m_keys->attach({cxTakipTC_NO, cxTakipBOY, cxTakipKILO, cxTakipYAS}, ui::kDigitField);
    m_keys->attach({cxTakipISIM, cxTakipKan_Grup, cxTakipTANI_ID, cxTakipTANI_TARIHI, cxTakipTARIH, cxTakipEK_BILGI},
                   ui::kEntryField);
    for (QLineEdit* e : std::as_const(labEditors))
        m_keys->attach(e, ui::kEntryField);
    m_keys->attach(pnlTakipEkHastalik->picker(), ui::kEntryField);
}

// ---------------------------------------------------------------- lists

void TF_Hasta::enterFollowUpPage()
{
    readFollowUps();
    applyFollowUpCaptions();
    for (QFrame* g : {grpLabListe, grpRadyolojiListe, grpNukleerListe})
        toggleTestList(g);
    const QString name = qHastaTakip.isOpen() ? qHastaTakip.field(QStringLiteral("ISIM")).asString() : QString();
    setPageCaption(pgTakip, name, kFollowUpCaptionSuffix);
}

void TF_Hasta::readFollowUps()
{
    const QString tc = qHasta.isOpen() ? qHasta.field(QStringLiteral("TC_No")).asString() : QString();
    ExecuteSql(qHastaTakip, QStringLiteral("Select * From t_hasta_takip where TC_NO=:TC_NO"), {{QStringLiteral("TC_NO"), tc}});
    m_followUpTcNo = tc;
    PageControl2->setCurrentWidget(pgTakipList);
    fillTestLists();
}

void TF_Hasta::toggleTestList(QFrame* group)
{
    QToolButton* header = group == grpLabListe ? lblLabListe : group == grpRadyolojiListe ? lblRadyolojiListe : lblNukleerListe;
    ui::DatasetGrid* grid = group == grpLabListe ? Grid_Lab : group == grpRadyolojiListe ? Grid_Radyoloji : Grid_Nukleer;
    const QString open = group == grpLabListe ? kLabListOpen : group == grpRadyolojiListe ? kRadListOpen : kNucListOpen;
    const QString closed = group == grpLabListe ? kLabListClosed
                           : group == grpRadyolojiListe ? kRadListClosed
                                                        : kNucListClosed;
    if (header->text() != open) {
        header->setText(open);
        grid->show();
        group->setFixedHeight(group == grpLabListe ? 200 : 100);
    } else {
        header->setText(closed);
        grid->hide();
        group->setFixedHeight(25);
    }
}

void TF_Hasta::fillTestLists()
{
    if (isEditingFollowUp())
        return;
    const bool visit = qHastaTakip.isOpen() && qHastaTakip.field(QStringLiteral("ID")).asInteger() > 0;
    const QString patient = qHasta.isOpen() ? qHasta.field(QStringLiteral("TC_No")).asString() : QString();
    const std::pair<Dataset*, const char*> lists[] = {
        {&qRadyolojiListe, "t_hasta_radyoloji"}, {&qLabListe, "t_hasta_lab"}, {&qNukleerListe, "t_hasta_nukleer"}};
    for (const auto& [ds, table] : lists) {
        const QString allOfPatient = QStringLiteral("Select * From %1 where TC_NO=:TC_NO ").arg(QLatin1String(table));
        if (!visit) {
            ExecuteSql(*ds, allOfPatient, {{QStringLiteral("TC_NO"), QStringLiteral("-1")}});
        } else if (chkTumKayitlar->isChecked()) {
            ExecuteSql(*ds, allOfPatient, {{QStringLiteral("TC_NO"), patient}});
        } else {
            // The focused visit's records: same identity number and the same stored visit time.
            ExecuteSql(*ds, QStringLiteral("Select * From %1 where TC_NO=:TC_NO AND TARIH=:TARIH").arg(QLatin1String(table)),
                       {{QStringLiteral("TC_NO"), qHastaTakip.field(QStringLiteral("TC_NO")).asString()},
                        {QStringLiteral("TARIH"), qHastaTakip.field(QStringLiteral("TARIH")).value()}});
        }
    }
    openVisitTests(visit ? qHastaTakip.field(QStringLiteral("TARIH")).value() : QVariant());
}

}  // namespace zev::patients
