// TF_KurHazirlama: editing the drug list (a drug added from the further-drugs list, removed,
// moved), its export, the emesis guidance and the premedication text.

#include "course_window.h"

#include "app_context.h"
#include "course_texts.h"
#include "dataset.h"
#include "dataset_grid.h"
#include "dialogs.h"
#include "dose_rules.h"
#include "drug_picker_panel.h"
#include "emesis_rules.h"
#include "emesis_window.h"
#include "favorite_panel.h"
#include "lookup_combo.h"
#include "premedication_window.h"
#include "sql_exec.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zev::course {

using namespace texts;

namespace {

std::optional<double> measured(const Field& f)
{
    if (f.isNull())
        return std::nullopt;
    const double v = f.asDouble();
    return v > 0 ? std::optional<double>(v) : std::nullopt;
}

}  // namespace

void TF_KurHazirlama::createDrugEditing()
{
    struct Def {
        QAction* TF_KurHazirlama::*action;
        const char* name;
        QString caption;
    };
    const Def defs[] = {
        {&TF_KurHazirlama::actEmezis, "actEmezis", kEmesisAction},
        {&TF_KurHazirlama::actFavori, "actFavori", kFavoriteSave},
        {&TF_KurHazirlama::actfavorisil, "actfavorisil", kFavoriteDelete},
        {&TF_KurHazirlama::actfavoriekle, "actfavoriekle", kFavoriteShowColumn},
        {&TF_KurHazirlama::actfavoricancel, "actfavoricancel", kFavoriteCancel},
        {&TF_KurHazirlama::cxVerilisSil, "cxVerilisSil", kFavoriteHideColumn},
    };
    for (const Def& d : defs) {
        auto* a = new QAction(d.caption, this);
        a->setObjectName(QString::fromLatin1(d.name));
        addAction(a);
        this->*d.action = a;
    }
    // The command row keeps its short captions.
    for (auto [action, caption] : {std::pair{actilac_ekle, kAddDrugCaption}, std::pair{actilac_sil, kRemoveDrugCaption},
                                   std::pair{actilac_yukari, kDrugUpCaption}, std::pair{actilac_asagi, kDrugDownCaption}}) {
        const QString shortCaption = action->text();
        action->setText(caption);
        action->setIconText(shortCaption);
    }

    pnlIlac = new DrugPickerPanel(qIlac_Diger, *m_prompter, this);
    pnlIlac->hide();
    grpFavori = new FavoritePanel(actFavori, actfavorisil, actfavoriekle, actfavoricancel, cxVerilisSil, this);
    grpFavori->hide();
}

void TF_KurHazirlama::connectDrugEditing()
{
    // The picker stands above the pages, which are disabled while it is open.
    if (auto* frame = qobject_cast<QVBoxLayout*>(layout()))
        frame->insertWidget(frame->indexOf(PageControl1), pnlIlac, 0);

    for (QAction* a : {actilac_ekle, actilac_sil, actilac_yukari, actilac_asagi})
        m_notBuilt.remove(a);
    // The drug table's pop-up menu holds the commands of its group.
    Tree_Ilac->addActions({actilac_ekle, actilac_sil, actilac_yukari, actilac_asagi, actilac_kaydet});
    Tree_Ilac->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(actilac_ekle, &QAction::triggered, this, &TF_KurHazirlama::runAddDrug);
    connect(actilac_sil, &QAction::triggered, this, &TF_KurHazirlama::runRemoveDrug);
    connect(actilac_yukari, &QAction::triggered, this, [this] { runMoveDrug(-1); });
    connect(actilac_asagi, &QAction::triggered, this, [this] { runMoveDrug(1); });
    connect(actEmezis, &QAction::triggered, this, &TF_KurHazirlama::runEmesisGuidance);
    connect(btnEmezis, &QPushButton::clicked, actEmezis, &QAction::trigger);
    connect(btnPremedikasyon, &QPushButton::clicked, this, &TF_KurHazirlama::runPremedicationEditor);
    pnlIlac->setUsedByCourse([this](const QVariant& id) {
        for (const DrugTableRow& r : drugRows())
            if (!r.drugId.isNull() && r.drugId.toLongLong() == id.toLongLong())
                return true;
        return false;
    });
    connect(pnlIlac, &DrugPickerPanel::takeRequested, this, &TF_KurHazirlama::runTakeDrug);
    connect(pnlIlac, &DrugPickerPanel::closeRequested, this, &TF_KurHazirlama::closeDrugPicker);

    connect(btnFavori, &QPushButton::clicked, this, &TF_KurHazirlama::openFavoritePanel);
    connect(actFavori, &QAction::triggered, this, &TF_KurHazirlama::runSaveFavorite);
    connect(actfavorisil, &QAction::triggered, this, &TF_KurHazirlama::runDeleteFavorite);
    connect(actfavoriekle, &QAction::triggered, this, &TF_KurHazirlama::runShowDayColumn);
    connect(cxVerilisSil, &QAction::triggered, this, &TF_KurHazirlama::runHideDayColumn);
    connect(actfavoricancel, &QAction::triggered, this, &TF_KurHazirlama::runCancelFavorite);
    ApplyCourseEnabling();
}

bool TF_KurHazirlama::pickerOpen() const
{
    return pnlIlac && !pnlIlac->isHidden();
}

void TF_KurHazirlama::applyDrugEditingEnabling()
{
    if (!pnlIlac)
        return;
    const bool editing = isEditingCourse();
    const bool picking = pickerOpen();
    if (picking) {
        actilac_ekle->setEnabled(false);
        actilac_sil->setEnabled(false);
        actilac_kaydet->setEnabled(false);
    }
    actEmezis->setEnabled(true);
    btnEmezis->setEnabled(true);
    btnPremedikasyon->setEnabled(true);
    // A favourite is shaped from the course being prepared; the panel goes with its editing.
    btnFavori->setEnabled(editing && !picking);
    for (QAction* a : {actFavori, actfavorisil, actfavoriekle, actfavoricancel, cxVerilisSil})
        a->setEnabled(editing && !picking);
    if (!editing && !grpFavori->isHidden()) {
        grpFavori->hide();
        memKaynak->show();
    }
}

// --- the drug table ---------------------------------------------------------------------------

int TF_KurHazirlama::currentDrugRow() const
{
    const QModelIndex i = Tree_Ilac->currentIndex();
    return i.isValid() && i.row() < int(drugRows().size()) ? i.row() : -1;
}

void TF_KurHazirlama::setCurrentDrugRow(int row)
{
    QAbstractItemModel* m = Tree_Ilac->model();
    if (!m || row < 0 || row >= m->rowCount())
        return;
    Tree_Ilac->setCurrentIndex(m->index(row, 0));
}

QString TF_KurHazirlama::drugNameOf(const QVariant& drugId) const
{
    if (drugId.isNull() || !qKurDetayList.isOpen())
        return {};
    const int idColumn = qKurDetayList.fieldIndex(QStringLiteral("ID"));
    const int nameColumn = qKurDetayList.fieldIndex(QStringLiteral("ILAC"));
    const qint64 id = drugId.toLongLong();
    for (int r = 0; r < qKurDetayList.recordCount(); ++r)
        if (qKurDetayList.valueAt(r, idColumn).toLongLong() == id)
            return qKurDetayList.valueAt(r, nameColumn).toString();
    return {};
}

QStringList TF_KurHazirlama::drugNames() const
{
    QStringList names;
    for (const DrugTableRow& r : drugRows()) {
        const QString name = drugNameOf(r.drugId);
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

void TF_KurHazirlama::refreshPremedication(const QStringList& names)
{
    if (names.isEmpty() || !isEditingCourse())
        return;
    // Every text in use, in the order they were entered; the rule keeps those of the drugs named.
    Dataset& q = m_ctx.qtmp_premedikasyon;
    if (!ExecuteSql(q, QStringLiteral("SELECT ILAC_ADI,PREMEDIKASYON FROM t_ilac_premedikasyon WHERE STATUS=1 ORDER BY ID"),
                    SqlValues{}))
        return;
    QList<PremedicationText> texts;
    for (q.first(); !q.eof(); q.next())
        texts.append({q.field(QStringLiteral("ILAC_ADI")).asString(), q.field(QStringLiteral("PREMEDIKASYON")).asString()});
    q.close();

    QString note;
    const QVariant protocol = qHasta_Tedavi.value(QStringLiteral("Kur_Id"));
    if (!protocol.isNull()) {
        Dataset& k = m_ctx.qtmp_pre_kur;
        if (!ExecuteSql(k, QStringLiteral("SELECT ACIKLAMA FROM t_kur WHERE PROTOKOL_ID=:P"),
                        SqlValues{{QStringLiteral("P"), protocol}}))
            return;
        if (!k.isEmpty())
            note = k.field(QStringLiteral("ACIKLAMA")).asString();
        k.close();
    }
    if (const std::optional<QString> text = BuildPremedicationText(names, texts, note))
        qHasta_Tedavi.setField(QStringLiteral("PREMEDIKASYON"), *text);
}

void TF_KurHazirlama::refreshEmesisScore()
{
    if (!isEditingCourse())
        return;
    QStringList levels;
    for (const DrugTableRow& r : drugRows())
        levels << r.emesis;
    const EmesisScore s = ComputeEmesisScore(levels, m_lastEmesisScore);
    if (s.blankLevel)
        m_ctx.dialogs().inform(kWarning, EmesisBlankLevelMessage());
    if (s.remember)
        m_lastEmesisScore = s.score;
    qHasta_Tedavi.setField(QStringLiteral("EMEZIS_TEDAVISI"), QString::number(s.score));
}

// --- adding a drug ------------------------------------------------------------------------------

void TF_KurHazirlama::runAddDrug()
{
    if (!isEditingCourse() || pickerOpen())
        return;
    if (!m_ctx.dialogs().ask(kWarning, kAddDrugQuestion))
        return;
    DrugRows rows = drugRows();
    rows.push_back(DrugTableRow{});
    setDrugRows(std::move(rows));
    layoutDrugTable();
    setCurrentDrugRow(int(drugRows().size()) - 1);
    Tree_Ilac->setFocus();

    PageControl1->setEnabled(false);
    tbGenel->hide();
    pnlIlac->show();
    pnlIlac->start();
    pnlIlac->Grid_Ilac_Al->setFocus();
    ApplyCourseEnabling();
}

void TF_KurHazirlama::closeDrugPicker()
{
    PageControl1->setEnabled(true);
    tbGenel->show();
    pnlIlac->hide();
    // Names added to the further-drugs list meanwhile are shown in the drug column.
    ExecuteSql(qKurDetayList, QStringLiteral("Select * From t_kur_detay"), SqlValues{});
    ApplyCourseEnabling();
}

void TF_KurHazirlama::runTakeDrug()
{
    if (!pickerOpen() || drugRows().empty())
        return;
    if (!pnlIlac->hasCurrentDrug()) {
        m_ctx.dialogs().inform(kWarning, kChooseDrugFirst);
        return;
    }
    const Dataset& d = pnlIlac->otherDrugs();
    DrugTableRow row;
    row.drugId = d.value(QStringLiteral("ID"));
    row.administration = d.field(QStringLiteral("VERILIS")).asString();
    const Field dose = d.field(QStringLiteral("DOZ"));
    if (!dose.isNull())
        row.dose = dose.asDouble();
    row.unit = d.field(QStringLiteral("BIRIM_1")).asString();
    row.unit2 = d.field(QStringLiteral("BIRIM_2")).asString();
    row.emesis = pnlIlac->emesisText();
    const DoseMeasures measures{measured(qHasta_Tedavi.field(QStringLiteral("Kilo"))),
                                measured(qHasta_Tedavi.field(QStringLiteral("Vya"))),
                                measured(qHasta_Tedavi.field(QStringLiteral("Gfr")))};
    const Field reduction = qHasta_Tedavi.field(QStringLiteral("DOZ_REDUKSIYON"));
    const int percent = reductionPercent(reduction.isNull() ? std::nullopt : std::optional<double>(reduction.asDouble()));
    row.computed = PatientDose(row.unit, row.dose, measures, percent);
    const QString name = d.field(QStringLiteral("ILAC")).asString();

    DrugRows rows = drugRows();
    rows.back() = row;
    setDrugRows(std::move(rows));
    layoutDrugTable();
    closeDrugPicker();
    setCurrentDrugRow(int(drugRows().size()) - 1);
    if (!name.isEmpty())
        refreshPremedication({name});
    refreshEmesisScore();
}

// --- removing and moving ------------------------------------------------------------------------

void TF_KurHazirlama::runRemoveDrug()
{
    if (!isEditingCourse() || pickerOpen())
        return;
    const int row = currentDrugRow();
    if (row < 0) {
        m_ctx.dialogs().inform(kWarning, kNoDrugToRemove);
        return;
    }
    const QString name = drugNameOf(drugRows()[size_t(row)].drugId);
    if (m_ctx.dialogs().ask(kWarning, kRemoveDrugPrefix + name + kRemoveDrugSuffix)) {
        DrugRows rows = drugRows();
        rows.erase(rows.begin() + row);
        setDrugRows(std::move(rows));
        layoutDrugTable();
        setCurrentDrugRow(qMin(row, int(drugRows().size()) - 1));
    }
    updatePremedicationAndEmesis();
}

void TF_KurHazirlama::runMoveDrug(int step)
{
    if (!isEditingCourse() || pickerOpen())
        return;
    const int row = currentDrugRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= int(drugRows().size()))
        return;
    DrugRows rows = drugRows();
    std::swap(rows[size_t(row)], rows[size_t(target)]);
    setDrugRows(std::move(rows));
    setCurrentDrugRow(target);
}

// --- emesis guidance and premedication ---------------------------------------------------------

void TF_KurHazirlama::runEmesisGuidance()
{
    if (!qHasta_Tedavi.isOpen() || qHasta_Tedavi.isEmpty())
        return;
    const QString score = qHasta_Tedavi.field(QStringLiteral("EMEZIS_TEDAVISI")).asString();
    if (score.isEmpty())
        return;
    TF_EmezisUyari window(score, this);
    m_ctx.dialogs().execModal(window);
}

void TF_KurHazirlama::runPremedicationEditor()
{
    const QVariant protocol = qHasta_Tedavi.isOpen() && !qHasta_Tedavi.isEmpty()
                                  ? qHasta_Tedavi.value(QStringLiteral("Kur_Id")) : QVariant();
    if (protocol.isNull() || protocol.toLongLong() <= 0) {
        m_ctx.dialogs().inform(kWarning, kChooseProtocolFirst);
        if (cxKur_Id->isEnabled())
            cxKur_Id->setFocus();
        return;
    }
    // The answer to the editor's closing goes with this guard, made before the editor: when the
    // window itself goes, the guard goes first, so the editor closing after it finds nobody.
    auto* guard = new QObject(this);
    TF_Premedikasyon* editor = TF_Premedikasyon::openForProtocol(m_ctx, protocol.toLongLong(), this);
    // The edited note reaches the course's text; the drug table keeps what was typed into it.
    connect(editor, &TF_Premedikasyon::discarded, guard, [this, guard] {
        guard->deleteLater();
        if (isEditingCourse())
            refreshPremedication(drugNames());
    });
}

}  // namespace zev::course
