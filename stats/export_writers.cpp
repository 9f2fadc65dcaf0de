#include "export_writers.h"

#include "grid_export.h"
#include "values.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryFile>
#include <QXmlStreamWriter>

#include <xlsxwriter.h>

#include <algorithm>

namespace zev::stats::detail {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A field that holds the separator, a quote or a line break goes between quotes, its quotes
// doubled, so that every row reads back into as many fields as the header has.
QString delimitedField(const QString& f, QChar separator)
{
    if (!f.contains(separator) && !f.contains(u'"') && !f.contains(u'\n') && !f.contains(u'\r'))
        return f;
    QString q = f;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString cellValueText(const ExportCell& c)
{
    switch (c.type) {
    case ExportCell::Type::Number:
        return QString::number(c.number, 'g', QLocale::FloatingPointShortest);
    case ExportCell::Type::Date:
        return c.dateTime.date().toString(Qt::ISODate);
    case ExportCell::Type::DateTime:
        return c.dateTime.toString(Qt::ISODate);
    case ExportCell::Type::Text:
        break;
    }
    return {};
}

QString cellTypeName(ExportCell::Type t)
{
    switch (t) {
    case ExportCell::Type::Number:
        return QStringLiteral("number");
    case ExportCell::Type::Date:
        return QStringLiteral("date");
    case ExportCell::Type::DateTime:
        return QStringLiteral("datetime");
    case ExportCell::Type::Text:
        break;
    }
    return {};
}

// --- xlsx ---

// Excel's limits.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr qsizetype kMaxText = 32767;

QString excelNumberFormat(const ExportCell& c)
{
    if (c.scientific)
        return {};  // General
    QString f = c.grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (c.decimals > 0)
        f += u'.' + QString(c.decimals, u'0');
    return f;
}

QString excelDateFormat(const ExportCell& c)
{
    // The regional short date, as the program shows dates ("dd.MM.yyyy" -> "dd.mm.yyyy").
    QString f = values::shortDateFormat().toLower();
    if (c.type == ExportCell::Type::DateTime)
        f += c.seconds ? QStringLiteral(" hh:mm:ss") : QStringLiteral(" hh:mm");
    return f;
}

lxw_datetime excelDateTime(const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

class XlsxFormats {
public:
    explicit XlsxFormats(lxw_workbook* book) : m_book(book) {}

    lxw_format* header()
    {
        if (!m_header) {
            m_header = workbook_add_format(m_book);
            format_set_bold(m_header);
            format_set_align(m_header, LXW_ALIGN_CENTER);
        }
        return m_header;
    }

    lxw_format* cell(const QString& numberFormat, int indent, Qt::Alignment alignment)
    {
        indent = std::clamp(indent, 0, 15);
        if (numberFormat.isEmpty() && indent == 0 && !alignment)
            return nullptr;
        const QString key = numberFormat + u'|' + QString::number(indent) + u'|' + QString::number(int(alignment));
        if (lxw_format* f = m_cells.value(key))
            return f;
        lxw_format* f = workbook_add_format(m_book);
        if (!numberFormat.isEmpty())
            format_set_num_format(f, numberFormat.toUtf8().constData());
        if (indent > 0)
            format_set_indent(f, uint8_t(indent));
        if (alignment & Qt::AlignRight)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else if (alignment & Qt::AlignHCenter)
            format_set_align(f, LXW_ALIGN_CENTER);
        else if (indent > 0)
            format_set_align(f, LXW_ALIGN_LEFT);  // Excel indents left-aligned cells only
        m_cells.insert(key, f);
        return f;
    }

private:
    lxw_workbook* m_book;
    lxw_format* m_header = nullptr;
    QHash<QString, lxw_format*> m_cells;
};

// A valid sheet name made from the title; "Sayfa1" when nothing of it remains.
QString sheetName(const QString& title)
{
    QString name;
    for (QChar ch : title)
        name += QStringLiteral("[]:*?/\\").contains(ch) ? u'_' : ch;
    name = name.left(31).trimmed();
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    while (name.endsWith(u'\''))
        name.chop(1);
    if (name.isEmpty() || name.compare(QStringLiteral("History"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Sayfa1");
    return name;
}

[[noreturn]] void failXlsx(const QString& path, const QString& reason)
{
    throw ExportError(QStringLiteral("Dosya yazılamadı: %1\n%2").arg(QDir::toNativeSeparators(path), reason), path);
}

}  // namespace

QByteArray writeXlsx(const ExportTable& table, const QString& title, const QString& path)
{
    if (table.rows.size() + 1 > kMaxRows || table.captions.size() > kMaxColumns)
        failXlsx(path, QStringLiteral("Liste bir çalışma sayfasının satır ya da sütun sınırını aşıyor."));

    // The library writes to a file name; the bytes go to the target through the caller's save.
    QTemporaryFile out(QDir(QDir::tempPath()).filePath(QStringLiteral("zev_export_XXXXXX.xlsx")));
    if (!out.open())
        failXlsx(path, out.errorString());
    out.close();

    lxw_workbook* book = workbook_new(QFile::encodeName(out.fileName()).constData());
    if (!book)
        failXlsx(path, QStringLiteral("Çalışma kitabı oluşturulamadı."));
    XlsxFormats formats(book);
    const QByteArray sheet = sheetName(title).toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(
        book, workbook_validate_sheet_name(book, sheet.constData()) == LXW_NO_ERROR ? sheet.constData() : "Sayfa1");

    QList<int> widths(table.captions.size(), 0);
    auto noteWidth = [&](int col, const QString& text, int extra) {
        int longest = 0;
        for (const QString& line : text.split(u'\n'))
            longest = std::max(longest, int(line.size()));
        widths[col] = std::max(widths[col], longest + extra);
    };

    for (int c = 0; c < table.captions.size(); ++c) {
        worksheet_write_string(ws, 0, lxw_col_t(c), table.captions[c].left(kMaxText).toUtf8().constData(),
                               formats.header());
        noteWidth(c, table.captions[c], 2);
    }
    if (!table.captions.isEmpty())
        worksheet_freeze_panes(ws, 1, 0);

    lxw_row_t r = 1;
    for (const ExportRow& row : table.rows) {
        for (int c = 0; c < row.cells.size() && c < widths.size(); ++c) {
            const ExportCell& cell = row.cells[c];
            const int indent = c == 0 ? row.level : 0;
            const lxw_col_t col = lxw_col_t(c);
            switch (cell.type) {
            case ExportCell::Type::Number:
                worksheet_write_number(ws, r, col, cell.number,
                                       formats.cell(excelNumberFormat(cell), indent, cell.alignment));
                break;
            case ExportCell::Type::Date:
            case ExportCell::Type::DateTime: {
                lxw_datetime dt = excelDateTime(cell.dateTime);
                worksheet_write_datetime(ws, r, col, &dt, formats.cell(excelDateFormat(cell), indent, cell.alignment));
                break;
            }
            case ExportCell::Type::Text:
                // Written as a string always: a text beginning with "=" stays a text.
                if (!cell.text.isEmpty())
                    worksheet_write_string(ws, r, col, cell.text.left(kMaxText).toUtf8().constData(),
                                           formats.cell({}, indent, cell.alignment));
                break;
            }
            noteWidth(c, cell.text, 2 + 2 * indent);
        }
        ++r;
    }
    for (int c = 0; c < widths.size(); ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::clamp(widths[c], 8, 60), nullptr);

    const lxw_error err = workbook_close(book);
    if (err != LXW_NO_ERROR)
        failXlsx(path, QString::fromUtf8(lxw_strerror(err)));
    QFile written(out.fileName());
    if (!written.open(QIODevice::ReadOnly))
        failXlsx(path, written.errorString());
    return written.readAll();
}

QByteArray writeXml(const ExportTable& table, const QString& title)
{
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("table"));
    w.writeAttribute(QStringLiteral("name"), title);
    w.writeStartElement(QStringLiteral("columns"));
    for (const QString& caption : table.captions) {
        w.writeEmptyElement(QStringLiteral("column"));
        w.writeAttribute(QStringLiteral("caption"), caption);
    }
    w.writeEndElement();  // columns
    w.writeStartElement(QStringLiteral("rows"));
    int open = 0;  // <row> elements open: a node's children are written inside it
    for (const ExportRow& row : table.rows) {
        const int level = std::min(row.level, open);
        for (; open > level; --open)
            w.writeEndElement();
        w.writeStartElement(QStringLiteral("row"));
        ++open;
        for (const ExportCell& c : row.cells) {
            w.writeStartElement(QStringLiteral("cell"));
            if (c.type != ExportCell::Type::Text) {
                w.writeAttribute(QStringLiteral("type"), cellTypeName(c.type));
                w.writeAttribute(QStringLiteral("value"), cellValueText(c));
            }
            w.writeCharacters(c.text);
            w.writeEndElement();
        }
    }
    for (; open > 0; --open)
        w.writeEndElement();
    w.writeEndElement();  // rows
    w.writeEndElement();  // table
    w.writeEndDocument();
    return bytes;
}

QByteArray writeText(const ExportTable& table)
{
    QString out;
    auto line = [&](const QStringList& fields) {
        QStringList quoted;
        for (const QString& f : fields)
            quoted << delimitedField(f, u';');
        out += quoted.join(u';') + kCrLf;
    };
    line(table.captions);
    for (const ExportRow& row : table.rows) {
        QStringList fields;
        for (const ExportCell& c : row.cells)
            fields << c.text;
        line(fields);
    }
    return out.toUtf8();
}

QByteArray writeHtml(const ExportTable& table, const QString& title)
{
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeDTD(QStringLiteral("<!DOCTYPE html>"));
    w.writeStartElement(QStringLiteral("html"));
    w.writeAttribute(QStringLiteral("lang"), QStringLiteral("tr"));
    w.writeStartElement(QStringLiteral("head"));
    w.writeEmptyElement(QStringLiteral("meta"));
    w.writeAttribute(QStringLiteral("charset"), QStringLiteral("utf-8"));
    w.writeTextElement(QStringLiteral("title"), title);
    w.writeTextElement(QStringLiteral("style"),
                       QStringLiteral("table { border-collapse: collapse; font-family: sans-serif; font-size: 10pt; } "
                                      "th, td { border: 1px solid #999; padding: 2px 6px; vertical-align: top; } "
                                      "th { background: #e8e8e8; }"));
    w.writeEndElement();  // head
    w.writeStartElement(QStringLiteral("body"));
    w.writeStartElement(QStringLiteral("table"));
    w.writeStartElement(QStringLiteral("thead"));
    w.writeStartElement(QStringLiteral("tr"));
    for (const QString& caption : table.captions)
        w.writeTextElement(QStringLiteral("th"), caption);
    w.writeEndElement();  // tr
    w.writeEndElement();  // thead
    w.writeStartElement(QStringLiteral("tbody"));
    for (const ExportRow& row : table.rows) {
        w.writeStartElement(QStringLiteral("tr"));
        for (int c = 0; c < row.cells.size(); ++c) {
            const ExportCell& cell = row.cells[c];
            QStringList style;
            if (c == 0 && row.level > 0)
                style << QStringLiteral("padding-left: %1em").arg(0.5 + 1.5 * row.level);
            if (cell.alignment & Qt::AlignRight)
                style << QStringLiteral("text-align: right");
            else if (cell.alignment & Qt::AlignHCenter)
                style << QStringLiteral("text-align: center");
            w.writeStartElement(QStringLiteral("td"));
            if (!style.isEmpty())
                w.writeAttribute(QStringLiteral("style"), style.join(QStringLiteral("; ")));
            // Every td gets a closing tag (an empty element would read as an open cell in HTML).
            const QStringList lines = cell.text.split(u'\n');
            for (int i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    w.writeEmptyElement(QStringLiteral("br"));
                w.writeCharacters(lines[i]);
            }
            w.writeEndElement();  // td
        }
        w.writeEndElement();  // tr
    }
    w.writeEndElement();  // tbody
    w.writeEndElement();  // table
    w.writeEndElement();  // body
    w.writeEndElement();  // html
    w.writeEndDocument();
    // Auto-formatting puts a line break before the doctype; a page begins with it.
    while (bytes.startsWith('\n'))
        bytes.remove(0, 1);
    return bytes;
}

QChar csvSeparator(const QLocale& locale)
{
    return locale.decimalPoint() == QStringLiteral(",") ? u';' : u',';
}

QByteArray writeCsv(const ExportTable& table, QChar separator)
{
    QString out;
    auto line = [&](const QStringList& fields) {
        QStringList quoted;
        for (const QString& f : fields)
            quoted << delimitedField(f, separator);
        out += quoted.join(separator) + kCrLf;
    };
    line(table.captions);
    for (const ExportRow& row : table.rows) {
        QStringList fields;
        for (const ExportCell& c : row.cells)
            fields << c.text;
        line(fields);
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

}  // namespace zev::stats::detail
