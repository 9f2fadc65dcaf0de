// TF_Hasta, record page: the editors of t_hasta_tanim and the rules of their fields.

#include "patient_window.h"

#include "app_context.h"
#include "binding_set.h"
#include "date_edit.h"
#include "editor_behaviours.h"
#include "lookup_model.h"
#include "patient_rules.h"
#include "patient_texts.h"
#include "prompter.h"
#include "sql_exec.h"
#include "sql_quote.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <utility>

namespace zev::patients {

using namespace texts;

namespace {

QLineEdit* lineEdit(const char* name, QWidget* parent, int width = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (width > 0)
        e->setMaximumWidth(width);
    return e;
}

ui::DateEdit* dateEdit(const char* name, QWidget* parent)
{
    auto* e = new ui::DateEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaximumWidth(130);
    return e;
}

PopupLookupCombo* lookupCombo(const char* name, QWidget* parent)
{
    auto* c = new PopupLookupCombo(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumContentsLength(14);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

QComboBox* stagingCombo(const char* name, QWidget* parent, bool editable, int width)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(width);
    return c;
}

// Two radio buttons side by side.
QWidget* radioPair(QRadioButton*& first, const char* firstName, const QString& firstText, QRadioButton*& second,
                   const char* secondName, const QString& secondText, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    first = new QRadioButton(firstText, box);
    first->setObjectName(QString::fromLatin1(firstName));
    second = new QRadioButton(secondText, box);
    second->setObjectName(QString::fromLatin1(secondName));
    l->addWidget(first);
    l->addWidget(second);
    l->addStretch(1);
    return box;
}

QWidget* row(std::initializer_list<QWidget*> widgets, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        l->addWidget(w);
    l->addStretch(1);
    return box;
}

QLabel* label(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

}  // namespace

void TF_Hasta::createDetailPage()
{
    auto* scroll = new QScrollArea(pgDetail);
    scroll->setObjectName(QStringLiteral("sbDetail"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    scroll->setWidget(content);
    auto* pageLayout = new QVBoxLayout(pgDetail);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(scroll);

    // Patient
    auto* grpHasta = new QGroupBox(QStringLiteral("Hasta Bilgileri"), content);
    grpHasta->setObjectName(QStringLiteral("grpHastaBilgileri"));
    cxTC_No = lineEdit("cxTC_No", grpHasta, 160);
    cxAd = lineEdit("cxAd", grpHasta);
    cxSoyad = lineEdit("cxSoyad", grpHasta);
    cxDOGUM_TARIHI = dateEdit("cxDOGUM_TARIHI", grpHasta);
    cxYas = lineEdit("cxYas", grpHasta, 50);
    cxKilo = lineEdit("cxKilo", grpHasta, 50);
    cxKilo->setMaxLength(3);
    cxBoy = lineEdit("cxBoy", grpHasta, 50);
    cxBoy->setMaxLength(3);
    cxKan_Grup = lineEdit("cxKan_Grup", grpHasta, 120);
    QWidget* port = radioPair(rbPortEvet, "rbPortEvet", QStringLiteral("Evet"), rbPortHayir, "rbPortHayir",
                              QStringLiteral("Hayır"), grpHasta);
    QWidget* sex = radioPair(rbErkek, "rbErkek", QStringLiteral("Erkek"), rbKadin, "rbKadin", QStringLiteral("Kadın"),
                             grpHasta);
    cxTel1 = lineEdit("cxTel1", grpHasta, 160);
    cxTel2 = lineEdit("cxTel2", grpHasta, 160);
    cxSehir_Id = lookupCombo("cxSehir_Id", grpHasta);
    cxIlce_Id = lookupCombo("cxIlce_Id", grpHasta);
    cxAdres = new QPlainTextEdit(grpHasta);
    cxAdres->setObjectName(QStringLiteral("cxAdres"));
    cxAdres->setFixedHeight(60);
    connect(cxAdres, &QPlainTextEdit::textChanged, this, [this] {
        // t_hasta_tanim.Adres holds 255 characters.
        const QString t = cxAdres->toPlainText();
        if (t.size() > 255) {
            cxAdres->setPlainText(t.left(255));
            cxAdres->moveCursor(QTextCursor::End);
        }
    });

    auto* f1 = new QFormLayout(grpHasta);
    f1->addRow(label(QStringLiteral("T.C. No (*)"), grpHasta), cxTC_No);
    f1->addRow(label(QStringLiteral("Hasta Adı (*)"), grpHasta), cxAd);
    f1->addRow(label(QStringLiteral("Hasta Soyadı (*)"), grpHasta), cxSoyad);
    f1->addRow(label(QStringLiteral("Doğum Tarihi (*)"), grpHasta),
               row({cxDOGUM_TARIHI, label(QStringLiteral("Yaş (*)"), grpHasta), cxYas}, grpHasta));
    f1->addRow(label(QStringLiteral("Kilo (*)"), grpHasta),
               row({cxKilo, label(QStringLiteral("Boy (*)"), grpHasta), cxBoy}, grpHasta));
    f1->addRow(label(QStringLiteral("Kan Grubu"), grpHasta), cxKan_Grup);
    f1->addRow(label(QStringLiteral("Port"), grpHasta), port);
    f1->addRow(label(QStringLiteral("Cinsiyet (*)"), grpHasta), sex);
    f1->addRow(label(QStringLiteral("Telefon"), grpHasta), cxTel1);
    f1->addRow(label(QStringLiteral("Cep Telefon"), grpHasta), cxTel2);
    f1->addRow(label(QStringLiteral("Şehir"), grpHasta), cxSehir_Id);
    f1->addRow(label(QStringLiteral("İlçe"), grpHasta), cxIlce_Id);
    f1->addRow(label(QStringLiteral("Adres"), grpHasta), cxAdres);

    // Diagnosis
    auto* grpTani = new QGroupBox(QStringLiteral("Tanı Bilgileri"), content);
    grpTani->setObjectName(QStringLiteral("grpTaniBilgileri"));
    cxTani_Icd = lookupCombo("cxTani_Icd", grpTani);
    cxTani_Id = lookupCombo("cxTani_Id", grpTani);
    cxTani_Id->setMinimumContentsLength(28);
    cxHISTOPATOLOJI_ID = lookupCombo("cxHISTOPATOLOJI_ID", grpTani);
    cxHISTOPATOLOJI_ID->setMinimumContentsLength(28);
    cxTani_Tarihi = dateEdit("cxTani_Tarihi", grpTani);
    cxOperasyon_Tarihi = dateEdit("cxOperasyon_Tarihi", grpTani);
    cxT = stagingCombo("cxT", grpTani, false, 60);
    cxN = stagingCombo("cxN", grpTani, false, 60);
    cxM = stagingCombo("cxM", grpTani, false, 60);
    cxTNM = stagingCombo("cxTNM", grpTani, true, 110);
    cxEVRE = stagingCombo("cxEVRE", grpTani, true, 110);
    cxEVRE->setToolTip(QStringLiteral("Evre Elle Girmelisiniz"));
    cxEk_Bilgi = new QPlainTextEdit(grpTani);
    cxEk_Bilgi->setObjectName(QStringLiteral("cxEk_Bilgi"));
    cxEk_Bilgi->setMinimumHeight(80);

    auto* f2 = new QFormLayout(grpTani);
    f2->addRow(label(QStringLiteral("Icd Kod (*)"), grpTani), cxTani_Icd);
    f2->addRow(label(QStringLiteral("Tanı (*)"), grpTani), cxTani_Id);
    f2->addRow(label(QStringLiteral("HistoPatoloji"), grpTani), cxHISTOPATOLOJI_ID);
    f2->addRow(label(QStringLiteral("Tanı Tarihi (*)"), grpTani), cxTani_Tarihi);
    f2->addRow(label(QStringLiteral("Operasyon Tarihi"), grpTani), cxOperasyon_Tarihi);
    f2->addRow(label(QStringLiteral("Evreleme"), grpTani),
               row({label(QStringLiteral("T"), grpTani), cxT, label(QStringLiteral("N"), grpTani), cxN,
                    label(QStringLiteral("M"), grpTani), cxM, label(QStringLiteral("="), grpTani), cxTNM},
                   grpTani));
    auto* evreLabel = label(QStringLiteral("Evre"), grpTani);
    evreLabel->setToolTip(QStringLiteral("Evre Elle Girmelisiniz"));
    f2->addRow(evreLabel, cxEVRE);
    f2->addRow(label(QStringLiteral("Ek Bilgi"), grpTani), cxEk_Bilgi);

    // Habits and comorbidities
    grpEkBilgiler = new QGroupBox(QStringLiteral("Ek Bilgiler"), content);
    grpEkBilgiler->setObjectName(QStringLiteral("grpEkBilgiler"));
    QWidget* smoking = radioPair(rbSigaraEvet, "rbSigaraEvet", QStringLiteral("Evet"), rbSigaraHayir,
                                 "rbSigaraHayir", QStringLiteral("Hayır"), grpEkBilgiler);
    cxSigara_Miktar = lineEdit("cxSigara_Miktar", grpEkBilgiler, 70);
    QWidget* alcohol = radioPair(rbAlkolEvet, "rbAlkolEvet", QStringLiteral("Evet"), rbAlkolHayir, "rbAlkolHayir",
                                 QStringLiteral("Hayır"), grpEkBilgiler);
    cxAlkol_Yil = lineEdit("cxAlkol_Yil", grpEkBilgiler, 70);
    cxAlkol_Miktar = lineEdit("cxAlkol_Miktar", grpEkBilgiler, 70);
    cxAlkol_Standart = lineEdit("cxAlkol_Standart", grpEkBilgiler, 70);
    const QString drinkHint = QStringLiteral(
        "Örnek olarak; 1 standart içki= 10 gram= 1 tek rakı=1 tek viski, 1 tek cin = 1 küçük bira= 1 kadeh şarap v.b. ");
    cxAlkol_Standart->setToolTip(drinkHint);
    lblAlkolToplam = new QLabel(grpEkBilgiler);
    lblAlkolToplam->setObjectName(QStringLiteral("lblAlkolToplam"));
    QFont bold = lblAlkolToplam->font();
    bold.setBold(true);
    lblAlkolToplam->setFont(bold);
    pnlEkHastalik = new ComorbidityPanel(qEkHastalik, *m_prompter, QStringLiteral("Tanı"), QString(), grpEkBilgiler);
    pnlEkHastalik->setActions(acthastalik_ekle, acthastalik_sil);
    pnlEkHastalik->readCatalogue();
    pnlEkHastalik->setMinimumHeight(180);

    auto* f3 = new QFormLayout(grpEkBilgiler);
    f3->addRow(label(QStringLiteral("Sigara Kullanımı"), grpEkBilgiler), smoking);
    f3->addRow(label(QStringLiteral("Sigara Kullanım Yaşı"), grpEkBilgiler),
               row({cxSigara_Miktar, label(QStringLiteral("Paket/Yıl"), grpEkBilgiler)}, grpEkBilgiler));
    f3->addRow(label(QStringLiteral("Alkol Kullanımı"), grpEkBilgiler), alcohol);
    f3->addRow(label(QStringLiteral("Kaç Yıl ?"), grpEkBilgiler), cxAlkol_Yil);
    f3->addRow(label(QStringLiteral("Kaç Günde Bir?"), grpEkBilgiler), cxAlkol_Miktar);
    auto* drinkLabel = label(QStringLiteral("Kaç Standart Alkol ?"), grpEkBilgiler);
    drinkLabel->setToolTip(drinkHint);
    f3->addRow(drinkLabel, cxAlkol_Standart);
    f3->addRow(QString(), lblAlkolToplam);
    f3->addRow(label(QStringLiteral("Ek Hastalık"), grpEkBilgiler), pnlEkHastalik);

    auto* grid = new QGridLayout(content);
    grid->addWidget(grpHasta, 0, 0);
    grid->addWidget(grpTani, 0, 1);
    grid->addWidget(grpEkBilgiler, 0, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 4);
    grid->setColumnStretch(2, 4);
    grid->setRowStretch(1, 1);

    // Enter and Tab follow the order of the record.
    const QList<QWidget*> order{cxTC_No,       cxAd,        cxSoyad,       cxDOGUM_TARIHI, cxYas,
                                cxKilo,        cxBoy,       cxKan_Grup,    rbPortEvet,     rbPortHayir,
                                rbErkek,       rbKadin,     cxTel1,        cxTel2,         cxSehir_Id,
                                cxIlce_Id,     cxAdres,     cxTani_Icd,    cxTani_Id,      cxHISTOPATOLOJI_ID,
                                cxTani_Tarihi, cxOperasyon_Tarihi, cxT,    cxN,            cxM,
                                cxTNM,         cxEVRE,      cxEk_Bilgi,    rbSigaraEvet,   rbSigaraHayir,
                                cxSigara_Miktar, rbAlkolEvet, rbAlkolHayir, cxAlkol_Yil,  cxAlkol_Miktar,
                                cxAlkol_Standart, pnlEkHastalik->picker()};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TF_Hasta::createDetailBindings()
{
    // The number is checked when the focus leaves it; when its commit already ran the check
    // (the value changed), not a second time. These hooks run after the field's own commit.
    auto leaving = [](QEvent* e) {
        if (e->type() != QEvent::FocusOut)
            return false;
        const auto r = static_cast<QFocusEvent*>(e)->reason();
        return r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason;
    };
    new EventHook(cxTC_No, [this, leaving](QEvent* e) {
        if (leaving(e) && m_identityChecks == m_identityChecksAtLeave)
            CheckIdentityNumberUnique();
    }, this);
    new EventHook(cxKan_Grup, [this, leaving](QEvent* e) {
        if (leaving(e))
            CheckIdentityNumberUnique();
    }, this);

    bsHasta = new ui::BindingSet(qHasta, this);
    ui::BindingSet& b = *bsHasta;
    auto* tc = b.text(cxTC_No, QStringLiteral("TC_No"), 11, ui::InputFilter::Digits);
    b.text(cxAd, QStringLiteral("Ad"), 100);
    b.text(cxSoyad, QStringLiteral("Soyad"), 100);
    auto* birth = b.date(cxDOGUM_TARIHI, QStringLiteral("DOGUM_TARIHI"));
    b.number(cxYas, QStringLiteral("Yas"))->setAlwaysReadOnly(true);
    auto* weight = b.number(cxKilo, QStringLiteral("Kilo"));
    b.text(cxKan_Grup, QStringLiteral("Kan_Grup"), 25);
    auto* height = b.number(cxBoy, QStringLiteral("Boy"));
    b.radio(QStringLiteral("PORT"), {{rbPortEvet, true}, {rbPortHayir, false}});
    b.radio(QStringLiteral("Cinsiyet"), {{rbErkek, QStringLiteral("E")}, {rbKadin, QStringLiteral("K")}});
    b.text(cxTel1, QStringLiteral("Tel1"), 15, ui::InputFilter::Digits);
    b.text(cxTel2, QStringLiteral("Tel2"), 15, ui::InputFilter::Digits);
    cxSehir_Id->setLookupModel(m_ilModel, true);
    // The field filters its own list, so that the list's column and the other windows keep every
    // district.
    m_ilceSecimModel = new ui::LookupListModel(qIlceSecim, QStringLiteral("ilceID"), QStringLiteral("ilce"), this);
    cxIlce_Id->setLookupModel(m_ilceSecimModel, true);
    auto* city = b.lookup(cxSehir_Id, QStringLiteral("Sehir_Id"));
    b.lookup(cxIlce_Id, QStringLiteral("Ilce_Id"));
    b.memo(cxAdres, QStringLiteral("Adres"));
    cxTani_Icd->setLookupModel(m_taniKodModel, true);
    cxTani_Id->setLookupModel(m_taniAdModel, true);
    m_patolojiSecimModel =
        new ui::LookupListModel(qPatolojiSecim, QStringLiteral("ID"), QString::fromUtf8("PATOLOJİ"), this);
    cxHISTOPATOLOJI_ID->setLookupModel(m_patolojiSecimModel, true);
    // Both show Tani_Id, so that choosing in one shows the same diagnosis in the other.
    b.lookup(cxTani_Icd, QStringLiteral("Tani_Id"));
    b.lookup(cxTani_Id, QStringLiteral("Tani_Id"));
    b.lookup(cxHISTOPATOLOJI_ID, QStringLiteral("HISTOPATOLOJI_ID"));
    auto* diagnosisDate = b.date(cxTani_Tarihi, QStringLiteral("Tani_Tarihi"));
    auto* operationDate = b.date(cxOperasyon_Tarihi, QStringLiteral("Operasyon_Tarihi"));
    const std::pair<QComboBox*, std::pair<const char*, int>> staging[] = {
        {cxT, {"T", 5}}, {cxN, {"N", 5}}, {cxM, {"M", 5}}, {cxTNM, {"TNM", 15}}, {cxEVRE, {"EVRE", 25}}};
    for (const auto& [combo, def] : staging) {
        auto* sb = new ComboTextBinding(qHasta, QString::fromLatin1(def.first), combo, def.second);
        b.add(sb);
        m_stagingBindings << sb;
    }
    readStagingLists();
    b.memo(cxEk_Bilgi, QStringLiteral("Ek_Bilgi"));
    auto* smoking = b.radio(QStringLiteral("Sigara_Drm"), {{rbSigaraEvet, true}, {rbSigaraHayir, false}});
    b.text(cxSigara_Miktar, QStringLiteral("Sigara_Miktar"), 55, ui::InputFilter::Digits)
        ->setEditableWhen([this] { return qHasta.isOpen() && qHasta.field(QStringLiteral("Sigara_Drm")).asBool(); });
    auto* alcohol = b.radio(QStringLiteral("Alkol_Drm"), {{rbAlkolEvet, true}, {rbAlkolHayir, false}});
    const auto drinks = [this] { return qHasta.isOpen() && qHasta.field(QStringLiteral("Alkol_Drm")).asBool(); };
    for (QLineEdit* e : {cxAlkol_Yil, cxAlkol_Miktar, cxAlkol_Standart}) {
        ui::NumberBinding* nb = b.number(e, e->objectName().mid(2));
        nb->setEditableWhen(drinks);
        connect(nb, &ui::FieldBinding::committed, this, [this, nb] {
            if (qHasta.isEditing() && !nb->isEmpty())
                onAlcoholCommitted();
        });
    }

    connect(tc, &ui::FieldBinding::committed, this, &TF_Hasta::onTcNoCommitted);
    connect(birth, &ui::FieldBinding::committed, this, &TF_Hasta::onBirthDateCommitted);
    connect(diagnosisDate, &ui::FieldBinding::committed, this,
            [this] { onDateNotAfterToday(cxTani_Tarihi, QStringLiteral("Tani_Tarihi"), kDiagnosisDateAfterToday); });
    connect(operationDate, &ui::FieldBinding::committed, this, [this] {
        onDateNotAfterToday(cxOperasyon_Tarihi, QStringLiteral("Operasyon_Tarihi"), kOperationDateAfterToday);
    });
    connect(weight, &ui::FieldBinding::committed, this,
            [this] { onMeasureCommitted(cxKilo, qHasta, QStringLiteral("Kilo"), true); });
    connect(height, &ui::FieldBinding::committed, this,
            [this] { onMeasureCommitted(cxBoy, qHasta, QStringLiteral("Boy"), false); });
    connect(city, &ui::FieldBinding::committed, this, &TF_Hasta::onCityCommitted);
    for (int i = 0; i < 3; ++i)
        connect(m_stagingBindings[i], &ui::FieldBinding::committed, this, &TF_Hasta::onStagingCommitted);
    for (ui::FieldBinding* choice : {smoking, alcohol})
        connect(choice, &ui::FieldBinding::committed, bsHasta, &ui::BindingSet::applyState);

    connect(cxIlce_Id, &PopupLookupCombo::entered, this, &TF_Hasta::onDistrictEntered);
    connect(cxIlce_Id, &PopupLookupCombo::popupRequested, this, &TF_Hasta::onDistrictEntered);
    connect(cxIlce_Id, &PopupLookupCombo::left, this, [this] {
        if (qIlceSecim.filtered())
            qIlceSecim.setFiltered(false);
    });
    connect(cxHISTOPATOLOJI_ID, &PopupLookupCombo::entered, this, &TF_Hasta::onHistopathologyEntered);
    connect(cxHISTOPATOLOJI_ID, &PopupLookupCombo::popupRequested, this, &TF_Hasta::onHistopathologyEntered);

    // Keys and focus colour, after the bindings so that the colour follows the focus they move.
    m_keys->attach({cxTC_No, cxYas, cxKilo, cxBoy, cxTel1, cxTel2, cxSigara_Miktar, cxAlkol_Yil, cxAlkol_Miktar,
                    cxAlkol_Standart},
                   ui::kDigitField);
    m_keys->attach({cxAd, cxSoyad, cxDOGUM_TARIHI, cxKan_Grup, cxSehir_Id, cxIlce_Id, cxTani_Icd, cxTani_Id,
                    cxHISTOPATOLOJI_ID, cxTani_Tarihi, cxOperasyon_Tarihi, cxT, cxN, cxM, cxTNM, cxEVRE},
                   ui::kEntryField);
    m_keys->attach({cxAdres, cxEk_Bilgi, rbPortEvet, rbPortHayir, rbErkek, rbKadin, rbSigaraEvet, rbSigaraHayir,
                    rbAlkolEvet, rbAlkolHayir},
                   ui::Behaviour::EnterMovesFocus);
    m_keys->attach(pnlEkHastalik->picker(), ui::kEntryField);

    // Runs before the field's own commit.
    new EventHook(cxTC_No, [this](QEvent* e) {
        if (e->type() == QEvent::FocusOut)
            m_identityChecksAtLeave = m_identityChecks;
    }, this);
}

void TF_Hasta::readStagingLists()
{
    // Each value once, in the order of the table (the stages in staging order); empty values are left out.
    QStringList t, n, m, tnm, evre;
    auto add = [](QStringList& list, const QString& v) {
        if (!v.trimmed().isEmpty() && !list.contains(v))
            list << v;
    };
    if (qEvre.isOpen()) {
        const int ti = qEvre.fieldIndex(QStringLiteral("t_evre"));
        const int ni = qEvre.fieldIndex(QStringLiteral("n_evre"));
        const int mi = qEvre.fieldIndex(QStringLiteral("m_evre"));
        const int ei = qEvre.fieldIndex(QStringLiteral("evre"));
        for (int r = 0; r < qEvre.recordCount(); ++r) {
            const QString tv = qEvre.valueAt(r, ti).toString();
            const QString nv = qEvre.valueAt(r, ni).toString();
            const QString mv = qEvre.valueAt(r, mi).toString();
            add(t, tv);
            add(n, nv);
            add(m, mv);
            add(tnm, joinTnm(tv, nv, mv));
            add(evre, qEvre.valueAt(r, ei).toString());
        }
    }
    evre = sortStages(evre);
    const QStringList* lists[] = {&t, &n, &m, &tnm, &evre};
    for (int i = 0; i < m_stagingBindings.size(); ++i)
        m_stagingBindings[i]->setItems(*lists[i]);
}

// ---------------------------------------------------------------- field rules

void TF_Hasta::onTcNoCommitted()
{
    CheckIdentityNumberUnique();
}

bool TF_Hasta::CheckIdentityNumberUnique()
{
    ++m_identityChecks;
    if (!qHasta.isEditing() || m_checkingIdentity)
        return true;
    const QString tc = qHasta.field(QStringLiteral("TC_No")).asString();
    if (tc.isEmpty())
        return true;
    m_checkingIdentity = true;
    bool ok;
    if (qHasta.state() == Dataset::State::Insert) {
        ok = ExecuteSql(qKontrol, QStringLiteral("SELECT * FROM t_hasta_tanim WHERE TC_No=:TC_NO"),
                        {{QStringLiteral("TC_NO"), tc}});
    } else {
        // Another patient only when both the first name and the surname differ.
        ok = ExecuteSql(qKontrol,
                        QStringLiteral("SELECT * FROM t_hasta_tanim WHERE TC_No=:TC_NO AND Ad<>:AD AND Soyad<>:SOYAD"),
                        {{QStringLiteral("TC_NO"), tc},
                         {QStringLiteral("AD"), qHasta.field(QStringLiteral("Ad")).asString()},
                         {QStringLiteral("SOYAD"), qHasta.field(QStringLiteral("Soyad")).asString()}});
    }
    const bool duplicate = ok && !qKontrol.isEmpty();
    qKontrol.close();
    if (duplicate) {
        ui::revealAndFocus(cxTC_No);
        m_prompter->inform(kWarning, kDuplicateTcNo);
    }
    m_checkingIdentity = false;
    return !duplicate;
}

void TF_Hasta::onBirthDateCommitted()
{
    if (!qHasta.isEditing())
        return;
    const Field birth = qHasta.field(QStringLiteral("DOGUM_TARIHI"));
    if (birth.isEmptyDate())
        return;
    const QDate today = m_ctx.now().date();
    if (birth.asDate() > today) {
        m_prompter->inform(kWarning, kDateAfterToday);
        return;
    }
    const int age = YearsSinceDate(birth.asDate(), today);
    if (age > 0)
        qHasta.setField(QStringLiteral("Yas"), age);
}

void TF_Hasta::onDateNotAfterToday(ui::DateEdit* editor, const QString& field, const QString& message)
{
    if (!qHasta.isEditing())
        return;
    const Field value = qHasta.field(field);
    if (value.isEmptyDate() || value.asDate() <= m_ctx.now().date())
        return;
    editor->setFocus(Qt::OtherFocusReason);
    m_prompter->inform(kWarning, message);
    qHasta.setField(field, QVariant());
}

void TF_Hasta::onMeasureCommitted(QLineEdit* editor, Dataset& dataset, const QString& field, bool weight)
{
    if (!dataset.isEditing())
        return;
    const Field value = dataset.field(field);
    if (value.isNull())
        return;
    const CurrentUser& user = m_ctx.currentUser();
    const double lower = weight ? user.weightMin() : user.heightMin();
    const double upper = weight ? user.weightMax() : user.heightMax();
    if (!outsideLimits(value.asDouble(), lower, upper))
        return;
    ui::revealAndFocus(editor);
    m_prompter->inform(kWarning, limitMessage(weight ? QStringLiteral("Kilo") : QStringLiteral("Boy"), value.asDouble(),
                                              lower, upper));
}

void TF_Hasta::onCityCommitted()
{
    if (qHasta.isEditing())
        qHasta.setField(QStringLiteral("Ilce_Id"), QVariant());
}

void TF_Hasta::onDistrictEntered()
{
    if (!qHasta.isEditing())
        return;
    const Field city = qHasta.field(QStringLiteral("Sehir_Id"));
    if (city.isNull()) {
        cxSehir_Id->setFocus(Qt::OtherFocusReason);
        m_prompter->inform(kWarning, kChooseCity);
        qHasta.setField(QStringLiteral("Ilce_Id"), QVariant());
        return;
    }
    qIlceSecim.setFilter(QStringLiteral("sehirID=") + sql::integer(city.asInteger()));
    if (!qIlceSecim.filtered())
        qIlceSecim.setFiltered(true);
}

void TF_Hasta::onHistopathologyEntered()
{
    if (!qHasta.isEditing())
        return;
    const Field diagnosis = qHasta.field(QStringLiteral("Tani_Id"));
    if (diagnosis.isNull()) {
        cxTani_Icd->setFocus(Qt::OtherFocusReason);
        m_prompter->inform(kWarning, kChooseDiagnosis);
        qHasta.setField(QStringLiteral("HISTOPATOLOJI_ID"), QVariant());
        return;
    }
    qPatolojiSecim.setFilter(QStringLiteral("ICD_ID=") + sql::integer(diagnosis.asInteger()));
    if (!qPatolojiSecim.filtered())
        qPatolojiSecim.setFiltered(true);
}

void TF_Hasta::onStagingCommitted()
{
    if (!qHasta.isEditing())
        return;
    const QString tnm = joinTnm(qHasta.field(QStringLiteral("T")).asString(), qHasta.field(QStringLiteral("N")).asString(),
                                qHasta.field(QStringLiteral("M")).asString());
    qHasta.setField(QStringLiteral("TNM"), tnm.left(15));
}

void TF_Hasta::onAlcoholCommitted()
{
    if (qHasta.field(QStringLiteral("Alkol_Miktar")).asDouble() > 0)
        showAlcoholTotal();
}

void TF_Hasta::showAlcoholTotal()
{
    if (!lblAlkolToplam)
        return;
    if (!qHasta.isOpen()) {
        lblAlkolToplam->clear();
        return;
    }
    const Field years = qHasta.field(QStringLiteral("Alkol_Yil"));
    lblAlkolToplam->setText(alcoholTotalText(years.asString(), years.asDouble(),
                                             qHasta.field(QStringLiteral("Alkol_Miktar")).asDouble(),
                                             qHasta.field(QStringLiteral("Alkol_Standart")).asDouble()));
}

}  // namespace zev::patients
