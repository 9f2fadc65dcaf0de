#include "report_engine.h"

#include "dataset.h"
#include "field.h"
#include "turkish.h"
#include "values.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace zev::forms {

namespace {

constexpr double U = kUnitsPerMm;
constexpr double kEps = 0.01;
constexpr double kPadMm = 0.7;

QString key(const QString& name)
{
    return name.toLower();
}

QFont fontFor(int pixels, bool bold, bool italic)
{
    QFont f;
    f.setPixelSize(std::max(1, pixels));
    f.setBold(bold);
    f.setItalic(italic);
    // Unhinted metrics scale with the drawing, so the page looks the same on screen, printer and PDF.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    // No ligatures: the PDF's text reads (and is searched and copied) as written.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

QStringList breakLines(const QString& text, const QFont& font, double width)
{
    QStringList out;
    if (text.isEmpty())
        return out;
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : t.split(u'\n')) {
        if (paragraph.isEmpty()) {
            out << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(1.0, width));
            out << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return out;
}

QString shownText(const QVariant& v, schema::ColType type, const QString& name)
{
    const Field f(name, v, type);
    if (f.isNull())
        return {};
    switch (type) {
    case schema::ColType::DateTime:
        // Printed as dates, without the time of day.
        return f.isEmptyDate() ? QString() : values::dateText(QDateTime(f.asDate(), QTime(0, 0)));
    case schema::ColType::YesNo:
        return f.asBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    default:
        return f.asString();
    }
}

}  // namespace

// ---------------------------------------------------------------- data

ReportTable ReportTable::fromDataset(const Dataset& ds)
{
    ReportTable t;
    if (!ds.isOpen())
        return t;
    for (int c = 0; c < ds.fieldCount(); ++c)
        t.m_columns << ds.fieldName(c);
    for (int r = 0; r < ds.recordCount(); ++r) {
        QStringList row;
        for (int c = 0; c < ds.fieldCount(); ++c)
            row << shownText(ds.valueAt(r, c), ds.fieldType(c), ds.fieldName(c));
        t.m_rows.push_back(row);
    }
    return t;
}

int ReportTable::columnIndex(const QString& name) const
{
    // Turkish-aware: "PATOLOJİ" is found as "patoloji".
    const QString folded = turkish::fold(name);
    for (int i = 0; i < m_columns.size(); ++i)
        if (turkish::fold(m_columns[i]) == folded)
            return i;
    return -1;
}

QString ReportTable::value(int row, const QString& column) const
{
    const int c = columnIndex(column);
    if (c < 0 || row < 0 || row >= rowCount())
        return {};
    return m_rows[size_t(row)].value(c);
}

int ReportTable::addColumn(const QString& name)
{
    int c = columnIndex(name);
    if (c >= 0)
        return c;
    m_columns << name;
    for (QStringList& r : m_rows)
        r << QString();
    return int(m_columns.size()) - 1;
}

void ReportTable::setValue(int row, const QString& column, const QString& value)
{
    const int c = addColumn(column);
    if (row < 0 || row >= rowCount())
        return;
    QStringList& r = m_rows[size_t(row)];
    while (r.size() <= c)
        r << QString();
    r[c] = value;
}

void ReportTable::appendRow(const QStringList& values)
{
    QStringList r = values;
    while (r.size() < m_columns.size())
        r << QString();
    m_rows.push_back(r);
}

// ---------------------------------------------------------------- report

Report::Report(ReportDefinition definition) : m_def(std::move(definition)) {}

void Report::setDataset(const QString& name, ReportTable table)
{
    m_tables.insert(key(name), std::move(table));
    m_prepared = false;
}

const ReportTable* Report::dataset(const QString& name) const
{
    auto it = m_tables.constFind(key(name));
    return it == m_tables.constEnd() ? nullptr : &*it;
}

namespace {
template <typename F>
bool forEachObject(ReportDefinition& def, const QString& name, F f)
{
    bool found = false;
    for (ReportPage& p : def.pages)
        for (ReportBand& b : p.bands)
            for (auto* list : {&b.objects, &b.header})
                for (ReportObject& o : *list)
                    if (o.name == name) {
                        f(o);
                        found = true;
                    }
    return found;
}
}  // namespace

bool Report::setText(const QString& objectName, const QString& text)
{
    m_prepared = false;
    return forEachObject(m_def, objectName, [&](ReportObject& o) { o.text = text; });
}

bool Report::setLiteralText(const QString& objectName, const QString& value)
{
    // A value of its own, under a name no template can spell; values are never read again.
    const QString name = QStringLiteral("=") + objectName;
    m_vars.insert(name, value);
    return setText(objectName, QStringLiteral("[%1]").arg(name));
}

QString Report::text(const QString& objectName) const
{
    for (const ReportPage& p : m_def.pages)
        for (const ReportBand& b : p.bands)
            for (const auto* list : {&b.objects, &b.header})
                for (const ReportObject& o : *list)
                    if (o.name == objectName)
                        return o.text;
    return {};
}

bool Report::setBandVisible(const QString& bandName, bool visible)
{
    m_prepared = false;
    bool found = false;
    for (ReportPage& p : m_def.pages)
        for (ReportBand& b : p.bands)
            if (b.name == bandName) {
                b.visible = visible;
                found = true;
            }
    return found;
}

bool Report::bandVisible(const QString& bandName) const
{
    for (const ReportPage& p : m_def.pages)
        for (const ReportBand& b : p.bands)
            if (b.name == bandName)
                return b.visible;
    return false;
}

bool Report::setPicture(const QString& objectName, const QImage& picture)
{
    m_prepared = false;
    m_pictures.insert(objectName, picture);
    return forEachObject(m_def, objectName, [](ReportObject&) {});
}

void Report::setVariable(const QString& name, const QString& value)
{
    m_vars.insert(name, value);
    m_prepared = false;
}

QString Report::evaluate(const QString& templ, const QString& dataset, int row) const
{
    return evaluate(templ, dataset, row, {});
}

QString Report::evaluate(const QString& templ, const QString& dataset, int row, const QMap<QString, QString>& extra) const
{
    // [set."FIELD"] or [NAME]; what is put in is not read again.
    static const QRegularExpression expr(QStringLiteral(R"re(\[(?:([A-Za-z0-9_]+)\."([^"\]]*)"|([^\[\]"]+))\])re"));
    QString out;
    qsizetype at = 0;
    for (auto it = expr.globalMatch(templ); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(templ).mid(at, m.capturedStart() - at);
        at = m.capturedEnd();
        if (m.hasCaptured(1)) {
            const ReportTable* t = this->dataset(m.captured(1));
            const int r = m.captured(1).compare(dataset, Qt::CaseInsensitive) == 0 ? row : 0;
            out += t ? t->value(r, m.captured(2)) : QString();
        } else {
            auto e = extra.constFind(m.captured(3));
            auto v = m_vars.constFind(m.captured(3));
            out += e != extra.constEnd() ? *e : v != m_vars.constEnd() ? *v : m.captured(0);
        }
    }
    out += QStringView(templ).mid(at);
    return out;
}

// ---------------------------------------------------------------- layout

struct Report::Instance {
    double height = 0;
    std::vector<Item> items;
};

Report::Instance Report::measure(const std::vector<ReportObject>& objects, double minHeight, double width,
                                 const QString& dataset, int row, const QMap<QString, QString>& vars) const
{
    Instance in;
    in.height = minHeight * U;
    // An object that grows pushes down the objects that start below its designed bottom.
    std::vector<size_t> order(objects.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return objects[a].y < objects[b].y; });
    std::vector<Item> items(objects.size());
    std::vector<double> shiftOf(objects.size(), 0.0), growthOf(objects.size(), 0.0);
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t idx = order[k];
        const ReportObject& o = objects[idx];
        double shift = 0;
        for (size_t j = 0; j < k; ++j) {
            const size_t above = order[j];
            if (objects[above].y + objects[above].h <= o.y + 0.01)
                shift = std::max(shift, shiftOf[above] + growthOf[above]);
        }
        shiftOf[idx] = shift;
        Item& it = items[idx];
        it.x = o.x * U;
        it.y = o.y * U + shift;
        it.w = o.w > 0 ? o.w * U : std::max(0.0, width - it.x);
        it.h = o.h * U;
        switch (o.kind) {
        case ReportObject::Kind::Text: {
            it.kind = Item::Kind::Text;
            it.fontPixels = int(std::lround(o.size * 10));
            it.bold = o.bold;
            it.italic = o.italic;
            it.align = o.align;
            it.frame = o.frame;
            it.fill = o.fill;
            it.pad = kPadMm * U;
            const QFont font = fontFor(it.fontPixels, o.bold, o.italic);
            const QFontMetricsF fm(font);
            it.lineHeight = fm.lineSpacing();
            it.ascent = fm.ascent();
            const QString text = evaluate(o.text, dataset, row, vars);
            it.lines = breakLines(text, font, it.w - 2 * it.pad);
            const double content = it.lines.isEmpty() ? 0 : it.lines.size() * it.lineHeight + 2 * it.pad;
            if (o.stretch) {
                it.h = std::max(it.h, content);
                it.splittable = true;
            } else {
                it.clip = true;
            }
            break;
        }
        case ReportObject::Kind::Picture: {
            it.kind = Item::Kind::Picture;
            it.picture = m_pictures.value(o.name);
            it.frame = o.frame;
            break;
        }
        case ReportObject::Kind::Line:
            it.kind = Item::Kind::Line;
            it.h = 0;
            break;
        }
        growthOf[idx] = it.h - o.h * U;
        in.height = std::max(in.height, it.y + it.h);
    }
    if (!objects.empty()) {
        double grown = 0;  // the band grows by what its objects grew
        for (size_t i = 0; i < objects.size(); ++i)
            grown = std::max(grown, shiftOf[i] + growthOf[i]);
        in.height = std::max(in.height, minHeight * U + grown);
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i].fullHeight)
            continue;
        if (items[i].kind == Item::Kind::Line)
            items[i].y = in.height;  // a rule under everything
        else
            items[i].h = in.height - items[i].y;
    }
    in.items = std::move(items);
    return in;
}

Report::Instance Report::measureRowGroup(const ReportBand& band, double width, int firstRow, int rowCount) const
{
    const double colWidth = width / band.columns;
    Instance group;
    for (int k = 0; k < rowCount; ++k) {
        Instance one = measure(band.objects, band.height, colWidth, band.dataset, firstRow + k, {});
        for (Item& it : one.items) {
            it.x += k * colWidth;
            group.items.push_back(std::move(it));
        }
        group.height = std::max(group.height, one.height);
    }
    return group;
}

namespace {

// The part of a band that fits above `room`, and the rest, moved to the top of what follows.
std::pair<std::vector<Report::Item>, std::vector<Report::Item>> splitItems(const std::vector<Report::Item>& items, double room)
{
    std::vector<Report::Item> first, rest;
    for (const Report::Item& it : items) {
        if (it.y + it.h <= room + kEps) {
            first.push_back(it);
        } else if (it.y >= room - kEps) {
            Report::Item moved = it;
            moved.y -= room;
            rest.push_back(moved);
        } else if (it.splittable && it.lineHeight > 0) {
            const int fits = int(std::floor((room - it.y - it.pad + kEps) / it.lineHeight));
            if (fits >= 1 && fits < it.lines.size()) {
                Report::Item head = it;
                head.lines = it.lines.mid(0, fits);
                head.h = room - it.y;
                first.push_back(head);
                Report::Item tail = it;
                tail.lines = it.lines.mid(fits);
                tail.y = 0;
                tail.h = std::max(it.h - (room - it.y), tail.lines.size() * it.lineHeight + 2 * it.pad);
                rest.push_back(tail);
            } else if (fits >= it.lines.size()) {
                // Only its frame reaches past the room: cut the frame.
                Report::Item head = it;
                head.h = room - it.y;
                first.push_back(head);
            } else {
                Report::Item moved = it;
                moved.y = 0;
                rest.push_back(moved);
            }
        } else {
            Report::Item moved = it;
            moved.y = 0;
            rest.push_back(moved);
        }
    }
    return {first, rest};
}

double heightOf(const std::vector<Report::Item>& items)
{
    double h = 0;
    for (const Report::Item& it : items)
        h = std::max(h, it.y + it.h);
    return h;
}

}  // namespace

struct Report::Layout {
    const Report& report;
    std::vector<Page>& pages;
    std::vector<int> designOfPage;
    const ReportPage* design = nullptr;
    int designIndex = 0;
    double left = 0, width = 0;
    double y = 0, bodyTop = 0, bottom = 0;

    void newPage(bool firstOfDesign)
    {
        pages.emplace_back();
        designOfPage.push_back(designIndex);
        y = design->margins.top() * U;
        for (const ReportBand& b : design->bands) {
            if (!b.visible)
                continue;
            if ((b.type == ReportBand::Type::Title && firstOfDesign) || b.type == ReportBand::Type::PageHeader) {
                Instance in = report.measure(b.objects, b.height, width, {}, 0, {});
                put(in.items);
                y += in.height;
            }
        }
        double footer = 0;
        for (const ReportBand& b : design->bands)
            if (b.visible && b.type == ReportBand::Type::PageFooter)
                footer += b.height * U;
        bottom = (kA4HeightMm - design->margins.bottom()) * U - footer;
        bodyTop = y;
    }

    void put(const std::vector<Item>& items)
    {
        for (Item it : items) {
            it.x += left;
            it.y += y;
            pages.back().items.push_back(std::move(it));
        }
    }

    bool fresh() const { return y <= bodyTop + kEps; }

    void place(Instance in, bool splittable)
    {
        for (;;) {
            const double room = bottom - y;
            if (in.height <= room + kEps) {
                put(in.items);
                y += in.height;
                return;
            }
            if (!fresh() && (!splittable && in.height <= bottom - bodyTop)) {
                newPage(false);
                continue;
            }
            auto [first, rest] = splitItems(in.items, room);
            if (first.empty() || rest.empty()) {
                if (!fresh()) {
                    newPage(false);
                    continue;
                }
                // Nothing of it fits even on an empty page: drawn as it is, cut at the margin.
                put(in.items);
                y += std::min(in.height, room);
                return;
            }
            put(first);
            newPage(false);
            in.items = std::move(rest);
            in.height = heightOf(in.items);
        }
    }
};

void Report::prepare()
{
    m_pages.clear();
    Layout lay{*this, m_pages, {}};
    for (size_t d = 0; d < m_def.pages.size(); ++d) {
        const ReportPage& page = m_def.pages[d];
        lay.design = &page;
        lay.designIndex = int(d);
        lay.left = page.margins.left() * U;
        lay.width = (kA4WidthMm - page.margins.left() - page.margins.right()) * U;
        lay.newPage(true);
        for (const ReportBand& band : page.bands) {
            if (band.type != ReportBand::Type::Data || !band.visible)
                continue;
            if (band.dataset.isEmpty()) {
                lay.place(measure(band.objects, band.height, lay.width, {}, 0, {}), band.split);
                continue;
            }
            const ReportTable* table = dataset(band.dataset);
            const int rows = table ? table->rowCount() : 0;
            for (int r = 0; r < rows; r += band.columns) {
                Instance in = measureRowGroup(band, lay.width, r, std::min(band.columns, rows - r));
                if (r == 0 && !band.header.empty()) {
                    Instance head = measure(band.header, band.headerHeight, lay.width, band.dataset, 0, {});
                    // The heading stays with the first row (or its first 3 cm).
                    const double together = head.height + std::min(in.height, 30 * U);
                    if (!lay.fresh() && together > lay.bottom - lay.y && together <= lay.bottom - lay.bodyTop)
                        lay.newPage(false);
                    lay.place(head, false);
                }
                lay.place(std::move(in), band.split);
            }
        }
    }
    // Page footers, now that the number of pages is known.
    const int total = int(m_pages.size());
    for (int p = 0; p < total; ++p) {
        const ReportPage& page = m_def.pages[size_t(lay.designOfPage[size_t(p)])];
        const double width = (kA4WidthMm - page.margins.left() - page.margins.right()) * U;
        double y = (kA4HeightMm - page.margins.bottom()) * U;
        QMap<QString, QString> vars{{QStringLiteral("Page#"), QString::number(p + 1)},
                                    {QStringLiteral("TotalPages#"), QString::number(total)}};
        for (auto b = page.bands.rbegin(); b != page.bands.rend(); ++b) {
            if (!b->visible || b->type != ReportBand::Type::PageFooter)
                continue;
            Instance in = measure(b->objects, b->height, width, {}, 0, vars);
            y -= b->height * U;
            for (Item it : in.items) {
                it.x += page.margins.left() * U;
                it.y += y;
                m_pages[size_t(p)].items.push_back(std::move(it));
            }
        }
    }
    m_prepared = true;
}

QStringList Report::pageTexts(int page) const
{
    QStringList out;
    if (page < 0 || page >= pageCount())
        return out;
    std::vector<const Item*> texts;
    for (const Item& it : m_pages[size_t(page)].items)
        if (it.kind == Item::Kind::Text && !it.lines.isEmpty())
            texts.push_back(&it);
    std::stable_sort(texts.begin(), texts.end(), [](const Item* a, const Item* b) {
        return std::abs(a->y - b->y) > kEps ? a->y < b->y : a->x < b->x;
    });
    for (const Item* it : texts)
        out << it->lines.join(u'\n');
    return out;
}

// ---------------------------------------------------------------- drawing

void Report::render(QPainter& painter, QPagedPaintDevice& device, double deviceDpi)
{
    if (!m_prepared)
        prepare();
    const double scale = deviceDpi / 720.0;
    for (int p = 0; p < pageCount(); ++p) {
        if (p > 0)
            device.newPage();
        painter.save();
        painter.scale(scale, scale);
        for (const Item& it : m_pages[size_t(p)].items) {
            const QRectF rect(it.x, it.y, it.w, it.h);
            switch (it.kind) {
            case Item::Kind::Text: {
                if (it.fill.isValid())
                    painter.fillRect(rect, it.fill);
                if (it.frame) {
                    painter.setPen(QPen(Qt::black, 0.25 * U));
                    painter.drawRect(rect);
                }
                if (it.lines.isEmpty())
                    break;
                const QFont font = fontFor(it.fontPixels, it.bold, it.italic);
                const QFontMetricsF fm(font);
                painter.setFont(font);
                painter.setPen(Qt::black);
                painter.save();
                if (it.clip)
                    painter.setClipRect(rect);
                for (int i = 0; i < it.lines.size(); ++i) {
                    QString line = it.lines[i];
                    while (line.endsWith(u' '))
                        line.chop(1);
                    const double advance = fm.horizontalAdvance(line);
                    double x = it.x + it.pad;
                    if (it.align & Qt::AlignHCenter)
                        x = it.x + (it.w - advance) / 2;
                    else if (it.align & Qt::AlignRight)
                        x = it.x + it.w - it.pad - advance;
                    painter.drawText(QPointF(x, it.y + it.pad + i * it.lineHeight + it.ascent), line);
                }
                painter.restore();
                break;
            }
            case Item::Kind::Picture: {
                if (!it.picture.isNull()) {
                    QSizeF size = QSizeF(it.picture.size()).scaled(rect.size(), Qt::KeepAspectRatio);
                    painter.drawImage(QRectF(rect.topLeft(), size), it.picture);
                }
                if (it.frame) {
                    painter.setPen(QPen(Qt::black, 0.25 * U));
                    painter.drawRect(rect);
                }
                break;
            }
            case Item::Kind::Line:
                painter.setPen(QPen(Qt::black, 0.3 * U));
                painter.drawLine(QPointF(it.x, it.y), QPointF(it.x + it.w, it.y));
                break;
            }
        }
        painter.restore();
    }
}

void Report::print(QPrinter& printer)
{
    printer.setFullPage(true);
    QPainter painter(&printer);
    if (!painter.isActive())
        return;
    render(painter, printer, printer.resolution());
}

bool Report::writePdf(const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(720);
    writer.setCreator(QStringLiteral("ZEV"));
    writer.setTitle(m_def.title);
    QPainter painter(&writer);
    if (!painter.isActive())
        return false;
    render(painter, writer, writer.resolution());
    return painter.end();
}

}  // namespace zev::forms
