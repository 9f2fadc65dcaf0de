#pragma once
// The file kinds of the grid export, each turning an ExportTable into the bytes of a file (the
// formats are described in grid_export.h).

#include "export_table.h"

#include <QByteArray>
#include <QChar>
#include <QString>

namespace zev::stats::detail {

// `title` names the sheet, the XML table and the HTML page. writeXlsx throws ExportError naming
// `path` when the workbook cannot be made.
QByteArray writeXlsx(const ExportTable& table, const QString& title, const QString& path);
QByteArray writeXml(const ExportTable& table, const QString& title);
QByteArray writeText(const ExportTable& table);
QByteArray writeHtml(const ExportTable& table, const QString& title);
QByteArray writeCsv(const ExportTable& table, QChar separator);

// ";" where the locale's decimal separator is ",", otherwise ",".
QChar csvSeparator(const QLocale& locale);

}  // namespace zev::stats::detail
