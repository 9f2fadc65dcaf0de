#include "drug_picker_panel.h"

#include "connection.h"
#include "dataset.h"
#include "dataset_grid.h"
#include "dataset_table_model.h"
#include "db_error.h"
#include "dose_rules.h"
#include "editor_behaviours.h"
#include "prompter.h"
#include "sql_exec.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zev::course {

namespace {

const QString kTitle = QStringLiteral("İlaç Seçme Ekranı");
const QString kCommandsTitle = QStringLiteral("İşlem Ekranı");
const QString kWarning = QStringLiteral("Uyarı");
const QString kNoName = QStringLiteral("İlaç Adı Boş Geçilmemeli!");
const QString kBadDose = QStringLiteral("Doz bilgisi okunamadı. Lütfen sayı olarak giriniz (örnek: 1,3).");
const QString kInUse = QStringLiteral("Bu ilaç kür kayıtlarında kullanıldığı için silinemez.");
const QString kOtherDrugsSql = QStringLiteral("SELECT * FROM t_kur_detay WHERE STATU=2 ");

QPushButton* button(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QComboBox* unitCombo(const char* name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(false);
    c->addItem(QString());
    c->addItems(DrugPickerPanel::unitChoices());
    return c;
}

}  // namespace

const QStringList& DrugPickerPanel::unitChoices()
{
    static const QStringList units{QStringLiteral("auc"),    QStringLiteral("gy/gün"), QStringLiteral("kBq/kg"),
                                   QStringLiteral("mcg/kg"), QStringLiteral("mcg/m2"), QStringLiteral("meq"),
                                   QStringLiteral("mg"),     QStringLiteral("mg/gün"), QStringLiteral("mg/kg"),
                                   QStringLiteral("mg/m²"),  QStringLiteral("mü/m²")};
    return units;
}

DrugPickerPanel::DrugPickerPanel(Dataset& otherDrugs, ui::Prompter& prompter, QWidget* parent)
    : QGroupBox(kTitle, parent), m_drugs(otherDrugs), m_prompter(prompter)
{
    setObjectName(QStringLiteral("pnlIlac"));
    m_keys = new ui::EditorBehaviours(this);

    Grid_Ilac_Al = new ui::DatasetGrid(this);
    Grid_Ilac_Al->setObjectName(QStringLiteral("Grid_Ilac_Al"));
    m_model = new ui::DatasetTableModel(m_drugs,
                                        {ui::GridColumn::text(QStringLiteral("İlaç Adı"), QStringLiteral("ILAC")),
                                         ui::GridColumn::number(QStringLiteral("Doz Bilgisi"), QStringLiteral("DOZ")),
                                         ui::GridColumn::text(QStringLiteral("Birim"), QStringLiteral("BIRIM_1")),
                                         ui::GridColumn::text(QStringLiteral("Birim 1"), QStringLiteral("BIRIM_2")),
                                         ui::GridColumn::text(QStringLiteral("Veriliş Şekli"), QStringLiteral("VERILIS")),
                                         ui::GridColumn::number(QStringLiteral("Emezis"), QStringLiteral("EMEZIS"))},
                                        this);
    Grid_Ilac_Al->setDatasetModel(m_model);
    Grid_Ilac_Al->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Ilac_Al->setWordWrap(false);
    {
        QHeaderView* h = Grid_Ilac_Al->horizontalHeader();
        h->setSectionResizeMode(m_model->columnOf(QStringLiteral("ILAC")), QHeaderView::ResizeToContents);
        h->setStretchLastSection(false);
        h->setSectionResizeMode(m_model->columnOf(QStringLiteral("VERILIS")), QHeaderView::Stretch);
        Grid_Ilac_Al->verticalHeader()->setDefaultSectionSize(Grid_Ilac_Al->fontMetrics().height() + 6);
    }
    setMaximumHeight(360);

    grpilac_al = new QGroupBox(this);
    grpilac_al->setObjectName(QStringLiteral("grpilac_al"));
    edIlac = new QLineEdit(grpilac_al);
    edIlac->setObjectName(QStringLiteral("edIlac"));
    edIlac->setMaxLength(150);
    const auto* numberChars = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), this);
    edDoz = new QLineEdit(grpilac_al);
    edDoz->setObjectName(QStringLiteral("edDoz"));
    edDoz->setValidator(numberChars);
    cbBirim1 = unitCombo("cbBirim1", grpilac_al);
    cbBirim = unitCombo("cbBirim", grpilac_al);
    memVerilis = new QPlainTextEdit(grpilac_al);
    memVerilis->setObjectName(QStringLiteral("memVerilis"));
    edEmezis = new QLineEdit(grpilac_al);
    edEmezis->setObjectName(QStringLiteral("edEmezis"));
    edEmezis->setMaxLength(1);
    edEmezis->setValidator(numberChars);
    auto* form = new QFormLayout(grpilac_al);
    form->addRow(QStringLiteral("İlaç Adı"), edIlac);
    form->addRow(QStringLiteral("Doz"), edDoz);
    form->addRow(QStringLiteral("Birim 1"), cbBirim1);
    form->addRow(QStringLiteral("Birim"), cbBirim);
    form->addRow(QStringLiteral("Veriliş Şekli"), memVerilis);
    form->addRow(QStringLiteral("Emezis"), edEmezis);

    m_pages = new QStackedWidget(this);
    m_pages->addWidget(Grid_Ilac_Al);
    m_pages->addWidget(grpilac_al);

    auto* commands = new QGroupBox(kCommandsTitle, this);
    commands->setObjectName(QStringLiteral("grpIslem"));
    btnilac_al = button("btnilac_al", QStringLiteral("Seçili İlacı Al"), commands);
    txtEmezis = new QLineEdit(QStringLiteral("0"), commands);
    txtEmezis->setObjectName(QStringLiteral("txtEmezis"));
    txtEmezis->setValidator(numberChars);
    txtEmezis->setMaximumWidth(60);
    btnEkle = button("btnEkle", QStringLiteral("Ekle"), commands);
    btnKaydet = button("btnKaydet", QStringLiteral("Kaydet"), commands);
    btnVazgec = button("btnVazgec", QStringLiteral("Vazgeç"), commands);
    btnKapat = button("btnKapat", QStringLiteral("Kapat"), commands);
    btnDuzelt = button("btnDuzelt", QStringLiteral("Düzelt"), commands);
    btnSil = button("btnSil", QStringLiteral("Sil"), commands);
    auto* cv = new QVBoxLayout(commands);
    cv->addWidget(btnilac_al);
    auto* emesis = new QHBoxLayout;
    emesis->addWidget(new QLabel(QStringLiteral("Toplam Emezis :"), commands));
    emesis->addWidget(txtEmezis);
    cv->addLayout(emesis);
    for (QPushButton* b : {btnEkle, btnKaydet, btnVazgec, btnKapat, btnDuzelt, btnSil})
        cv->addWidget(b);
    cv->addStretch(1);

    auto* h = new QHBoxLayout(this);
    h->addWidget(m_pages, 1);
    h->addWidget(commands);

    m_keys->attach({txtEmezis, edDoz, edEmezis, edIlac, cbBirim1, cbBirim}, ui::kEntryField);

    connect(btnilac_al, &QPushButton::clicked, this, [this] {
        if (!m_entering)
            emit takeRequested();
    });
    connect(btnKapat, &QPushButton::clicked, this, [this] {
        if (!m_entering)
            emit closeRequested();
    });
    connect(btnEkle, &QPushButton::clicked, this, [this] { beginEntry(true); });
    connect(btnDuzelt, &QPushButton::clicked, this, [this] { beginEntry(false); });
    connect(btnKaydet, &QPushButton::clicked, this, &DrugPickerPanel::saveEntry);
    connect(btnVazgec, &QPushButton::clicked, this, &DrugPickerPanel::cancelEntry);
    connect(btnSil, &QPushButton::clicked, this, &DrugPickerPanel::deleteEntry);
    connect(&m_drugs, &Dataset::scrolled, this, &DrugPickerPanel::followCurrent);
    setEntering(false);
}

void DrugPickerPanel::start()
{
    if (m_entering)
        cancelEntry();
    setEntering(false);
    txtEmezis->setText(QStringLiteral("0"));
    // Typing searches the drug names.
    const int nameColumn = m_model->columnOf(QStringLiteral("ILAC"));
    const QModelIndex current = Grid_Ilac_Al->currentIndex();
    Grid_Ilac_Al->setCurrentIndex(Grid_Ilac_Al->model()->index(current.isValid() ? current.row() : 0, nameColumn));
}

bool DrugPickerPanel::isEnteringDrug() const
{
    return m_entering;
}

bool DrugPickerPanel::hasCurrentDrug() const
{
    return m_drugs.isOpen() && !m_drugs.isEmpty() && m_drugs.recNo() >= 0;
}

QString DrugPickerPanel::emesisText() const
{
    return txtEmezis->text().trimmed();
}

void DrugPickerPanel::setEntering(bool on)
{
    m_entering = on;
    m_pages->setCurrentWidget(on ? static_cast<QWidget*>(grpilac_al) : static_cast<QWidget*>(Grid_Ilac_Al));
    btnKaydet->setEnabled(on);
    btnVazgec->setEnabled(on);
    for (QPushButton* b : {btnKapat, btnilac_al, btnDuzelt, btnSil, btnEkle})
        b->setEnabled(!on);
    // Correcting or deleting needs an entry.
    if (!on && !hasCurrentDrug()) {
        btnDuzelt->setEnabled(false);
        btnSil->setEnabled(false);
    }
}

void DrugPickerPanel::followCurrent()
{
    if (m_entering || !hasCurrentDrug())
        return;
    const Field level = m_drugs.field(QStringLiteral("EMEZIS"));
    txtEmezis->setText(level.isNull() ? QStringLiteral("0") : level.asString());
    setEntering(false);
}

void DrugPickerPanel::beginEntry(bool newEntry)
{
    if (!m_drugs.isOpen())
        return;
    if (!newEntry && !hasCurrentDrug())
        return;
    auto text = [this, newEntry](const char* f) {
        return newEntry ? QString() : m_drugs.field(QString::fromLatin1(f)).asString();
    };
    edIlac->setText(text("ILAC"));
    edDoz->setText(text("DOZ"));
    cbBirim1->setCurrentText(text("BIRIM_1"));
    cbBirim->setCurrentText(text("BIRIM_2"));
    memVerilis->setPlainText(text("VERILIS"));
    edEmezis->setText(text("EMEZIS"));
    if (newEntry)
        m_drugs.append();
    else
        m_drugs.edit();
    setEntering(true);
    edIlac->setFocus();
}

void DrugPickerPanel::saveEntry()
{
    if (!m_entering)
        return;
    const QString name = edIlac->text().trimmed();
    if (name.isEmpty()) {
        m_prompter.inform(kWarning, kNoName);
        edIlac->setFocus();
        return;
    }
    std::optional<double> dose;
    if (!edDoz->text().trimmed().isEmpty()) {
        dose = parseTypedDose(edDoz->text().trimmed());
        if (!dose) {
            m_prompter.inform(kWarning, kBadDose);
            edDoz->setFocus();
            return;
        }
    }
    const QString level = edEmezis->text().trimmed();
    bool levelOk = false;
    const int levelValue = level.toInt(&levelOk);
    auto textOrNull = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    QVariant savedId;
    try {
        m_drugs.setField(QStringLiteral("KUR_ID"), 0);
        m_drugs.setField(QStringLiteral("ILAC"), name);
        m_drugs.setField(QStringLiteral("DOZ"), dose ? QVariant(*dose) : QVariant());
        m_drugs.setField(QStringLiteral("BIRIM_1"), textOrNull(cbBirim1->currentText()));
        m_drugs.setField(QStringLiteral("BIRIM_2"), textOrNull(cbBirim->currentText()));
        m_drugs.setField(QStringLiteral("VERILIS"), textOrNull(memVerilis->toPlainText()));
        m_drugs.setField(QStringLiteral("EMEZIS"), levelOk ? QVariant(levelValue) : QVariant());
        m_drugs.setField(QStringLiteral("STATU"), 2);
        m_drugs.post();
        savedId = m_drugs.value(QStringLiteral("ID"));
    } catch (const DbError& e) {
        // The entry stays open with what was typed.
        m_drugs.connection().reportError(QStringLiteral("Hata"), errorBoxText(e.message(), e.statement()));
        return;
    }
    m_entering = false;
    reopen();
    if (savedId.isValid())
        m_drugs.locate(QStringLiteral("ID"), savedId);
    setEntering(false);
    followCurrent();
    emit listChanged();
}

void DrugPickerPanel::cancelEntry()
{
    if (m_drugs.isEditing())
        m_drugs.cancel();
    setEntering(false);
    followCurrent();
}

void DrugPickerPanel::deleteEntry()
{
    if (m_entering || !hasCurrentDrug())
        return;
    const QVariant id = m_drugs.value(QStringLiteral("ID"));
    Dataset use(m_drugs.connection());
    if (!ExecuteSql(use, QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur_detay WHERE ILAC_ID=:ID"),
                    SqlValues{{QStringLiteral("ID"), id}}))
        return;
    if (use.fieldAt(0).asInteger() > 0 || (m_usedByCourse && m_usedByCourse(id))) {
        m_prompter.inform(kWarning, kInUse);
        return;
    }
    try {
        m_drugs.deleteCurrent();
    } catch (const DbError& e) {
        m_drugs.connection().reportError(QStringLiteral("Hata"), errorBoxText(e.message(), e.statement()));
        return;
    }
    setEntering(false);
    followCurrent();
    emit listChanged();
}

void DrugPickerPanel::reopen()
{
    ExecuteSql(m_drugs, kOtherDrugsSql);
}

}  // namespace zev::course
