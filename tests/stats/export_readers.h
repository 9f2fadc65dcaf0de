#pragma once
// Reading the export's files back in tests: the xlsx package (zip entries, shared strings, cells
// and their styles), the HTML table and the XML table.

#include <QDate>
#include <QMap>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <zlib.h>

namespace zev::test {

// --- reading an xlsx package: zip entries, shared strings, cells and their styles ---

inline quint32 le(const QByteArray& b, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

inline QMap<QString, QByteArray> unzip(const QByteArray& zip)
{
    QMap<QString, QByteArray> files;
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return files;
    const int count = int(le(zip, end + 10, 2));
    qsizetype at = le(zip, end + 16, 4);
    for (int i = 0; i < count && le(zip, at, 4) == 0x02014b50; ++i) {
        const int method = int(le(zip, at + 10, 2));
        const quint32 packed = le(zip, at + 20, 4), size = le(zip, at + 24, 4);
        const int nameLen = int(le(zip, at + 28, 2));
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLen));
        const qsizetype local = le(zip, at + 42, 4);
        const qsizetype data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
        at += 46 + nameLen + le(zip, at + 30, 2) + le(zip, at + 32, 2);
        if (method == 0) {
            files.insert(name, zip.mid(data, size));
            continue;
        }
        QByteArray out(size, '\0');
        z_stream zs{};
        inflateInit2(&zs, -MAX_WBITS);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + data));
        zs.avail_in = packed;
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        zs.avail_out = size;
        const int rc = inflate(&zs, Z_FINISH);
        inflateEnd(&zs);
        if (rc == Z_STREAM_END)
            files.insert(name, out);
    }
    return files;
}

struct Workbook {
    struct Cell {
        QString type;  // "s" shared string, empty: number
        QString value;
        int style = 0;
    };
    struct Xf {
        int numFmt = 0;
        int font = 0;
        int indent = 0;
    };
    QMap<QString, QByteArray> files;
    QStringList shared;
    QMap<QString, Cell> cells;  // "A1" -> cell
    QList<Xf> xfs;
    QMap<int, QString> numFmts;
    QList<bool> boldFonts;

    explicit Workbook(const QByteArray& bytes) : files(unzip(bytes))
    {
        readShared();
        readSheet();
        readStyles();
    }

    bool has(const QString& ref) const { return cells.contains(ref); }
    QString text(const QString& ref) const
    {
        const Cell c = cells.value(ref);
        return c.type == u"s" ? shared.value(c.value.toInt()) : QString();
    }
    bool isNumber(const QString& ref) const { return has(ref) && cells[ref].type.isEmpty(); }
    double number(const QString& ref) const { return cells.value(ref).value.toDouble(); }
    Xf xf(const QString& ref) const { return xfs.value(cells.value(ref).style); }
    QString numberFormat(const QString& ref) const { return numFmts.value(xf(ref).numFmt); }
    bool bold(const QString& ref) const { return boldFonts.value(xf(ref).font); }
    int indent(const QString& ref) const { return xf(ref).indent; }
    int rowCount() const
    {
        int rows = 0;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            rows = std::max(rows, QStringView(it.key()).mid(1).toInt());
        return rows;
    }

private:
    void readShared()
    {
        QXmlStreamReader x(files.value("xl/sharedStrings.xml"));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"t")
                shared << x.readElementText();
        }
    }

    void readSheet()
    {
        QXmlStreamReader x(files.value("xl/worksheets/sheet1.xml"));
        QString ref;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            if (x.name() == u"c") {
                ref = x.attributes().value("r").toString();
                cells[ref].type = x.attributes().value("t").toString();
                cells[ref].style = x.attributes().value("s").toInt();
            } else if (x.name() == u"v") {
                cells[ref].value = x.readElementText();
            }
        }
    }

    void readStyles()
    {
        QXmlStreamReader x(files.value("xl/styles.xml"));
        bool inXfs = false, inFonts = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isEndElement() && x.name() == u"cellXfs")
                inXfs = false;
            if (x.isEndElement() && x.name() == u"fonts")
                inFonts = false;
            if (!x.isStartElement())
                continue;
            const auto a = x.attributes();
            if (x.name() == u"numFmt")
                numFmts.insert(a.value("numFmtId").toInt(), a.value("formatCode").toString());
            else if (x.name() == u"cellXfs")
                inXfs = true;
            else if (x.name() == u"fonts")
                inFonts = true;
            else if (inFonts && x.name() == u"font")
                boldFonts << false;
            else if (inFonts && x.name() == u"b")
                boldFonts.last() = true;
            else if (inXfs && x.name() == u"xf")
                xfs << Xf{a.value("numFmtId").toInt(), a.value("fontId").toInt(), 0};
            else if (inXfs && x.name() == u"alignment")
                xfs.last().indent = a.value("indent").toInt();
        }
    }
};

inline double excelDay(QDate d)
{
    return double(QDate(1899, 12, 30).daysTo(d));
}

// --- reading HTML and XML back ---

struct HtmlTable {
    QStringList captions;
    QList<QStringList> rows;
    QList<QStringList> styles;  // the style attribute of each td
    QString error;
};

inline HtmlTable readHtml(const QByteArray& bytes)
{
    HtmlTable t;
    QXmlStreamReader x(bytes);
    QString cell;
    bool inCell = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"tr" && !t.captions.isEmpty()) {
                t.rows << QStringList();
                t.styles << QStringList();
            }
            if (x.name() == u"th" || x.name() == u"td") {
                inCell = true;
                cell.clear();
                if (x.name() == u"td")
                    t.styles.last() << x.attributes().value("style").toString();
            }
            if (x.name() == u"br")
                cell += u'\n';
        } else if (x.isCharacters() && inCell) {
            cell += x.text();
        } else if (x.isEndElement() && (x.name() == u"th" || x.name() == u"td")) {
            inCell = false;
            if (x.name() == u"th")
                t.captions << cell;
            else
                t.rows.last() << cell;
        }
    }
    if (x.hasError())
        t.error = x.errorString();
    return t;
}

struct XmlRow {
    int depth;
    QStringList cells;
    QStringList types;
    QStringList values;
};

struct XmlTable {
    QString name;
    QStringList captions;
    QList<XmlRow> rows;
    QString error;
};

inline XmlTable readXml(const QByteArray& bytes)
{
    XmlTable t;
    QXmlStreamReader x(bytes);
    int depth = -1;
    QList<int> open;  // index in rows of each open <row>
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const auto a = x.attributes();
            if (x.name() == u"table")
                t.name = a.value("name").toString();
            else if (x.name() == u"column")
                t.captions << a.value("caption").toString();
            else if (x.name() == u"row") {
                ++depth;
                open << int(t.rows.size());
                t.rows << XmlRow{depth, {}, {}, {}};
            } else if (x.name() == u"cell") {
                XmlRow& r = t.rows[open.last()];
                r.types << a.value("type").toString();
                r.values << a.value("value").toString();
                r.cells << x.readElementText();
            }
        } else if (x.isEndElement() && x.name() == u"row") {
            --depth;
            open.removeLast();
        }
    }
    if (x.hasError())
        t.error = x.errorString();
    return t;
}

}  // namespace zev::test
