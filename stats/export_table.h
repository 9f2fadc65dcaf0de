#pragma once
// The export's picture of a view: the captions of its visible columns in visual order and its
// rows with the texts shown, each cell typed as a number or date where the model gives one and
// the view shows it as such. The writers of the file kinds work from this alone.

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>

class QAbstractItemView;
class QHeaderView;

namespace zev::stats::detail {

// Numbers of every integer and floating-point type.
bool isNumberValue(const QVariant& v);

struct ExportCell {
    enum class Type { Text, Number, Date, DateTime };

    QString text;                    // as shown
    Type type = Type::Text;
    double number = 0;               // Number
    int decimals = 0;                // Number: decimals shown
    bool grouped = false;            // Number: shown with thousands separators
    bool scientific = false;         // Number: shown with an exponent
    QDateTime dateTime;              // Date (at midnight) and DateTime
    bool seconds = false;            // DateTime: shown with seconds
    Qt::Alignment alignment = {};    // Qt::AlignRight or Qt::AlignHCenter; empty: default
};

struct ExportRow {
    int level = 0;  // 0 for top-level rows; a node's children follow it with level + 1
    QList<ExportCell> cells;
};

struct ExportTable {
    QStringList captions;
    QList<ExportRow> rows;
};

enum class RowDepth { TopLevel, AllLevels };

// The header of the view's columns: a table's horizontal header, a tree's header; nullptr else.
QHeaderView* columnHeader(QAbstractItemView& view);

// Reads what the view shows. `valueRole` as ExportOptions::valueRole.
ExportTable readView(QAbstractItemView& view, RowDepth depth, int valueRole);

// A cell showing `text` for the model's `value`.
ExportCell makeCell(const QString& text, const QVariant& value, const QLocale& locale);

}  // namespace zev::stats::detail
