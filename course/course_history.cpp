// TF_KurHazirlama, history views: what each page loads when it is entered, the dose history of
// the approved applications (Tree_Order), the drug monographs, the protocol's published outcomes
// and the reimbursement regulation.

#include "course_window.h"

#include "app_context.h"
#include "browser_widget.h"
#include "course_texts.h"
#include "dose_history.h"
#include "lab_panel.h"
#include "literature_page.h"
#include "monograph_page.h"
#include "sql_exec.h"
#include "sql_quote.h"
#include "tree_columns.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace zev::course {

using namespace texts;

namespace {

const QString kApprovedApplicationsSql = QStringLiteral(
    "SELECT u.ONAY_TARIHI,u.TARIH,u.ID  FROM t_hasta_kur_uygulama u,t_hasta_kur h WHERE u.TC_No=:TC_NO"
    " AND h.Seri_No=:SERI_NO AND u.ONAY_DRM=2  AND u.HASTA_KUR_ID=h.ID ORDER BY u.ID ");
const QString kApprovedDosesSql = QStringLiteral(
    " SELECT u.ID,t_hasta_kur_detay.ILAC_ID,t_kur_detay.ILAC,t_hasta_kur_detay.HESAP_DOZ,t_hasta_kur_detay.BIRIM_2,"
    "u.TARIH,t_hasta_kur.kilo,t_hasta_kur.VYA FROM t_hasta_kur_detay ,t_hasta_kur,t_kur_detay,t_hasta_kur_uygulama u"
    " WHERE t_hasta_kur_detay.HASTA_KUR_ID = t_hasta_kur.Id AND t_hasta_kur_detay.ILAC_ID=t_kur_detay.ID"
    " AND t_hasta_kur.TC_No=:TC_NO AND t_hasta_kur.Seri_No=:SERI_NO AND u.ONAY_DRM=2"
    " AND u.HASTA_KUR_ID=t_hasta_kur.Id  ORDER BY u.TARIH,t_hasta_kur.ID,t_hasta_kur_detay.ILAC_ID");

std::optional<double> number(const Field& f)
{
    if (f.isNull())
        return std::nullopt;
    return f.asDouble();
}

}  // namespace

void TF_KurHazirlama::createHistoryPages()
{
    // İlaç Prospektüsü: its two commands stand above the grid, so they show only with it.
    actilac_listesi = new QAction(kDrugList, this);
    actilac_listesi->setObjectName(QStringLiteral("actilac_listesi"));
    actrowheight = new QAction(kRowsExpand, this);
    actrowheight->setObjectName(QStringLiteral("actrowheight"));
    addAction(actilac_listesi);
    addAction(actrowheight);
    m_monographs = new MonographPage(qIlac, pgIlac);
    tbIlac = new QToolBar(pgIlac);
    tbIlac->setObjectName(QStringLiteral("tbIlac"));
    tbIlac->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbIlac->addAction(actilac_listesi);
    tbIlac->addAction(actrowheight);
    auto* il = new QVBoxLayout(pgIlac);
    il->setContentsMargins(2, 2, 2, 2);
    il->addWidget(tbIlac);
    il->addWidget(m_monographs, 1);
    // Shown while their page is.
    actilac_listesi->setVisible(false);
    actrowheight->setVisible(false);
    tbIlac->setVisible(false);
    connect(actilac_listesi, &QAction::triggered, this,
            [this] { ExecuteSql(qIlac, QStringLiteral("SELECT * FROM t_ilac ORDER BY ILAC_ADI"), SqlValues{}); });
    connect(actrowheight, &QAction::triggered, this, [this] {
        const bool expand = actrowheight->text() == kRowsExpand;
        m_monographs->setAutomaticRowHeight(expand);
        actrowheight->setText(expand ? kRowsCollapse : kRowsExpand);
    });

    // Kaynak Bilgisi
    m_literature = new LiteraturePage(m_ctx.connection(), m_ctx.dialogs(), m_ctx.picturesDir(), pgResources);
    auto* rl = new QVBoxLayout(pgResources);
    rl->setContentsMargins(2, 2, 2, 2);
    rl->addWidget(m_literature);

    // Sağlık Uygulama Tebliğatı: the browser is made when the document is first shown.
    m_sutStack = new QStackedWidget(pgSUT);
    m_sutStack->setObjectName(QStringLiteral("stkSut"));
    lblSutMesaj = new QLabel(m_sutStack);
    lblSutMesaj->setObjectName(QStringLiteral("lblSutMesaj"));
    lblSutMesaj->setAlignment(Qt::AlignCenter);
    lblSutMesaj->setWordWrap(true);
    QFont big = lblSutMesaj->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    lblSutMesaj->setFont(big);
    m_sutStack->addWidget(lblSutMesaj);
    auto* note = new QLabel(kSutNote, pgSUT);
    note->setObjectName(QStringLiteral("lblSutNot"));
    note->setWordWrap(true);
    auto* sl = new QVBoxLayout(pgSUT);
    sl->setContentsMargins(2, 2, 2, 2);
    sl->addWidget(m_sutStack, 1);
    sl->addWidget(note);

    for (QWidget* w : {pgIlac, pgResources, pgSUT})
        PageControl1->setTabEnabled(PageControl1->indexOf(w), true);
}

void TF_KurHazirlama::onHistoryPageChanged(QWidget* page)
{
    actilac_listesi->setVisible(false);
    actrowheight->setVisible(false);
    tbIlac->setVisible(false);
    setLabPanelOpen(false);

    if (page == pgDetail) {
        if (qHasta_Tedavi.isOpen() && !qHasta_Tedavi.isEmpty()
            && qHasta_Tedavi.field(QStringLiteral("Id")).asInteger() > 0)
            LoadPatientLabs(qHasta_Tedavi.field(QStringLiteral("TC_No")).asString());
        else
            followLabPatient();
        m_lab->updateActions();
    } else if (page == pgIlac) {
        enterLeafletPage();
    } else if (page == pgResources) {
        enterResourcesPage();
    } else if (page == pgSUT) {
        enterRegulationPage();
    }
}

void TF_KurHazirlama::enterLeafletPage()
{
    actilac_listesi->setVisible(true);
    actrowheight->setVisible(true);
    tbIlac->setVisible(true);
    QStringList keys;
    for (const DrugTableRow& r : drugRows())
        if (!r.drugId.isNull())
            if (const auto key = sql::integer(r.drugId.toString()))
                keys << *key;
    keys.removeDuplicates();
    // Without drugs the grid keeps what it showed.
    if (keys.isEmpty())
        return;
    ExecuteSql(qIlac,
               QStringLiteral("SELECT * FROM t_ilac WHERE ILAC_ADI IN (SELECT ILAC FROM t_kur_Detay WHERE ID IN (")
                   + keys.join(QLatin1Char(',')) + QStringLiteral(")) ORDER BY ILAC_ID"),
               SqlValues{});
}

void TF_KurHazirlama::enterResourcesPage()
{
    const QVariant protocol = qHasta_Tedavi.isOpen() && !qHasta_Tedavi.isEmpty()
                                  ? qHasta_Tedavi.field(QStringLiteral("Kur_Id")).value()
                                  : QVariant();
    m_literature->load(protocol);
}

void TF_KurHazirlama::enterRegulationPage()
{
    const QString path = m_ctx.programFile(QStringLiteral("Raporlar/SUT.pdf"));
    const QUrl address = QUrl::fromLocalFile(path);
    if (!QFileInfo(path).isFile()) {
        lblSutMesaj->setText(BrowserWidget::failureText(address));
        m_sutStack->setCurrentWidget(lblSutMesaj);
        return;
    }
    if (!Web1) {
        Web1 = new BrowserWidget(m_sutStack);
        Web1->setObjectName(QStringLiteral("Web1"));
        m_sutStack->addWidget(Web1);
    }
    m_sutStack->setCurrentWidget(Web1);
    // Read again at every visit: a newer document may have been put in its place.
    Web1->navigate(address);
}

void TF_KurHazirlama::BuildDoseHistory()
{
    stats::ResetTree(*Tree_Order);
    Tree_Order->setHeaderHidden(false);
    const bool hasCourse = qHasta_Tedavi.isOpen() && !qHasta_Tedavi.isEmpty();
    const QString tc = hasCourse ? qHasta_Tedavi.field(QStringLiteral("TC_No")).asString() : QString();
    const QVariant series = hasCourse ? qHasta_Tedavi.field(QStringLiteral("Seri_No")).value() : QVariant();
    const SqlValues values{{QStringLiteral("TC_NO"), tc}, {QStringLiteral("SERI_NO"), series}};

    std::vector<ApprovedApplication> applications;
    std::vector<HistoryDose> doses;
    Dataset& q = m_ctx.qTmp;
    if (hasCourse && !series.isNull()) {
        if (ExecuteSql(q, kApprovedApplicationsSql, values))
            for (q.first(); !q.eof(); q.next())
                applications.push_back({q.field(QStringLiteral("ID")).asInteger(), q.field(QStringLiteral("TARIH")).asDate()});
        if (ExecuteSql(q, kApprovedDosesSql, values))
            for (q.first(); !q.eof(); q.next())
                doses.push_back({q.field(QStringLiteral("ID")).asInteger(), q.field(QStringLiteral("ILAC_ID")).value(),
                                 q.field(QStringLiteral("ILAC")).asString(), number(q.field(QStringLiteral("HESAP_DOZ"))),
                                 q.field(QStringLiteral("BIRIM_2")).asString(), number(q.field(QStringLiteral("kilo"))),
                                 number(q.field(QStringLiteral("VYA")))});
        q.close();
        q.clearParams();
    }
    const DoseHistory history = buildDoseHistory(series.toString(), applications, doses);

    const QString text = QStringLiteral("S"), left = QStringLiteral("L");
    stats::AddTreeColumn(QStringLiteral("Tree_Order_0"), history.seriesCaption, *Tree_Order, 0, text, left);
    const int idColumn =
        stats::AddTreeColumn(QStringLiteral("Tree_Order_Id"), history.seriesCaption, *Tree_Order, 1, text, left);
    int tag = 2;
    for (const DoseHistoryColumn& c : history.columns)
        stats::AddTreeColumn(c.name, c.caption, *Tree_Order, tag++, text, left);
    for (const DoseHistoryRow& r : history.rows) {
        QStringList cells{r.first, r.drugId.toString()};
        cells << r.cells;
        new QTreeWidgetItem(Tree_Order, cells);
    }
    Tree_Order->setColumnHidden(idColumn, true);
    Tree_Order->header()->setSectionsClickable(false);
    for (int c = 0; c < Tree_Order->columnCount(); ++c)
        Tree_Order->resizeColumnToContents(c);
}

}  // namespace zev::course
