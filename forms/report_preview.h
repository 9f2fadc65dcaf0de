#pragma once
// The preview of a prepared report: print, page setup and zoom of Qt's print preview, and a
// command that saves the pages as a PDF file (suggested in "Raporlar").

#include <QString>

class QPrintPreviewDialog;
class QWidget;

namespace zev {
class Dialogs;
}

namespace zev::forms {

class Report;

// Shows the report modally through the dialogs. `reportsDir` is where the PDF is suggested.
void showReportPreview(Report& report, Dialogs& dialogs, const QString& reportsDir, QWidget* parent = nullptr);

// The command of the preview that saves the PDF (object name "actPdf").
inline constexpr const char* kPdfActionName = "actPdf";

}  // namespace zev::forms
