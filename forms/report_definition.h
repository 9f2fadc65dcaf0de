#pragma once
// A banded report definition as read from its file: pages, each with A4 margins in millimetres
// and bands from top to bottom; each band holds text, picture and line objects placed in
// millimetres from the band's top left corner.
//
// Texts are templates: [dataset."FIELD"] is the field of the dataset's current row (the first row
// outside a band bound to that dataset), [Page#] and [TotalPages#] the page numbers, [NAME] a
// value the program gives.

#include <QByteArray>
#include <QColor>
#include <QMarginsF>
#include <QString>
#include <optional>
#include <vector>

namespace zev::forms {

struct ReportObject {
    enum class Kind { Text, Picture, Line };
    Kind kind = Kind::Text;
    QString name;
    double x = 0, y = 0;    // mm from the band's top left corner
    double w = 0, h = 5;    // mm; a width of 0 reaches the band's right edge
    QString text;           // template
    double size = 10;       // points
    bool bold = false;
    bool italic = false;
    Qt::Alignment align = Qt::AlignLeft;
    bool stretch = false;     // grows with its text (and may then split across pages)
    bool fullHeight = false;  // frame and fill reach the bottom of the band as it has grown
    bool frame = false;
    QColor fill;              // invalid: none
};

struct ReportBand {
    enum class Type { Title, PageHeader, Data, PageFooter };
    Type type = Type::Data;
    QString name;
    double height = 5;        // mm, the least height
    QString dataset;          // Data bands: one band per row of it; empty: printed once
    int columns = 1;          // rows of the dataset laid out side by side
    bool visible = true;
    bool split = false;       // may split across pages (a band taller than a page always does)
    // Printed once above the first row of a bound band, kept with it, hidden with it.
    std::vector<ReportObject> header;
    double headerHeight = 0;
    std::vector<ReportObject> objects;
};

struct ReportPage {
    QMarginsF margins{10, 10, 10, 10};  // mm: left, top, right, bottom
    std::vector<ReportBand> bands;
};

struct ReportDefinition {
    QString name;
    QString title;  // what the preview and the saved PDF are called; the name when empty
    std::vector<ReportPage> pages;
};

// Reads a definition in its JSON form; nullopt with the reason in `error` when it is not one.
std::optional<ReportDefinition> parseReportDefinition(const QByteArray& json, QString* error = nullptr);

// The definition "<name>.json" from the reports folder, or the one built into the program when
// that file is absent or unreadable. Throws std::runtime_error when neither exists.
ReportDefinition loadReportDefinition(const QString& reportsDir, const QString& name);

}  // namespace zev::forms
