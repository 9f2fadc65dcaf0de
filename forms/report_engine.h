#pragma once
// The banded report engine: a definition, the data sets bound to its bands, the texts, pictures
// and band visibility the program sets by name; laid out into A4 pages and drawn with QPainter
// on a printer or into a PDF file.

#include "report_definition.h"

#include <QHash>
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace zev {
class Dataset;
}

namespace zev::forms {

// The rows of one data set as the report prints them: texts, fields found by name (ignoring
// case).
class ReportTable {
public:
    ReportTable() = default;
    explicit ReportTable(QStringList columns) : m_columns(std::move(columns)) {}
    // Every visible row of an open dataset, each field as the windows show it (dates as
    // day.month.year, the empty date as nothing, numbers in the regional format, yes/no as
    // "Evet"/"Hayır"). A closed dataset gives no rows.
    static ReportTable fromDataset(const Dataset& dataset);

    const QStringList& columns() const { return m_columns; }
    int rowCount() const { return int(m_rows.size()); }
    int columnIndex(const QString& name) const;  // -1 when absent
    QString value(int row, const QString& column) const;  // empty when absent
    // Adds a column (when absent) and sets its value in one row.
    void setValue(int row, const QString& column, const QString& value);
    int addColumn(const QString& name);
    void appendRow(const QStringList& values);

private:
    QStringList m_columns;
    std::vector<QStringList> m_rows;
};

class Report {
public:
    explicit Report(ReportDefinition definition);

    const ReportDefinition& definition() const { return m_def; }

    void setDataset(const QString& name, ReportTable table);
    const ReportTable* dataset(const QString& name) const;
    // Replaces the text (a template) of every text object with this name. False when none has it.
    bool setText(const QString& objectName, const QString& text);
    QString text(const QString& objectName) const;
    // Puts a text into every text object with this name as it stands: brackets in it are printed,
    // never read as fields.
    bool setLiteralText(const QString& objectName, const QString& value);
    // Shows or hides every band with this name. False when none has it.
    bool setBandVisible(const QString& bandName, bool visible);
    bool bandVisible(const QString& bandName) const;
    // The picture of every picture object with this name.
    bool setPicture(const QString& objectName, const QImage& picture);
    // A value for [NAME] in the templates.
    void setVariable(const QString& name, const QString& value);

    // Lays the report out into pages.
    void prepare();
    int pageCount() const { return int(m_pages.size()); }
    // The texts drawn on one prepared page, top to bottom (what a reader of the page sees).
    QStringList pageTexts(int page) const;

    // Draws the prepared pages (preparing first when needed).
    void print(QPrinter& printer);
    bool writePdf(const QString& path);

    // The texts of a template for one row of a data set (other data sets at their first row).
    QString evaluate(const QString& templ, const QString& dataset = {}, int row = 0) const;

    struct Item {
        enum class Kind { Text, Picture, Line };
        Kind kind = Kind::Text;
        double x = 0, y = 0, w = 0, h = 0;  // layout units, page coordinates
        QStringList lines;                  // text lines as broken
        int fontPixels = 100;
        bool bold = false, italic = false;
        Qt::Alignment align = Qt::AlignLeft;
        bool frame = false;
        QColor fill;
        QImage picture;
        double lineHeight = 0;   // text: the distance of two lines
        double ascent = 0;
        double pad = 0;          // text: the inner margin
        bool clip = false;       // text that does not grow is cut at its frame
        bool splittable = false; // text that grows splits between its lines
    };
    struct Page {
        std::vector<Item> items;
    };
    // The prepared pages, in layout units from the paper's top left corner.
    const std::vector<Page>& pages() const { return m_pages; }

private:
    struct Instance;
    struct Layout;
    QString evaluate(const QString& templ, const QString& dataset, int row, const QMap<QString, QString>& extra) const;
    Instance measure(const std::vector<ReportObject>& objects, double minHeight, double width,
                     const QString& dataset, int row, const QMap<QString, QString>& vars) const;
    Instance measureRowGroup(const ReportBand& band, double width, int firstRow, int rowCount) const;
    void render(QPainter& painter, QPagedPaintDevice& device, double deviceDpi);

    ReportDefinition m_def;
    QHash<QString, ReportTable> m_tables;   // by lower-case name
    QHash<QString, QImage> m_pictures;
    QMap<QString, QString> m_vars;
    std::vector<Page> m_pages;
    bool m_prepared = false;
};

// Layout units: a tenth of a point.
inline constexpr double kUnitsPerMm = 720.0 / 25.4;
inline constexpr double kA4WidthMm = 210.0;
inline constexpr double kA4HeightMm = 297.0;

}  // namespace zev::forms
