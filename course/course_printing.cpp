// TF_KurHazirlama, printing and export: the course order, the drug usage report page, the lists
// of the pages written to a spreadsheet and the drug table's own export.

#include "course_window.h"

#include "app_context.h"
#include "course_order.h"
#include "course_texts.h"
#include "drug_table_model.h"
#include "drug_usage_page.h"
#include "grid_export.h"
#include "literature_page.h"
#include "lookup_combo.h"
#include "monograph_page.h"
#include "dataset_grid.h"
#include "tree_columns.h"
#include "values.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zev::course {

using namespace texts;

namespace {

const QString kExportDrugTable = QStringLiteral("İlaç Listesini Excel'e Gönder");
const QString kCourseListName = QStringLiteral("Kür Listesi");
const QString kLeafletListName = QStringLiteral("İlaç Listesi");
const QString kSourcesSuffix = QStringLiteral(" Kaynak Bilgisi");
const QString kDrugTableSuffix = QStringLiteral(" Tedavi Listesi");

// The layout below `layout` that holds `widget` directly.
QBoxLayout* layoutHolding(QLayout* layout, QWidget* widget, int* at)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            *at = i;
            return qobject_cast<QBoxLayout*>(layout);
        }
        if (QBoxLayout* inner = layoutHolding(item->layout(), widget, at))
            return inner;
    }
    return nullptr;
}

}  // namespace

void TF_KurHazirlama::createPrintingCommands()
{
    connect(actrapor_yazdir, &QAction::triggered, this, &TF_KurHazirlama::PrintCourseOrder);
    connect(actkurexcel, &QAction::triggered, this, &TF_KurHazirlama::ExportPageList);

    actilac_kaydet = new QAction(kExportDrugTable, this);
    actilac_kaydet->setObjectName(QStringLiteral("actilac_kaydet"));
    addAction(actilac_kaydet);
    connect(actilac_kaydet, &QAction::triggered, this, &TF_KurHazirlama::ExportDrugTable);
    // With the drug table's other commands, after the last of them.
    QWidget* last = nullptr;
    for (QToolButton* b : grpilaclar->findChildren<QToolButton*>())
        if (b->defaultAction() && b->defaultAction()->objectName().startsWith(QLatin1String("actilac_")))
            last = b;
    auto* button = new QToolButton(grpilaclar);
    button->setObjectName(QStringLiteral("btnilac_kaydet"));
    button->setDefaultAction(actilac_kaydet);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    int at = -1;
    if (QBoxLayout* row = last ? layoutHolding(grpilaclar->layout(), last, &at) : nullptr)
        row->insertWidget(at + 1, button);
    else if (auto* box = qobject_cast<QBoxLayout*>(grpilaclar->layout()))
        box->insertWidget(0, button, 0, Qt::AlignLeft);

    // Scrolled, so that the form does not hold the window above the height the user gives it.
    auto* scroll = new QScrollArea(pgIlacRaporu);
    scroll->setObjectName(QStringLiteral("ScrollIlacRaporu"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_drugUsage = new forms::DrugUsagePage(m_ctx);
    scroll->setWidget(m_drugUsage);
    auto* l = new QVBoxLayout(pgIlacRaporu);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(scroll);
}

bool TF_KurHazirlama::pageHasExport(const QWidget* page) const
{
    return page == pgList || page == pgIlac || page == pgResources;
}

void TF_KurHazirlama::PrintCourseOrder()
{
    if (!actrapor_yazdir->isEnabled())
        return;
    // From the list: the detail page shows the course that is printed.
    if (PageControl1->currentWidget() != pgDetail)
        loadCourseDetail();
    const qint64 id = qHasta_Tedavi.field(QStringLiteral("Id")).asInteger();
    forms::printCourseOrder(m_ctx, id, {chkondalik->isChecked()}, this);
}

void TF_KurHazirlama::ExportPageList()
{
    if (!actkurexcel->isEnabled())
        return;
    QWidget* page = PageControl1->currentWidget();
    if (page == pgList) {
        stats::ExportGrid(m_ctx, stats::ExportKind::Spreadsheet, *Grid_Kur_, kCourseListName);
    } else if (page == pgIlac) {
        stats::ExportGrid(m_ctx, stats::ExportKind::Spreadsheet, *m_monographs->grid(), kLeafletListName);
    } else if (page == pgResources) {
        QTreeWidget& tree = *m_literature->tree();
        const int picture = stats::treeColumn(tree, QStringLiteral("Tree_Kaynak_6"));
        stats::ExportOptions options;
        if (picture >= 0)
            options.hiddenColumns = {picture};
        stats::ExportTree(m_ctx, stats::ExportKind::Spreadsheet, tree, cxKur_Id->currentText() + kSourcesSuffix, options);
    }
}

void TF_KurHazirlama::ExportDrugTable()
{
    if (!actilac_kaydet->isEnabled())
        return;
    const QString name = qHasta_Tedavi.field(QStringLiteral("Isim")).asString();
    const QDate date = qHasta_Tedavi.field(QStringLiteral("Tarih")).asDateTime().date();
    const QString shown = date.isValid() && !values::isEmptyDate(date) ? QLocale().toString(date, values::shortDateFormat()) : QString();
    stats::ExportTree(m_ctx, stats::ExportKind::Spreadsheet, *Tree_Ilac, name + QStringLiteral(" - ") + shown + kDrugTableSuffix);
}

void TF_KurHazirlama::enterDrugUsagePage()
{
    const bool hasCourse = qHasta_Tedavi.isOpen() && !qHasta_Tedavi.isEmpty();
    // The drugs listed are those of the course whose name is written above them, also when
    // another course was chosen in the list since the detail page was last shown.
    if (hasCourse && !isEditingCourse())
        loadCourseDetail();
    forms::DrugUsagePage::Course course;
    if (hasCourse) {
        course.name = qHasta_Tedavi.field(QStringLiteral("Isim")).asString();
        course.fileNo = qHasta_Tedavi.field(QStringLiteral("TC_No")).asString();
    }
    course.diagnosis = cxTANI_ICD->currentText();
    course.scheduleLabel = lblkur_gun->text();
    const DrugTableModel& model = *m_drugModel;
    for (int r = 0; r < model.rowCount(); ++r) {
        const DrugTableRow& row = model.row(r);
        forms::DrugUsageLine line;
        line.name = model.drugName(r);
        line.dose = model.data(model.index(r, DrugTableModel::Dose)).toString();
        line.unit = row.unit;
        for (int d = 0; d < kDayCellCount; ++d)
            line.days[size_t(d)] = row.days[size_t(d)];
        course.drugs.push_back(line);
    }
    m_drugUsage->fill(course);
}

}  // namespace zev::course
