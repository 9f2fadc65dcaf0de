// The report engine: field expressions, bands shown and hidden by name, text that grows and
// splits across pages, columns, page numbers, definitions read from files, the PDF's text.

#include "pdf_text.h"
#include "report_definition.h"
#include "report_engine.h"
#include "turkish_locale.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace zev::forms;
using zev::test::missingInOrder;
using zev::test::pdfPages;
using zev::test::squeezed;

namespace {

ReportDefinition definition(const QByteArray& json)
{
    QString error;
    auto def = parseReportDefinition(json, &error);
    if (!def)
        qFatal("definition: %s", qPrintable(error));
    return *def;
}

// One page with a title, a page header, the given data bands and a footer with the page numbers.
QByteArray onePage(const QByteArray& bands)
{
    return R"({"name": "deneme", "pages": [{"margins": [10, 15, 10, 10], "bands": [
        {"type": "title", "name": "Baslik", "height": 10, "objects": [{"text": "RAPOR BAŞLIĞI", "x": 0, "y": 0, "h": 8, "bold": true}]},
        {"type": "pageHeader", "name": "SayfaBasi", "height": 6, "objects": [{"text": "Sayfa başı", "x": 0, "y": 0}]},
        )" + bands + R"(,
        {"type": "pageFooter", "name": "Alt", "height": 6, "objects": [{"text": "Sayfa [Page#] / [TotalPages#]", "x": 0, "y": 0, "align": "right"}]}
    ]}]})";
}

ReportTable table(const QStringList& columns, const QList<QStringList>& rows)
{
    ReportTable t(columns);
    for (const QStringList& r : rows)
        t.appendRow(r);
    return t;
}

QStringList numberedLines(int n, const QString& prefix)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QStringLiteral("%1 %2").arg(prefix).arg(i, 3, 10, QLatin1Char('0'));
    return out;
}

}  // namespace

class TestReportEngine : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;

    QStringList render(Report& report, const QString& name)
    {
        const QString pdf = m_tmp.filePath(name + QStringLiteral(".pdf"));
        if (!report.writePdf(pdf))
            return {};
        zev::test::keepPictures(pdf, name);
        return pdfPages(pdf);
    }

private slots:
    void initTestCase()
    {
        zev::test::useTurkishLocale();
        QVERIFY(m_tmp.isValid());
    }

    void fieldExpressions_data()
    {
        QTest::addColumn<QString>("templ");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        QTest::newRow("field of the band's row") << R"([h."Isim"] / [h."Yas"])" << "h" << 1 << "Ayşe / 45";
        QTest::newRow("other set at its first row") << R"([k."KURUM_ADI"])" << "h" << 1 << "Devlet Hastanesi";
        QTest::newRow("set name in other case") << R"([H."Isim"])" << "h" << 0 << "İsmail";
        QTest::newRow("field name in other case") << R"([h."isim"])" << "h" << 0 << "İsmail";
        QTest::newRow("Turkish capital in the name") << R"([h."PATOLOJI"])" << "h" << 0 << "Adeno";
        QTest::newRow("dotted field name") << R"([h."t.ACIKLAMA"])" << "h" << 1 << "Akciğer";
        QTest::newRow("unknown field is empty") << R"(<[h."YOK"]>)" << "h" << 0 << "<>";
        QTest::newRow("unknown set is empty") << R"(<[z."Isim"]>)" << "h" << 0 << "<>";
        QTest::newRow("value with brackets is not read again") << R"([h."Not"])" << "h" << 0 << R"([k."KURUM_ADI"])";
        QTest::newRow("variable") << "Tarih: [Tarih]" << "" << 0 << "Tarih: 23.12.2026";
        QTest::newRow("unknown name stays as written") << "Doz [mg/m²]" << "" << 0 << "Doz [mg/m²]";
        QTest::newRow("row past the end is empty") << R"(<[h."Isim"]>)" << "h" << 5 << "<>";
    }
    void fieldExpressions()
    {
        QFETCH(QString, templ);
        QFETCH(QString, dataset);
        QFETCH(int, row);
        QFETCH(QString, expected);
        Report report(definition(onePage(R"({"type": "data", "name": "Bos", "objects": []})")));
        report.setDataset("h", table({"Isim", "Yas", "PATOLOJİ", "t.ACIKLAMA", "Not"},
                                     {{"İsmail", "60", "Adeno", "Meme", R"([k."KURUM_ADI"])"}, {"Ayşe", "45", "Skuamöz", "Akciğer", ""}}));
        report.setDataset("k", table({"KURUM_ADI"}, {{"Devlet Hastanesi"}, {"İkinci"}}));
        report.setVariable("Tarih", "23.12.2026");
        QCOMPARE(report.evaluate(templ, dataset, row), expected);
    }

    // Every row of a bound band in order, the heading once above the first, other sets at their first row.
    void masterBandPrintsEveryRow()
    {
        Report report(definition(onePage(R"({"type": "data", "name": "Satirlar", "dataset": "h", "height": 6,
            "header": {"height": 7, "objects": [{"text": "LİSTE BAŞLIĞI", "x": 0, "y": 0, "bold": true}]},
            "objects": [{"text": "[h.\u0022Isim\u0022] - [k.\u0022KURUM_ADI\u0022]", "x": 0, "y": 0}]})")));
        report.setDataset("h", table({"Isim"}, {{"Çiğdem Öztürk"}, {"Şükrü Ilgın"}, {"Ümit Ağaoğlu"}}));
        report.setDataset("k", table({"KURUM_ADI"}, {{"Kurum"}, {"Başka"}}));
        const QStringList pages = render(report, "master");
        QCOMPARE(pages.size(), 1);
        const QString text = squeezed(pages[0]);
        QCOMPARE(missingInOrder(text, {"RAPOR BAŞLIĞI", "Sayfa başı", "LİSTE BAŞLIĞI", "Çiğdem Öztürk - Kurum",
                                       "Şükrü Ilgın - Kurum", "Ümit Ağaoğlu - Kurum", "Sayfa 1 / 1"}), -1);
        QCOMPARE(text.count("LİSTE BAŞLIĞI"), 1);
        QVERIFY(!text.contains("Başka"));
    }

    void bandsShownOrHiddenByName_data()
    {
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        QTest::newRow("both") << true << true;
        QTest::newRow("first only") << true << false;
        QTest::newRow("second only") << false << true;
        QTest::newRow("neither") << false << false;
    }
    void bandsShownOrHiddenByName()
    {
        QFETCH(bool, first);
        QFETCH(bool, second);
        Report report(definition(onePage(R"({"type": "data", "name": "Bir", "dataset": "h",
            "header": {"height": 6, "objects": [{"text": "BİRİNCİ BAŞLIK", "x": 0, "y": 0}]},
            "objects": [{"text": "birinci [h.\u0022A\u0022]", "x": 0, "y": 0}]},
            {"type": "data", "name": "Iki", "objects": [{"text": "ikinci satır", "x": 0, "y": 0}]},
            {"type": "data", "name": "Uc", "objects": [{"text": "üçüncü satır", "x": 0, "y": 0}]})")));
        report.setDataset("h", table({"A"}, {{"x1"}, {"x2"}}));
        QVERIFY(report.setBandVisible("Bir", first));
        QVERIFY(report.setBandVisible("Iki", second));
        QVERIFY(!report.setBandVisible("Yok", false));
        const QString text = squeezed(render(report, "visible").join('\n'));
        QCOMPARE(text.contains("BİRİNCİ BAŞLIK"), first);
        QCOMPARE(text.contains("birinci x1") && text.contains("birinci x2"), first);
        QCOMPARE(text.contains("ikinci satır"), second);
        QVERIFY(text.contains("üçüncü satır"));
        // Shown again after hiding: a later report of the same object starts from what it is told.
        report.setBandVisible("Bir", true);
        report.setBandVisible("Iki", true);
        const QString again = squeezed(render(report, "visible-again").join('\n'));
        QVERIFY(again.contains("birinci x2") && again.contains("ikinci satır"));
    }

    // A bound band over an empty set prints neither rows nor its heading.
    void emptySetPrintsNothing()
    {
        Report report(definition(onePage(R"({"type": "data", "name": "Bir", "dataset": "h",
            "header": {"height": 6, "objects": [{"text": "BAŞLIK", "x": 0, "y": 0}]},
            "objects": [{"text": "satır", "x": 0, "y": 0}]})")));
        report.setDataset("h", table({"A"}, {}));
        const QString text = render(report, "empty").join('\n');
        QVERIFY(!text.contains("BAŞLIK"));
        QVERIFY(!text.contains("satır"));
        QVERIFY(text.contains("Sayfa 1 / 1"));
    }

    // A text longer than a page splits between its lines: every line printed once, in order, none
    // cut at a page end, the page header on every page and the title on the first only.
    void longTextSplitsAcrossPages()
    {
        const QStringList lines = numberedLines(150, "Satır");
        Report report(definition(onePage(R"({"type": "data", "name": "Uzun", "split": true, "height": 5, "objects": [
            {"name": "Metin", "text": "", "x": 0, "y": 0, "stretch": true, "frame": true}]},
            {"type": "data", "name": "Son", "objects": [{"text": "METNİN SONU", "x": 0, "y": 0}]})")));
        report.setLiteralText("Metin", lines.join("\r\n"));
        const QStringList pages = render(report, "split");
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        QCOMPARE(report.pageCount(), pages.size());
        const QString all = pages.join('\n');
        for (const QString& line : lines)
            QVERIFY2(all.count(line) == 1, qPrintable(line));
        QCOMPARE(missingInOrder(all, lines), -1);
        QCOMPARE(all.count("RAPOR BAŞLIĞI"), 1);
        for (int p = 0; p < pages.size(); ++p) {
            QVERIFY(pages[p].contains("Sayfa başı"));
            QVERIFY2(pages[p].contains(QStringLiteral("Sayfa %1 / %2").arg(p + 1).arg(pages.size())), qPrintable(pages[p]));
        }
        QVERIFY(pages.last().contains("METNİN SONU"));
        // Nothing drawn into the bottom margin or over the page footer.
        const double footerTop = (kA4HeightMm - 10 - 6) * kUnitsPerMm;
        for (int p = 0; p < report.pageCount(); ++p)
            for (const Report::Item& it : report.pages()[size_t(p)].items)
                if (it.kind == Report::Item::Kind::Text && !it.lines.join("").startsWith("Sayfa "))
                    QVERIFY2(it.y + it.h <= footerTop + 0.5, qPrintable(it.lines.value(0)));
    }

    // A band that may not split moves whole to the next page when it does not fit.
    void unsplittableBandMovesWhole()
    {
        const QStringList lines = numberedLines(30, "Blok");
        Report report(definition(onePage(R"({"type": "data", "name": "Dolgu", "height": 200, "objects": [{"text": "dolgu", "x": 0, "y": 0}]},
            {"type": "data", "name": "Blok", "height": 5, "objects": [{"name": "Metin", "text": "", "x": 0, "y": 0, "stretch": true}]})")));
        report.setLiteralText("Metin", lines.join("\n"));
        const QStringList pages = render(report, "whole");
        QCOMPARE(pages.size(), 2);
        QVERIFY(!pages[0].contains("Blok 001"));
        QCOMPARE(missingInOrder(pages[1], lines), -1);
    }

    // A heading is never left alone at the foot of a page: it moves on with its first row.
    void headingStaysWithItsFirstRow()
    {
        // 297 - 15 - 10 mm of paper, less title 10, page header 6 and footer 6: 250 mm of body.
        Report report(definition(onePage(R"({"type": "data", "name": "Dolgu", "height": 241, "objects": [{"text": "dolgu", "x": 0, "y": 0}]},
            {"type": "data", "name": "Liste", "dataset": "h", "height": 6,
             "header": {"height": 6, "objects": [{"text": "LİSTE BAŞLIĞI", "x": 0, "y": 0}]},
             "objects": [{"text": "[h.\u0022A\u0022]", "x": 0, "y": 0}]})")));
        report.setDataset("h", table({"A"}, {{"satır-1"}, {"satır-2"}}));
        const QStringList pages = render(report, "heading");
        QCOMPARE(pages.size(), 2);
        QVERIFY(!pages[0].contains("LİSTE BAŞLIĞI"));
        QCOMPARE(missingInOrder(pages[1], {"LİSTE BAŞLIĞI", "satır-1", "satır-2"}), -1);
    }

    // A band that may not split but is taller than a page splits all the same: nothing is lost.
    void unsplittableBandTallerThanAPage()
    {
        const QStringList lines = numberedLines(120, "Uzun blok");
        Report report(definition(onePage(R"({"type": "data", "name": "Blok", "height": 5, "objects": [{"name": "Metin", "text": "", "x": 0, "y": 0, "stretch": true}]})")));
        report.setLiteralText("Metin", lines.join("\n"));
        const QStringList pages = render(report, "tall");
        QVERIFY(pages.size() >= 2);
        const QString all = pages.join('\n');
        QCOMPARE(missingInOrder(all, lines), -1);
        for (const QString& line : lines)
            QCOMPARE(all.count(line), 1);
    }

    // The printer path (the preview's) draws the same pages at the printer's resolution.
    void printerDrawsTheSamePages()
    {
        Report report(definition(onePage(R"({"type": "data", "name": "Uzun", "split": true, "objects": [{"name": "Metin", "text": "", "x": 0, "y": 0, "stretch": true}]})")));
        report.setLiteralText("Metin", numberedLines(100, "Yazıcı satırı").join("\n"));
        const QStringList direct = render(report, "direct");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = m_tmp.filePath("printer.pdf");
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        report.print(printer);
        const QStringList printed = pdfPages(file);
        QCOMPARE(printed.size(), direct.size());
        for (int p = 0; p < printed.size(); ++p)
            QCOMPARE(squeezed(printed[p]).simplified(), squeezed(direct[p]).simplified());
    }

    // An object that grows pushes down what stands below it, never over it.
    void growingTextPushesObjectsBelow()
    {
        Report report(definition(onePage(R"({"type": "data", "name": "B", "height": 12, "objects": [
            {"name": "Ust", "text": "", "x": 0, "y": 0, "w": 60, "h": 5, "stretch": true},
            {"name": "Yan", "text": "yanında", "x": 100, "y": 0, "w": 60, "h": 5},
            {"name": "Alt", "text": "ALTINDAKİ", "x": 0, "y": 6, "w": 60, "h": 5}]},
            {"type": "data", "name": "Sonra", "objects": [{"text": "SONRAKİ BANT", "x": 0, "y": 0}]})")));
        report.setLiteralText("Ust", numberedLines(8, "uzun satır").join("\n"));
        report.prepare();
        const auto& items = report.pages()[0].items;
        auto find = [&](const QString& first) -> const Report::Item* {
            for (const Report::Item& it : items)
                if (!it.lines.isEmpty() && it.lines[0].startsWith(first))
                    return &it;
            return nullptr;
        };
        const Report::Item* top = find("uzun satır 001");
        const Report::Item* side = find("yanında");
        const Report::Item* below = find("ALTINDAKİ");
        const Report::Item* next = find("SONRAKİ BANT");
        QVERIFY(top && side && below && next);
        QCOMPARE(top->lines.size(), 8);
        QVERIFY(below->y >= top->y + top->h - 0.01);
        QCOMPARE(side->y, top->y);  // beside it, not below: stays
        QVERIFY(next->y >= below->y + below->h - 0.01);
    }

    // Rows laid out side by side, three to a line.
    void rowsInColumns()
    {
        Report report(definition(onePage(R"({"type": "data", "name": "Sutun", "dataset": "u", "columns": 3, "height": 6, "objects": [
            {"text": "[u.\u0022A\u0022]", "x": 0, "y": 0, "w": 40}]})")));
        report.setDataset("u", table({"A"}, {{"bir-1"}, {"iki-2"}, {"üç-3"}, {"dört-4"}, {"beş-5"}}));
        const QStringList pageLines = render(report, "columns").value(0).split('\n');
        auto lineOf = [&](const QString& s) {
            for (int i = 0; i < pageLines.size(); ++i)
                if (pageLines[i].contains(s))
                    return i;
            return -1;
        };
        QVERIFY(lineOf("bir-1") >= 0);
        QCOMPARE(lineOf("iki-2"), lineOf("bir-1"));
        QCOMPARE(lineOf("üç-3"), lineOf("bir-1"));
        QVERIFY(lineOf("dört-4") > lineOf("bir-1"));
        QCOMPARE(lineOf("beş-5"), lineOf("dört-4"));
        const QString l = pageLines[lineOf("bir-1")];
        QVERIFY(l.indexOf("bir-1") < l.indexOf("iki-2") && l.indexOf("iki-2") < l.indexOf("üç-3"));
    }

    void turkishLettersSurviveThePdf()
    {
        Report report(definition(onePage(R"({"type": "data", "name": "T", "objects": [{"text": "ĞÜŞİÖÇ ğüşıöç İlaç Muafiyeti fiyat ffl", "x": 0, "y": 0, "bold": true}]})")));
        QVERIFY(render(report, "turkish").value(0).contains(QStringLiteral("ĞÜŞİÖÇ ğüşıöç İlaç Muafiyeti fiyat ffl")));
    }

    void badDefinitionsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not JSON") << QByteArray("{pages") << "";
        QTest::newRow("no pages") << QByteArray(R"({"name": "x", "pages": []})") << "no pages";
        QTest::newRow("band type") << QByteArray(R"({"pages": [{"bands": [{"type": "kenar"}]}]})") << "unknown band type \u0022kenar\u0022";
        QTest::newRow("object type") << QByteArray(R"({"pages": [{"bands": [{"objects": [{"type": "daire"}]}]}]})") << "unknown object type \u0022daire\u0022";
        QTest::newRow("alignment") << QByteArray(R"({"pages": [{"bands": [{"objects": [{"align": "middle"}]}]}]})") << "unknown alignment \u0022middle\u0022";
        QTest::newRow("margins") << QByteArray(R"({"pages": [{"margins": [10, 10], "bands": []}]})") << "margins need four values: left, top, right, bottom";
        QTest::newRow("columns") << QByteArray(R"({"pages": [{"bands": [{"name": "b", "columns": 0}]}]})") << "band \u0022b\u0022 has no room";
    }
    void badDefinitionsAreRefused()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, reason);
        QString error;
        QVERIFY(!parseReportDefinition(json, &error));
        QVERIFY(!error.isEmpty());
        if (!reason.isEmpty())
            QCOMPARE(error, reason);
    }

    // The definition in "Raporlar" is the one printed; a missing or damaged one gives way to the
    // program's own, and a name that is neither is an error.
    void definitionsFromTheReportsFolder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const ReportDefinition builtIn = loadReportDefinition(dir.path(), "frxHasta_Rapor");
        QCOMPARE(builtIn.name, QStringLiteral("frxHasta_Rapor"));
        QCOMPARE(builtIn.pages.size(), size_t(2));
        QCOMPARE(builtIn.pages[0].margins, QMarginsF(10, 15, 10, 10));

        QFile own(dir.filePath("frxHasta_Rapor.json"));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write(R"({"name": "kendi", "pages": [{"margins": [20, 20, 20, 20], "bands": []}]})");
        own.close();
        QCOMPARE(loadReportDefinition(dir.path(), "frxHasta_Rapor").name, QStringLiteral("kendi"));

        QVERIFY(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
        own.write("{bozuk");
        own.close();
        QCOMPARE(loadReportDefinition(dir.path(), "frxHasta_Rapor").name, QStringLiteral("frxHasta_Rapor"));

        QVERIFY_THROWS_EXCEPTION(std::runtime_error, loadReportDefinition(dir.path(), "olmayan_rapor"));
    }

    // What the build delivers to the program folder is what the program carries.
    void deliveredDefinitionsAreTheBuiltInOnes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("course order") << "frxHasta_Rapor";
        QTest::newRow("drug usage") << "Report_kullanim_raporu";
        QTest::newRow("patient summary") << "actepikriz";
    }
    void deliveredDefinitionsAreTheBuiltInOnes()
    {
        QFETCH(QString, name);
        QFile delivered(QStringLiteral(ZEV_PROGRAM_DIR "/Raporlar/") + name + ".json");
        QFile builtIn(":/forms/reports/" + name + ".json");
        QVERIFY2(delivered.open(QIODevice::ReadOnly), qPrintable(delivered.fileName()));
        QVERIFY(builtIn.open(QIODevice::ReadOnly));
        const QByteArray bytes = delivered.readAll();
        QCOMPARE(bytes, builtIn.readAll());
        QString error;
        const auto def = parseReportDefinition(bytes, &error);
        QVERIFY2(def, qPrintable(error));
        QCOMPARE(def->name, name);
    }
};

QTEST_MAIN(TestReportEngine)
#include "tst_report_engine.moc"
