#include "report_preview.h"

#include "dialogs.h"
#include "form_texts.h"
#include "report_engine.h"

#include <QAction>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

namespace zev::forms {

void showReportPreview(Report& report, Dialogs& dialogs, const QString& reportsDir, QWidget* parent)
{
    report.prepare();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(report.definition().title);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("frxPreview"));
    preview.setWindowTitle(report.definition().title);
    preview.resize(1000, 900);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&report](QPrinter* p) { report.print(*p); });

    auto* pdf = new QAction(kSavePdf, &preview);
    pdf->setObjectName(QLatin1String(kPdfActionName));
    QObject::connect(pdf, &QAction::triggered, &preview, [&] {
        const QString suggested = QDir(reportsDir).filePath(report.definition().title + QStringLiteral(".pdf"));
        const QString path = dialogs.saveFileName(kSavePdf, suggested, kPdfFilter);
        if (path.isEmpty())
            return;
        if (!report.writePdf(path))
            dialogs.inform(kWarningTitle, kPdfNotSaved + QDir::toNativeSeparators(path));
    });
    if (auto* bar = preview.findChild<QToolBar*>())
        bar->addAction(pdf);
    else
        preview.addAction(pdf);
    dialogs.execModal(preview);
}

}  // namespace zev::forms
