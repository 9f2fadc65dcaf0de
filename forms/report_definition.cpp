#include "report_definition.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace zev::forms {

namespace {

struct Failure {
    QString what;
};

Qt::Alignment alignmentOf(const QString& s)
{
    if (s.isEmpty() || s == QLatin1String("left"))
        return Qt::AlignLeft;
    if (s == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (s == QLatin1String("right"))
        return Qt::AlignRight;
    throw Failure{QStringLiteral("unknown alignment \"%1\"").arg(s)};
}

ReportObject objectOf(const QJsonObject& o)
{
    ReportObject r;
    const QString type = o.value(QLatin1String("type")).toString(QStringLiteral("text"));
    if (type == QLatin1String("text"))
        r.kind = ReportObject::Kind::Text;
    else if (type == QLatin1String("picture"))
        r.kind = ReportObject::Kind::Picture;
    else if (type == QLatin1String("line"))
        r.kind = ReportObject::Kind::Line;
    else
        throw Failure{QStringLiteral("unknown object type \"%1\"").arg(type)};
    r.name = o.value(QLatin1String("name")).toString();
    r.x = o.value(QLatin1String("x")).toDouble(0);
    r.y = o.value(QLatin1String("y")).toDouble(0);
    r.w = o.value(QLatin1String("w")).toDouble(0);
    r.h = o.value(QLatin1String("h")).toDouble(r.kind == ReportObject::Kind::Line ? 0 : 5);
    r.text = o.value(QLatin1String("text")).toString();
    r.size = o.value(QLatin1String("size")).toDouble(10);
    r.bold = o.value(QLatin1String("bold")).toBool(false);
    r.italic = o.value(QLatin1String("italic")).toBool(false);
    r.align = alignmentOf(o.value(QLatin1String("align")).toString());
    r.stretch = o.value(QLatin1String("stretch")).toBool(false);
    r.fullHeight = o.value(QLatin1String("fullHeight")).toBool(false);
    r.frame = o.value(QLatin1String("frame")).toBool(false);
    if (o.contains(QLatin1String("fill"))) {
        r.fill = QColor(o.value(QLatin1String("fill")).toString());
        if (!r.fill.isValid())
            throw Failure{QStringLiteral("unknown colour \"%1\"").arg(o.value(QLatin1String("fill")).toString())};
    }
    if (r.size <= 0 || r.w < 0 || r.h < 0)
        throw Failure{QStringLiteral("object \"%1\" has a size below zero").arg(r.name)};
    return r;
}

std::vector<ReportObject> objectsOf(const QJsonValue& v)
{
    std::vector<ReportObject> out;
    for (const QJsonValue& o : v.toArray())
        out.push_back(objectOf(o.toObject()));
    return out;
}

ReportBand bandOf(const QJsonObject& o)
{
    static const std::pair<const char*, ReportBand::Type> kTypes[] = {
        {"title", ReportBand::Type::Title},
        {"pageHeader", ReportBand::Type::PageHeader},
        {"data", ReportBand::Type::Data},
        {"pageFooter", ReportBand::Type::PageFooter},
    };
    ReportBand b;
    const QString type = o.value(QLatin1String("type")).toString(QStringLiteral("data"));
    bool known = false;
    for (const auto& [text, t] : kTypes)
        if (type == QLatin1String(text)) {
            b.type = t;
            known = true;
        }
    if (!known)
        throw Failure{QStringLiteral("unknown band type \"%1\"").arg(type)};
    b.name = o.value(QLatin1String("name")).toString();
    b.height = o.value(QLatin1String("height")).toDouble(5);
    b.dataset = o.value(QLatin1String("dataset")).toString();
    b.columns = o.value(QLatin1String("columns")).toInt(1);
    b.visible = o.value(QLatin1String("visible")).toBool(true);
    b.split = o.value(QLatin1String("split")).toBool(false);
    if (b.columns < 1 || b.height < 0)
        throw Failure{QStringLiteral("band \"%1\" has no room").arg(b.name)};
    const QJsonObject header = o.value(QLatin1String("header")).toObject();
    b.headerHeight = header.value(QLatin1String("height")).toDouble(0);
    b.header = objectsOf(header.value(QLatin1String("objects")));
    b.objects = objectsOf(o.value(QLatin1String("objects")));
    return b;
}

}  // namespace

std::optional<ReportDefinition> parseReportDefinition(const QByteArray& json, QString* error)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error)
            *error = pe.error != QJsonParseError::NoError ? pe.errorString() : QStringLiteral("not an object");
        return std::nullopt;
    }
    try {
        ReportDefinition def;
        const QJsonObject root = doc.object();
        def.name = root.value(QLatin1String("name")).toString();
        def.title = root.value(QLatin1String("title")).toString(def.name);
        for (const QJsonValue& pv : root.value(QLatin1String("pages")).toArray()) {
            const QJsonObject p = pv.toObject();
            ReportPage page;
            const QJsonArray m = p.value(QLatin1String("margins")).toArray();
            if (m.size() == 4)
                page.margins = QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
            else if (!m.isEmpty())
                throw Failure{QStringLiteral("margins need four values: left, top, right, bottom")};
            for (const QJsonValue& bv : p.value(QLatin1String("bands")).toArray())
                page.bands.push_back(bandOf(bv.toObject()));
            def.pages.push_back(std::move(page));
        }
        if (def.pages.empty())
            throw Failure{QStringLiteral("no pages")};
        return def;
    } catch (const Failure& f) {
        if (error)
            *error = f.what;
        return std::nullopt;
    }
}

ReportDefinition loadReportDefinition(const QString& reportsDir, const QString& name)
{
    const QString fileName = name + QStringLiteral(".json");
    for (const QString& path : {QDir(reportsDir).filePath(fileName), QStringLiteral(":/forms/reports/") + fileName}) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        if (auto def = parseReportDefinition(f.readAll()))
            return *def;
    }
    throw std::runtime_error(QStringLiteral("Rapor tanımı bulunamadı: %1").arg(fileName).toStdString());
}

}  // namespace zev::forms
