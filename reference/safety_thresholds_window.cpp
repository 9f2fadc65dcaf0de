#include "safety_thresholds_window.h"

#include "app_context.h"
#include "binding_set.h"
#include "connection.h"
#include "dataset_grid.h"
#include "dataset_table_model.h"
#include "dialogs.h"
#include "dialogs_prompter.h"
#include "doctor_hospital_frame.h"
#include "editor_behaviours.h"
#include "prompter.h"
#include "record_edit_controller.h"
#include "schema.h"
#include "sql_exec.h"
#include "text_bindings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace zev {

const QString TF_TanimOnayEsik::kCaption = QStringLiteral("Onay Eşikleri Tanım Bilgileri");
const QString TF_TanimOnayEsik::kNoBound = QStringLiteral("Alt Sınır veya Üst Sınır Bilgisi Girmelisiniz");
const QString TF_TanimOnayEsik::kBoundsCrossed = QStringLiteral("Alt Sınır Üst Sınırdan Büyük Olamaz");
const QString TF_TanimOnayEsik::kUnknownDrug = QStringLiteral("İlaç Adı Kür Kataloğunda Bulunamadı");

namespace {

const QString kWarning = QStringLiteral("Uyarı");
const QString kEditQuestion = QStringLiteral("Bilgiler Düzenlesin Mi?");
const QString kSaveQuestion = QStringLiteral("Yapılan Değişiklikler Kayıt Edilsin Mi?");
const QString kAll = QStringLiteral("SELECT * FROM t_onay_esik ORDER BY ID");

const reference::CommandDef kEditDef{"actEdit", "Bilgileri Düzenle", "Ctrl+D", "Değiştir"};
const reference::CommandDef kSaveDef{"actSave", "Kaydet", "Ctrl+S", ""};
const reference::CommandDef kCancelDef{"actcancel", "Vazgeç", "Ctrl+I", ""};
const reference::CommandDef kExitDef{"actExit", "&Kapat", "Ctrl+F4", "Kapat"};
const reference::CommandDef kInsertDef{"actinsert", "Yeni Eşik Ekle", "F4", ""};

QLabel* label(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

template <typename W>
W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The measures a threshold can check: the numeric laboratory columns and the clearance.
ui::ValueTexts measureChoices()
{
    ui::ValueTexts out{{QStringLiteral("KLIRENS"), QStringLiteral("KLIRENS (Cockcroft-Gault)")}};
    for (const schema::Column& c : schema::findTable(u"t_hasta_lab")->columns)
        if (c.type == schema::ColType::Double)
            out.push_back({c.name.toUpper(), c.name.toUpper()});
    return out;
}

}  // namespace

TF_TanimOnayEsik::TF_TanimOnayEsik(AppContext& context, QWidget* parent)
    : QWidget(parent), qEsik(context.connection(), QStringLiteral("qEsik")), m_ctx(context)
{
    setObjectName(QStringLiteral("TF_TanimOnayEsik"));
    setWindowTitle(kCaption);
    reference::frameAsChildWindow(this);
    m_prompter = promptThrough(m_ctx.dialogs());
    createCommands();
    createPages();
    bindFields();
    ExecuteSql(qEsik, kAll);
    grdEsik->resizeColumnsToContents();
    PageControl1->setCurrentWidget(pgList);
}

TF_TanimOnayEsik::~TF_TanimOnayEsik()
{
    qEsik.close();
}

void TF_TanimOnayEsik::createCommands()
{
    actEdit = reference::addCommand(this, kEditDef);
    actSave = reference::addCommand(this, kSaveDef);
    actcancel = reference::addCommand(this, kCancelDef);
    actExit = reference::addCommand(this, kExitDef);
    actinsert = reference::addCommand(this, kInsertDef);
    connect(actEdit, &QAction::triggered, this, &TF_TanimOnayEsik::actEditExecute);
    connect(actSave, &QAction::triggered, this, &TF_TanimOnayEsik::actSaveExecute);
    connect(actcancel, &QAction::triggered, this, &TF_TanimOnayEsik::actcancelExecute);
    connect(actExit, &QAction::triggered, this, &TF_TanimOnayEsik::actExitExecute);
    connect(actinsert, &QAction::triggered, this, &TF_TanimOnayEsik::actinsertExecute);
    tbGenel = reference::addGeneralToolBar(this, {actinsert, actEdit, actSave, actcancel, actExit});
}

void TF_TanimOnayEsik::createPages()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tbGenel);
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    layout->addWidget(PageControl1, 1);

    pgList = named(new QWidget, "pgList");
    grdEsik = named(new ui::DatasetGrid(pgList), "grdEsik");
    grdEsik->horizontalHeader()->setStretchLastSection(true);
    auto* listLayout = new QVBoxLayout(pgList);
    listLayout->setContentsMargins(2, 2, 2, 2);
    listLayout->addWidget(grdEsik);
    PageControl1->addTab(pgList, QStringLiteral("Eşik &Listesi"));

    pgDetail = named(new QWidget, "pgDetail");
    cxILAC_ADI = named(new QLineEdit(pgDetail), "cxILAC_ADI");
    cxILAC_ADI->setPlaceholderText(QStringLiteral("boş: her kür için"));
    cxOLCUM = named(new QComboBox(pgDetail), "cxOLCUM");
    cxACIKLAMA = named(new QLineEdit(pgDetail), "cxACIKLAMA");
    cxALT_SINIR = named(new QLineEdit(pgDetail), "cxALT_SINIR");
    cxUST_SINIR = named(new QLineEdit(pgDetail), "cxUST_SINIR");
    cxBIRIM = named(new QLineEdit(pgDetail), "cxBIRIM");
    cxKAYNAK = named(new QLineEdit(pgDetail), "cxKAYNAK");
    cxSTATUS = named(new QCheckBox(QStringLiteral("Kullanımda"), pgDetail), "cxSTATUS");
    auto* grid = new QGridLayout(pgDetail);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setColumnStretch(2, 1);
    const QList<std::pair<QString, QWidget*>> rows{
        {QStringLiteral("İlaç Adı"), cxILAC_ADI},     {QStringLiteral("Ölçüm"), cxOLCUM},
        {QStringLiteral("Açıklama"), cxACIKLAMA},     {QStringLiteral("Alt Sınır"), cxALT_SINIR},
        {QStringLiteral("Üst Sınır"), cxUST_SINIR},   {QStringLiteral("Birim"), cxBIRIM},
        {QStringLiteral("Kaynak"), cxKAYNAK},         {QString(), cxSTATUS}};
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(label(rows[i].first, pgDetail), i, 0);
        grid->addWidget(rows[i].second, i, 1, 1, 2);
    }
    grid->setRowStretch(int(rows.size()), 1);
    PageControl1->addTab(pgDetail, QStringLiteral("&Detay"));
}

void TF_TanimOnayEsik::bindFields()
{
    m_bindings = new ui::BindingSet(qEsik, this);
    m_bindings->text(cxILAC_ADI, QStringLiteral("ILAC_ADI"), 150);
    m_bindings->choice(cxOLCUM, QStringLiteral("OLCUM"), measureChoices());
    m_bindings->text(cxACIKLAMA, QStringLiteral("ACIKLAMA"), 100);
    m_bindings->number(cxALT_SINIR, QStringLiteral("ALT_SINIR"));
    m_bindings->number(cxUST_SINIR, QStringLiteral("UST_SINIR"));
    m_bindings->text(cxBIRIM, QStringLiteral("BIRIM"), 50);
    m_bindings->text(cxKAYNAK, QStringLiteral("KAYNAK"), 255);
    m_bindings->check(cxSTATUS, QStringLiteral("STATUS"), 1, 0);

    m_keys = new ui::EditorBehaviours(this);
    m_keys->attach({cxILAC_ADI, cxOLCUM, cxACIKLAMA, cxALT_SINIR, cxUST_SINIR, cxBIRIM, cxKAYNAK}, ui::kEntryField);

    m_ctl = new ui::RecordEditController(qEsik, *m_prompter, m_bindings, this);
    m_ctl->setTitle(kWarning);
    m_ctl->setEditQuestion(kEditQuestion);
    m_ctl->setSaveQuestion(kSaveQuestion);
    m_ctl->setFirstField(cxILAC_ADI);
    m_ctl->setCommitFocus(cxILAC_ADI);
    m_ctl->addRequired(QStringLiteral("OLCUM"), QStringLiteral("Ölçüm Bilgisi Girmelisiniz"));
    m_ctl->addRequired(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama Bilgisi Girmelisiniz"));
    m_ctl->addCheck([this] {
        const bool lower = !qEsik.field(QStringLiteral("ALT_SINIR")).isNull();
        const bool upper = !qEsik.field(QStringLiteral("UST_SINIR")).isNull();
        if (!lower && !upper) {
            ui::revealAndFocus(cxALT_SINIR);
            m_ctx.dialogs().inform(kWarning, kNoBound);
            return false;
        }
        if (lower && upper && qEsik.field(QStringLiteral("ALT_SINIR")).asDouble() > qEsik.field(QStringLiteral("UST_SINIR")).asDouble()) {
            ui::revealAndFocus(cxALT_SINIR);
            m_ctx.dialogs().inform(kWarning, kBoundsCrossed);
            return false;
        }
        return true;
    });
    m_ctl->addCheck([this] {
        // A drug the catalogue does not spell this way would never match a course's drug.
        const QString drug = qEsik.field(QStringLiteral("ILAC_ADI")).asString().trimmed();
        if (drug.isEmpty())
            return true;
        Dataset q(m_ctx.connection());
        if (ExecuteSql(q, QStringLiteral("SELECT COUNT(*) AS N FROM t_kur_detay WHERE ILAC=:ILAC"), {{QStringLiteral("ILAC"), drug}})
            && q.field(QStringLiteral("N")).asInteger() > 0)
            return true;
        ui::revealAndFocus(cxILAC_ADI);
        m_ctx.dialogs().inform(kWarning, kUnknownDrug);
        return false;
    });
    m_ctl->setPost([this] { postWithNewKey(); });
    m_ctl->guardClose(this);
    connect(m_ctl, &ui::RecordEditController::inserting, this, [this] { qEsik.setField(QStringLiteral("STATUS"), 1); });
    connect(m_ctl, &ui::RecordEditController::saved, this, [this] { PageControl1->setCurrentWidget(pgList); });

    m_model = std::make_unique<ui::DatasetTableModel>(
        qEsik, QList<ui::GridColumn>{
                   ui::GridColumn::number(QStringLiteral("No"), QStringLiteral("ID")),
                   ui::GridColumn::text(QStringLiteral("İlaç Adı"), QStringLiteral("ILAC_ADI")),
                   ui::GridColumn::text(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA")),
                   ui::GridColumn::number(QStringLiteral("Alt Sınır"), QStringLiteral("ALT_SINIR")),
                   ui::GridColumn::number(QStringLiteral("Üst Sınır"), QStringLiteral("UST_SINIR")),
                   ui::GridColumn::text(QStringLiteral("Birim"), QStringLiteral("BIRIM")),
                   ui::GridColumn::mapped(QStringLiteral("Kullanımda"), QStringLiteral("STATUS"),
                                          {{1, QStringLiteral("EVET")}, {0, QStringLiteral("HAYIR")}}),
                   ui::GridColumn::text(QStringLiteral("Kaynak"), QStringLiteral("KAYNAK")),
               });
    grdEsik->setDatasetModel(m_model.get());
    m_ctl->setUpdateActions([this] { updateActions(); });
}

void TF_TanimOnayEsik::postWithNewKey()
{
    // The key of a new row: the highest plus one, read inside the write's transaction.
    Transaction tx(m_ctx.connection());
    if (qEsik.state() == Dataset::State::Insert) {
        m_ctx.connection().lockForNewKey(QStringLiteral("t_onay_esik"));
        Dataset q(m_ctx.connection());
        ExecuteSql(q, QStringLiteral("SELECT MAX(ID) AS SON FROM t_onay_esik"), {}, SqlMode::Open, SqlErrors::Throw);
        const qint64 next = (q.field(QStringLiteral("SON")).isNull() ? 0 : q.field(QStringLiteral("SON")).asInteger()) + 1;
        q.close();
        qEsik.setField(QStringLiteral("ID"), next);
    }
    qEsik.post();
    tx.commit();
}

void TF_TanimOnayEsik::updateActions()
{
    const bool editing = qEsik.isEditing();
    const bool hasRow = qEsik.isOpen() && !qEsik.isEmpty() && !qEsik.field(QStringLiteral("ID")).isNull();
    actinsert->setEnabled(!editing && qEsik.isOpen());
    actEdit->setEnabled(!editing && hasRow);
    actSave->setEnabled(editing);
    actcancel->setEnabled(editing);
    actExit->setEnabled(!editing);
}

void TF_TanimOnayEsik::runInsertCommand()
{
    actinsertExecute();
}

void TF_TanimOnayEsik::actinsertExecute()
{
    if (!actinsert->isEnabled())
        return;
    PageControl1->setCurrentWidget(pgDetail);
    m_ctl->startInsert();
}

void TF_TanimOnayEsik::actEditExecute()
{
    if (!actEdit->isEnabled())
        return;
    PageControl1->setCurrentWidget(pgDetail);
    m_ctl->startEdit();
}

void TF_TanimOnayEsik::actSaveExecute()
{
    if (qEsik.isEditing())
        m_ctl->save();
}

void TF_TanimOnayEsik::actcancelExecute()
{
    m_ctl->cancel();
}

void TF_TanimOnayEsik::actExitExecute()
{
    reference::closeChildWindow(this);
}

}  // namespace zev
