#pragma once
// Saving what a grid or a tree list shows to a file other programs open: a spreadsheet (.xlsx),
// XML, text with ";" between the fields, HTML, or (tree lists only) CSV of the top-level nodes.
// Both routines ask for the file with the save dialog (proposed name: the base name with the
// kind's extension, in the reports folder), write it with the kind's extension whatever the user
// typed, and offer to open it. A kind the routine does not have does nothing.
//
//   stats::ExportGrid(ctx, kind, *Grid_Hasta, u"Hasta Kayıtları"_s);
//   stats::ExportTree(ctx, stats::ExportKind::Spreadsheet, *Tree_Kaynak, base,
//                     {.hiddenColumns = {kaynak6}});
//
// What is written is what the view shows: its visible columns in their visual order with their
// header captions, and every row of its model (scrolled into view or not, rows hidden in the view
// left out), as the view's delegates show the cells. File formats:
//   xlsx  one sheet; bold, frozen caption row; a cell is a number or a date where the model gives
//         one (see ExportOptions::valueRole) and the view shows it as such, with a number format
//         that shows the same decimals; otherwise the text shown. Tree levels are indented.
//   xml   UTF-8: <table name="..."><columns><column caption="..."/>...</columns><rows>
//         <row><cell>text</cell>...<row>child nodes...</row></row>...</rows></table>.
//         A cell holding a number or date also has type="number|date|datetime" and
//         value="144.5|2026-12-23|2026-12-23T14:30:00".
//   txt   UTF-8, CRLF lines: the captions, then one line per row, fields joined by ";" with
//         nothing else added; a line break inside a cell becomes a space.
//   html  UTF-8 page holding one table: <thead> with the captions, <tbody> with the rows; tree
//         levels indented in the first column; right or centred columns keep their alignment.
//   csv   UTF-8 with a byte-order mark (spreadsheet programs read the Turkish letters then), CRLF
//         lines, captions first, fields quoted when they hold the separator, a quote or a line
//         break. The separator is the regional list separator: ";" where the decimal separator is
//         "," (Turkish), "," otherwise.

#include <QHeaderView>
#include <QList>
#include <QPointer>
#include <QString>
#include <stdexcept>

class QAbstractItemView;
class QTableView;
class QTreeView;

namespace zev {
class AppContext;
class Dialogs;
}

namespace zev::stats {

// The export kinds, as the windows number them.
namespace ExportKind {
enum : int { Spreadsheet = 0, Xml = 1, Text = 2, Html = 3, Csv = 4 };
}

// The file could not be written. Reaches the application-wide error display; message() is the
// Turkish text shown there.
class ExportError : public std::runtime_error {
public:
    ExportError(const QString& message, const QString& path)
        : std::runtime_error(message.toStdString()), m_message(message), m_path(path) {}
    const QString& message() const { return m_message; }
    const QString& path() const { return m_path; }

private:
    QString m_message;
    QString m_path;
};

// Where the export asks and proposes: the boxes and the reports folder ("Raporlar" in the
// program folder). An AppContext converts to it.
struct ExportPlace {
    ExportPlace(Dialogs& dialogs, const QString& reportsDir) : dialogs(dialogs), reportsDir(reportsDir) {}
    ExportPlace(const AppContext& context);  // NOLINT: implicit, so windows pass their context

    Dialogs& dialogs;
    QString reportsDir;
};

struct ExportOptions {
    // Columns (model columns) hidden while the dialog is open and the file is written, and shown
    // again afterwards, also when the dialog is cancelled or the writing fails.
    QList<int> hiddenColumns = {};
    // The item role holding the typed values (numbers, dates) the spreadsheet and the XML write.
    // -1: the sort role when the view's model is a QSortFilterProxyModel (the dataset grids sort
    // by their typed values), otherwise the display role.
    int valueRole = -1;
};

// Kinds 0-3. Returns the path of the file written; empty when nothing was written (other kind,
// dialog cancelled). Throws ExportError when the file cannot be written.
QString ExportGrid(const ExportPlace& place, int kind, QAbstractItemView& view, const QString& baseName,
                   const ExportOptions& options = {});

// Kinds 0-3 write every node with its children below it, kind 4 only the top-level nodes.
QString ExportTree(const ExportPlace& place, int kind, QTreeView& tree, const QString& baseName,
                   const ExportOptions& options = {});

// The dialog filter, in Qt's form, and the extension (without the dot) of a kind; empty for a
// kind that does not exist.
QString exportFilter(int kind);
QString exportExtension(int kind);

// Hides columns of a view for its lifetime and then restores each one's previous state.
class HiddenColumns {
public:
    HiddenColumns(QHeaderView* header, const QList<int>& columns);
    HiddenColumns(QTreeView& tree, const QList<int>& columns);
    HiddenColumns(QTableView& view, const QList<int>& columns);
    ~HiddenColumns();
    HiddenColumns(const HiddenColumns&) = delete;
    HiddenColumns& operator=(const HiddenColumns&) = delete;

private:
    QPointer<QHeaderView> m_header;
    QList<std::pair<int, bool>> m_previous;  // column, was hidden
};

}  // namespace zev::stats
