// Grid and tree-list export: the dialog, the names, the question, the five file kinds read back,
// hidden columns, and a target that cannot be written.

#include "app_context.h"
#include "export_fixture.h"
#include "export_readers.h"
#include "grid_export.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QMap>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <functional>
#include <type_traits>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;

// Windows pass their context where the export wants its place.
static_assert(std::is_convertible_v<const AppContext&, stats::ExportPlace>);

namespace {

const QString kQuestion = QStringLiteral(" isimli dosya kayıt edilmiştir.Dosya Açılsın Mı?");
const QString kCrLf = QStringLiteral("\r\n");

// --- the grid: five visible columns, one hidden, one moved ---

// Dates as "dd.MM.yyyy" and weights with two decimals, as the windows' delegates show them.
class FormatDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        if (value.typeId() == QMetaType::Double)
            return locale.toString(value.toDouble(), 'f', 2);
        return QStyledItemDelegate::displayText(value, locale);
    }
};

struct Grid {
    QStandardItemModel model;
    QTableView view;
    FormatDelegate delegate;

    Grid()
    {
        model.setHorizontalHeaderLabels(
            {"Adı Soyadı", "Doğum Tarihi", "Kilo", "Şehir", "Gizli Not", "Açıklama"});
        addRow("Çağrı Işık", QDate(1980, 2, 1), 72.5, "İzmir", "gizli-1", "Öğle; \"tok\" karnına, <b>&</b>");
        addRow("Ömer Şahin", QDate(1975, 12, 23), 80.126, "Muğla", "gizli-2", "");
        addRow("İpek Güneş", QDate(2001, 7, 9), 58.0, "Iğdır", "gizli-3", "Şeker\nhastası");
        view.setModel(&model);
        view.setItemDelegateForColumn(1, &delegate);
        view.setItemDelegateForColumn(2, &delegate);
        view.setColumnHidden(4, true);
        view.horizontalHeader()->moveSection(3, 1);  // "Şehir" shown second
    }

    void addRow(const QString& name, QDate born, double weight, const QString& city, const QString& hidden,
                const QString& note)
    {
        QList<QStandardItem*> items;
        items << new QStandardItem(name);
        auto* date = new QStandardItem;
        date->setData(born, Qt::DisplayRole);
        items << date;
        auto* kilo = new QStandardItem;
        kilo->setData(weight, Qt::DisplayRole);
        kilo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        items << kilo << new QStandardItem(city) << new QStandardItem(hidden) << new QStandardItem(note);
        model.appendRow(items);
    }
};

// --- a tree list: three levels, collapsed ---

struct Tree {
    QTreeWidget tree;

    Tree()
    {
        tree.setHeaderLabels({"Protokol", "Doz", "Kaynak"});
        auto* folfox = new QTreeWidgetItem(&tree, {"FOLFOX", "85", "Kaynak A"});
        auto* oxali = new QTreeWidgetItem(folfox, {"Oksaliplatin", "85 mg/m²", ""});
        new QTreeWidgetItem(oxali, {"Gün 1", "İnfüzyon 2 saat", ""});
        auto* capox = new QTreeWidgetItem(&tree, {"CAPOX; 21 gün", "2,5", "\"NCCN\" 2024"});
        new QTreeWidgetItem(capox, {"Kapesitabin", "1000", ""});
        new QTreeWidgetItem(&tree, {"Çok\nsatırlı", "", "Ege, İzmir"});
        tree.collapseAll();
    }
};

QString lines(const QStringList& l)
{
    return l.join(kCrLf) + kCrLf;
}

// Boxes that look at the tree while the save dialog is open.
class WatchingDialogs final : public Dialogs {
public:
    WatchingDialogs(ScriptedDialogs& inner, std::function<void()> whileSaving)
        : m_inner(inner), m_whileSaving(std::move(whileSaving)) {}
    bool ask(const QString& t, const QString& x, Preselect p) override { return m_inner.ask(t, x, p); }
    void inform(const QString& t, const QString& x) override { m_inner.inform(t, x); }
    std::optional<QString> input(const QString& t, const QString& p, const QString& d) override
    {
        return m_inner.input(t, p, d);
    }
    QString openFileName(const QString& t, const QString& d, const QString& f) override
    {
        return m_inner.openFileName(t, d, f);
    }
    QString saveFileName(const QString& t, const QString& d, const QString& f) override
    {
        m_whileSaving();
        return m_inner.saveFileName(t, d, f);
    }
    bool openUrl(const QUrl& url) override { return m_inner.openUrl(url); }
    int execModal(QDialog& d) override { return m_inner.execModal(d); }

private:
    ScriptedDialogs& m_inner;
    std::function<void()> m_whileSaving;
};

}  // namespace

class TstGridExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { useTurkishLocale(); }

    void dialogProposesNameFilterAndFolder_data();
    void dialogProposesNameFilterAndFolder();
    void kindsOutsideTheRoutineDoNothing_data();
    void kindsOutsideTheRoutineDoNothing();
    void writtenNameHasTheKindsExtension_data();
    void writtenNameHasTheKindsExtension();
    void yesOpensTheWrittenFile_data();
    void yesOpensTheWrittenFile();
    void unwritableTargetRaisesAndAsksNothing_data();
    void unwritableTargetRaisesAndAsksNothing();
    void existingFileIsReplaced();

    void textRowsAreTheShownTexts();
    void everyRowOfTheModelIsWritten();
    void xmlHoldsCaptionsCellsAndTypes();
    void htmlTableHoldsEscapedTexts();
    void controlCharactersKeepXmlAndHtmlWellFormed_data();
    void controlCharactersKeepXmlAndHtmlWellFormed();
    void spreadsheetHoldsTypedCells();
    void typedValuesComeFromTheValueRole_data();
    void typedValuesComeFromTheValueRole();

    void treeKindsExpandChildren_data();
    void treeKindsExpandChildren();
    void treeXmlNestsChildren();
    void treeHtmlAndSpreadsheetIndentLevels();
    void csvHoldsTopLevelNodesQuoted_data();
    void csvHoldsTopLevelNodesQuoted();

    void hiddenColumnsDuringExport_data();
    void hiddenColumnsDuringExport();
};

// --- the flow ---

void TstGridExport::dialogProposesNameFilterAndFolder_data()
{
    QTest::addColumn<bool>("tree");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("filter");

    QTest::newRow("grid spreadsheet") << false << 0 << "Hasta Kayıtları" << "Hasta Kayıtları.xlsx"
                                      << "EXCEL Dosyaları (*.xlsx)";
    QTest::newRow("grid xml") << false << 1 << "Kür Listesi" << "Kür Listesi.xml" << "XML Dosyaları (*.xml)";
    QTest::newRow("grid text") << false << 2 << "İlaç Listesi" << "İlaç Listesi.txt" << "Text Dosyaları (*.txt)";
    QTest::newRow("grid html") << false << 3 << "Hasta Kayıtları" << "Hasta Kayıtları.html"
                               << "Html Dosyaları (*.html)";
    QTest::newRow("tree spreadsheet") << true << 0 << "FOLFOX Kaynak Bilgisi" << "FOLFOX Kaynak Bilgisi.xlsx"
                                      << "EXCEL Dosyaları (*.xlsx)";
    QTest::newRow("tree csv") << true << 4 << "Liste" << "Liste.csv" << "CSV Dosyaları (*.csv)";
    QTest::newRow("slash of a date") << true << 0 << "Ali Veli - 12/23/2026 Tedavi Listesi"
                                     << "Ali Veli - 12-23-2026 Tedavi Listesi.xlsx" << "EXCEL Dosyaları (*.xlsx)";
}

// Cancelled: nothing written, nothing asked.
void TstGridExport::dialogProposesNameFilterAndFolder()
{
    QFETCH(bool, tree);
    QFETCH(int, kind);
    QFETCH(QString, base);
    QFETCH(QString, proposed);
    QFETCH(QString, filter);

    ExportFixture f;
    Grid g;
    Tree t;
    const QString written = tree ? stats::ExportTree(f.place(), kind, t.tree, base)
                                 : stats::ExportGrid(f.place(), kind, g.view, base);
    QVERIFY(written.isEmpty());
    QCOMPARE(f.dialogs.entries().size(), 1);
    const auto* save = f.dialogs.last(Kind::SaveFile);
    QVERIFY(save);
    QCOMPARE(save->text, f.report(proposed));
    QCOMPARE(save->detail, filter);
    QCOMPARE(f.reportFiles(), QStringList());
    QCOMPARE(f.dialogs.count(Kind::Ask), 0);
}

void TstGridExport::kindsOutsideTheRoutineDoNothing_data()
{
    QTest::addColumn<bool>("tree");
    QTest::addColumn<int>("kind");
    QTest::newRow("grid -1") << false << -1;
    QTest::newRow("grid 4 (the empty list entry)") << false << 4;
    QTest::newRow("grid 5") << false << 5;
    QTest::newRow("tree -1") << true << -1;
    QTest::newRow("tree 5") << true << 5;
    QTest::newRow("tree 99") << true << 99;
}

void TstGridExport::kindsOutsideTheRoutineDoNothing()
{
    QFETCH(bool, tree);
    QFETCH(int, kind);

    ExportFixture f;
    f.dialogs.answerSaveFile(f.report("liste.txt"));
    f.dialogs.answerAsk(true);
    Grid g;
    Tree t;
    const stats::ExportOptions hide{.hiddenColumns = {0}};
    const QString written = tree ? stats::ExportTree(f.place(), kind, t.tree, "Liste", hide)
                                 : stats::ExportGrid(f.place(), kind, g.view, "Liste", hide);
    QVERIFY(written.isEmpty());
    QVERIFY(f.dialogs.entries().isEmpty());
    QCOMPARE(f.reportFiles(), QStringList());
    QVERIFY(!t.tree.isColumnHidden(0));
    QVERIFY(!g.view.isColumnHidden(0));
}

void TstGridExport::writtenNameHasTheKindsExtension_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("other extension") << 2 << "liste.doc" << "liste.txt";
    QTest::newRow("no extension") << 2 << "liste" << "liste.txt";
    QTest::newRow("the kind's extension") << 2 << "liste.txt" << "liste.txt";
    QTest::newRow("upper-case extension") << 3 << "LISTE.HTM" << "LISTE.html";
    QTest::newRow("old spreadsheet name") << 0 << "Kür Listesi.xls" << "Kür Listesi.xlsx";
    QTest::newRow("date in the name") << 1 << "Kür 01.02.2026" << "Kür 01.02.2026.xml";
    QTest::newRow("title with a dot") << 2 << "Dr. Ayşe Öz" << "Dr. Ayşe Öz.txt";
    QTest::newRow("trailing dot") << 1 << "liste." << "liste.xml";
    QTest::newRow("two extensions") << 3 << "arşiv.eski.doc" << "arşiv.eski.html";
}

void TstGridExport::writtenNameHasTheKindsExtension()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    ExportFixture f;
    Grid g;
    f.dialogs.answerSaveFile(f.report(typed));
    f.dialogs.answerAsk(false);
    const QString written = stats::ExportGrid(f.place(), kind, g.view, "Liste");

    QCOMPARE(written, f.report(expected));
    QCOMPARE(f.reportFiles(), QStringList{expected});
    QVERIFY(QFileInfo(written).size() > 0);
    QCOMPARE(f.dialogs.titles(Kind::Ask), QStringList{"Uyarı"});
    QCOMPARE(f.dialogs.texts(Kind::Ask), QStringList{QDir::toNativeSeparators(f.report(expected)) + kQuestion});
    QCOMPARE(f.dialogs.last(Kind::Ask)->preselected, Dialogs::Preselect::Yes);
    QVERIFY(f.dialogs.allAnswersUsed());
}

void TstGridExport::yesOpensTheWrittenFile_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TstGridExport::yesOpensTheWrittenFile()
{
    QFETCH(bool, yes);

    ExportFixture f;
    Tree t;
    f.dialogs.answerSaveFile(f.report("kaynak.doc"));
    f.dialogs.answerAsk(yes);
    const QString written = stats::ExportTree(f.place(), 3, t.tree, "Kaynak");

    QCOMPARE(written, f.report("kaynak.html"));
    const QStringList opened = f.dialogs.texts(Kind::OpenUrl);
    QCOMPARE(opened, yes ? QStringList{QUrl::fromLocalFile(f.report("kaynak.html")).toString()} : QStringList());
    // The opening comes after the question.
    if (yes)
        QCOMPARE(f.dialogs.entries().last().kind, Kind::OpenUrl);
}

void TstGridExport::unwritableTargetRaisesAndAsksNothing_data()
{
    QTest::addColumn<int>("kind");
    for (int k = 0; k <= 4; ++k)
        QTest::addRow("kind %d", k) << k;
}

void TstGridExport::unwritableTargetRaisesAndAsksNothing()
{
    QFETCH(int, kind);

    ExportFixture f;
    // A folder that is a file: not writable even for root.
    const QString blocker = f.programDir.filePath("engel");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString target = blocker + "/liste." + stats::exportExtension(kind);

    Tree t;
    f.dialogs.answerSaveFile(target);
    f.dialogs.answerAsk(true);
    const stats::ExportOptions hide{.hiddenColumns = {1}};
    QString message;
    try {
        stats::ExportTree(f.place(), kind, t.tree, "Liste", hide);
        QFAIL("no error raised");
    } catch (const std::runtime_error& e) {
        message = QString::fromUtf8(e.what());
        const auto* exportError = dynamic_cast<const stats::ExportError*>(&e);
        QVERIFY(exportError);
        QCOMPARE(exportError->message(), message);
        QCOMPARE(exportError->path(), target);
    }
    QVERIFY2(message.startsWith("Dosya yazılamadı: " + QDir::toNativeSeparators(target)), qPrintable(message));
    QCOMPARE(f.dialogs.count(Kind::Ask), 0);
    QCOMPARE(f.dialogs.count(Kind::OpenUrl), 0);
    QVERIFY(!t.tree.isColumnHidden(1));
}

void TstGridExport::existingFileIsReplaced()
{
    ExportFixture f;
    const QString path = f.report("liste.txt");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(10000, 'x'));
    old.close();

    Tree t;
    f.dialogs.answerSaveFile(path);
    QCOMPARE(stats::ExportTree(f.place(), 2, t.tree, "Liste"), path);
    QVERIFY(readText(path).startsWith("Protokol;Doz;Kaynak\r\n"));
    QVERIFY(!readText(path).contains('x'));
}

// --- the grid's content in each kind ---

void TstGridExport::textRowsAreTheShownTexts()
{
    ExportFixture f;
    Grid g;
    f.dialogs.answerSaveFile(f.report("hasta.txt"));
    stats::ExportGrid(f.place(), 2, g.view, "Hasta Kayıtları");

    // Visible columns in visual order, the delegates' texts, ";" and nothing else; a field holding
    // the separator or a quote is quoted, so every row has as many fields as the header.
    QCOMPARE(readText(f.report("hasta.txt")),
             lines({"Adı Soyadı;Şehir;Doğum Tarihi;Kilo;Açıklama",
                    "Çağrı Işık;İzmir;01.02.1980;72,50;\"Öğle; \"\"tok\"\" karnına, <b>&</b>\"",
                    "Ömer Şahin;Muğla;23.12.1975;80,13;",
                    "İpek Güneş;Iğdır;09.07.2001;58,00;\"Şeker\nhastası\""}));
}

void TstGridExport::everyRowOfTheModelIsWritten()
{
    ExportFixture f;
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({"No", "Ad"});
    for (int i = 0; i < 700; ++i)
        model.appendRow({new QStandardItem(QString::number(i)), new QStandardItem(QString("Hasta %1").arg(i))});
    QTableView view;
    view.setModel(&model);
    view.resize(240, 120);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.scrollTo(model.index(350, 0));
    view.setRowHidden(10, true);  // hidden in the view: not written

    f.dialogs.answerSaveFile(f.report("tum.txt"));
    stats::ExportGrid(f.place(), 2, view, "Tüm");
    const QStringList l = readText(f.report("tum.txt")).split(kCrLf);
    QCOMPARE(l.size(), 1 + 699 + 1);  // captions, rows, the empty text after the last line end
    QCOMPARE(l.first(), "No;Ad");
    QCOMPARE(l[1], "0;Hasta 0");
    QCOMPARE(l[10], "9;Hasta 9");
    QCOMPARE(l[11], "11;Hasta 11");
    QCOMPARE(l[l.size() - 2], "699;Hasta 699");
}

void TstGridExport::xmlHoldsCaptionsCellsAndTypes()
{
    ExportFixture f;
    Grid g;
    f.dialogs.answerSaveFile(f.report("hasta"));
    stats::ExportGrid(f.place(), 1, g.view, "Hasta Kayıtları");

    const QByteArray bytes = readBytes(f.report("hasta.xml"));
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const XmlTable x = readXml(bytes);
    QVERIFY2(x.error.isEmpty(), qPrintable(x.error));
    QCOMPARE(x.name, "hasta");
    QCOMPARE(x.captions, (QStringList{"Adı Soyadı", "Şehir", "Doğum Tarihi", "Kilo", "Açıklama"}));
    QCOMPARE(x.rows.size(), 3);
    QCOMPARE(x.rows[0].depth, 0);
    QCOMPARE(x.rows[0].cells,
             (QStringList{"Çağrı Işık", "İzmir", "01.02.1980", "72,50", "Öğle; \"tok\" karnına, <b>&</b>"}));
    QCOMPARE(x.rows[0].types, (QStringList{"", "", "date", "number", ""}));
    QCOMPARE(x.rows[0].values, (QStringList{"", "", "1980-02-01", "72.5", ""}));
    QCOMPARE(x.rows[1].values[3], "80.126");  // the value, not the rounded text
    QCOMPARE(x.rows[2].cells[4], "Şeker\nhastası");
    QVERIFY(!bytes.contains("gizli"));
}

void TstGridExport::htmlTableHoldsEscapedTexts()
{
    ExportFixture f;
    Grid g;
    f.dialogs.answerSaveFile(f.report("hasta.html"));
    stats::ExportGrid(f.place(), 3, g.view, "Hasta Kayıtları");

    const QByteArray bytes = readBytes(f.report("hasta.html"));
    QVERIFY2(bytes.startsWith("<!DOCTYPE html>"), bytes.left(80).constData());
    QVERIFY(bytes.contains("<meta charset=\"utf-8\"/>"));
    QVERIFY(!bytes.contains("<b>"));
    QVERIFY(!bytes.contains("<td/>"));  // an empty cell still closes
    const HtmlTable h = readHtml(bytes);
    QVERIFY2(h.error.isEmpty(), qPrintable(h.error));
    QCOMPARE(h.captions, (QStringList{"Adı Soyadı", "Şehir", "Doğum Tarihi", "Kilo", "Açıklama"}));
    QCOMPARE(h.rows.size(), 3);
    QCOMPARE(h.rows[0], (QStringList{"Çağrı Işık", "İzmir", "01.02.1980", "72,50", "Öğle; \"tok\" karnına, <b>&</b>"}));
    QCOMPARE(h.rows[1], (QStringList{"Ömer Şahin", "Muğla", "23.12.1975", "80,13", ""}));
    QCOMPARE(h.rows[2][4], "Şeker\nhastası");
    // The weights are right-aligned in the grid.
    QVERIFY(h.styles[0][3].contains("text-align: right"));
    QVERIFY(!h.styles[0][0].contains("text-align"));
}

void TstGridExport::controlCharactersKeepXmlAndHtmlWellFormed_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("xml") << 1;
    QTest::newRow("html") << 3;
}

// Text pasted from other programs may hold control characters XML cannot carry (Qt's writer
// leaves them out).
void TstGridExport::controlCharactersKeepXmlAndHtmlWellFormed()
{
    QFETCH(int, kind);

    QStandardItemModel model(0, 1);
    model.setHorizontalHeaderLabels({QString("Not\x01")});
    model.appendRow(new QStandardItem(QString("Yapıştırılan\x0B metin\x1F\tsekme")));
    QTableView view;
    view.setModel(&model);
    ExportFixture f;
    f.dialogs.answerSaveFile(f.report("not"));
    const QByteArray bytes = readBytes(stats::ExportGrid(f.place(), kind, view, "Not"));
    QString caption, cell, error;
    if (kind == 1) {
        const XmlTable x = readXml(bytes);
        error = x.error;
        caption = x.captions.value(0);
        cell = x.rows.value(0).cells.value(0);
    } else {
        const HtmlTable h = readHtml(bytes);
        error = h.error;
        caption = h.captions.value(0);
        cell = h.rows.value(0).value(0);
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(caption, "Not");
    QCOMPARE(cell, "Yapıştırılan metin\tsekme");
}

void TstGridExport::spreadsheetHoldsTypedCells()
{
    ExportFixture f;
    Grid g;
    f.dialogs.answerSaveFile(f.report("hasta.xls"));
    stats::ExportGrid(f.place(), 0, g.view, "Hasta Kayıtları");

    const QByteArray bytes = readBytes(f.report("hasta.xlsx"));
    QVERIFY(bytes.startsWith("PK\x03\x04"));
    const Workbook w(bytes);
    QVERIFY(w.files.contains("[Content_Types].xml"));
    QVERIFY(w.files.contains("xl/worksheets/sheet1.xml"));

    QCOMPARE(w.text("A1"), "Adı Soyadı");
    QCOMPARE(w.text("B1"), "Şehir");
    QCOMPARE(w.text("C1"), "Doğum Tarihi");
    QCOMPARE(w.text("D1"), "Kilo");
    QCOMPARE(w.text("E1"), "Açıklama");
    QVERIFY(!w.has("F1"));
    QVERIFY(w.bold("A1") && w.bold("E1"));
    QVERIFY(!w.bold("A2"));

    QCOMPARE(w.text("A2"), "Çağrı Işık");
    QCOMPARE(w.text("B2"), "İzmir");
    QVERIFY(w.isNumber("C2"));
    QCOMPARE(w.number("C2"), excelDay(QDate(1980, 2, 1)));
    QCOMPARE(w.numberFormat("C2"), "dd.mm.yyyy");
    QVERIFY(w.isNumber("D2"));
    QCOMPARE(w.number("D2"), 72.5);
    QCOMPARE(w.numberFormat("D2"), "0.00");
    QCOMPARE(w.text("E2"), "Öğle; \"tok\" karnına, <b>&</b>");
    QCOMPARE(w.number("D3"), 80.126);
    QVERIFY(!w.has("E3"));
    QCOMPARE(w.text("E4"), "Şeker\nhastası");
    QCOMPARE(w.rowCount(), 4);
    QVERIFY(!w.shared.contains("Gizli Not"));
    QVERIFY(!w.shared.contains("gizli-1"));
}

void TstGridExport::typedValuesComeFromTheValueRole_data()
{
    QTest::addColumn<bool>("proxy");
    QTest::addColumn<int>("valueRole");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QStringList>("types");

    // Shown texts "12,5", "yok", "3"; typed values in UserRole + 5: 12.5, 0, 3.
    QTest::newRow("sorting proxy: its sort role, the order shown")
        << true << -1 << QStringList{"12,5", "3", "yok"} << QStringList{"number", "number", ""};
    QTest::newRow("plain model: the display role") << false << -1 << QStringList{"3", "yok", "12,5"}
                                                   << QStringList{"", "", ""};
    QTest::newRow("plain model, role given") << false << int(Qt::UserRole + 5)
                                             << QStringList{"3", "yok", "12,5"}
                                             << QStringList{"number", "", "number"};
}

void TstGridExport::typedValuesComeFromTheValueRole()
{
    QFETCH(bool, proxy);
    QFETCH(int, valueRole);
    QFETCH(QStringList, order);
    QFETCH(QStringList, types);

    QStandardItemModel model(0, 1);
    model.setHorizontalHeaderLabels({"Değer"});
    const QList<std::pair<QString, double>> rows{{"3", 3.0}, {"yok", 0.0}, {"12,5", 12.5}};
    for (const auto& [text, value] : rows) {
        auto* item = new QStandardItem(text);
        item->setData(value, Qt::UserRole + 5);
        model.appendRow(item);
    }
    QSortFilterProxyModel sorter;
    sorter.setSourceModel(&model);
    sorter.setSortRole(Qt::UserRole + 5);
    sorter.sort(0, Qt::DescendingOrder);
    QTableView view;
    view.setModel(proxy ? static_cast<QAbstractItemModel*>(&sorter) : &model);

    ExportFixture f;
    f.dialogs.answerSaveFile(f.report("deger.xml"));
    stats::ExportGrid(f.place(), 1, view, "Değer", {.valueRole = valueRole});
    const XmlTable x = readXml(readBytes(f.report("deger.xml")));
    QStringList shown, typed;
    for (const XmlRow& r : x.rows) {
        shown << r.cells.value(0);
        typed << r.types.value(0);
    }
    QCOMPARE(shown, order);
    QCOMPARE(typed, types);
}

// --- tree lists ---

void TstGridExport::treeKindsExpandChildren_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text: every node") << 2
                                      << lines({"Protokol;Doz;Kaynak", "FOLFOX;85;Kaynak A",
                                                "Oksaliplatin;85 mg/m²;", "Gün 1;İnfüzyon 2 saat;",
                                                "\"CAPOX; 21 gün\";2,5;\"\"\"NCCN\"\" 2024\"", "Kapesitabin;1000;",
                                                "\"Çok\nsatırlı\";;Ege, İzmir"});
    QTest::newRow("csv: top-level nodes only")
        << 4
        << "\xEF\xBB\xBF"
               + lines({"Protokol;Doz;Kaynak", "FOLFOX;85;Kaynak A",
                        "\"CAPOX; 21 gün\";2,5;\"\"\"NCCN\"\" 2024\"", "\"Çok\nsatırlı\";;Ege, İzmir"});
}

void TstGridExport::treeKindsExpandChildren()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);

    ExportFixture f;
    Tree t;
    f.dialogs.answerSaveFile(f.report("liste"));
    const QString written = stats::ExportTree(f.place(), kind, t.tree, "Liste");
    QCOMPARE(readText(written), expected);
    // Writing expands nothing in the view.
    QVERIFY(!t.tree.topLevelItem(0)->isExpanded());
}

void TstGridExport::treeXmlNestsChildren()
{
    ExportFixture f;
    Tree t;
    f.dialogs.answerSaveFile(f.report("liste.xml"));
    stats::ExportTree(f.place(), 1, t.tree, "Liste");

    const XmlTable x = readXml(readBytes(f.report("liste.xml")));
    QVERIFY2(x.error.isEmpty(), qPrintable(x.error));
    QCOMPARE(x.captions, (QStringList{"Protokol", "Doz", "Kaynak"}));
    QList<std::pair<int, QString>> nodes;
    for (const XmlRow& r : x.rows)
        nodes << std::pair{r.depth, r.cells.value(0)};
    const QList<std::pair<int, QString>> expected{{0, "FOLFOX"},        {1, "Oksaliplatin"}, {2, "Gün 1"},
                                                  {0, "CAPOX; 21 gün"}, {1, "Kapesitabin"},  {0, "Çok\nsatırlı"}};
    QCOMPARE(nodes, expected);
    QCOMPARE(x.rows[1].cells, (QStringList{"Oksaliplatin", "85 mg/m²", ""}));
}

void TstGridExport::treeHtmlAndSpreadsheetIndentLevels()
{
    ExportFixture f;
    Tree t;
    f.dialogs.answerSaveFile(f.report("liste.html"));
    stats::ExportTree(f.place(), 3, t.tree, "Liste");
    f.dialogs.answerSaveFile(f.report("liste.xlsx"));
    stats::ExportTree(f.place(), 0, t.tree, "Liste");

    const HtmlTable h = readHtml(readBytes(f.report("liste.html")));
    QVERIFY2(h.error.isEmpty(), qPrintable(h.error));
    QCOMPARE(h.rows.size(), 6);
    auto padding = [&](int row) {
        const QString s = h.styles[row][0];
        const qsizetype at = s.indexOf("padding-left: ");
        return at < 0 ? 0.0 : QStringView(s).mid(at + 14).split(u'e').first().toDouble();
    };
    QCOMPARE(padding(0), 0.0);
    QVERIFY(padding(1) > 0.0);
    QVERIFY(padding(2) > padding(1));
    QCOMPARE(padding(3), 0.0);
    QCOMPARE(padding(4), padding(1));
    QVERIFY(h.styles[1][1].isEmpty());  // only the first column is indented

    const Workbook w(readBytes(f.report("liste.xlsx")));
    QCOMPARE(w.rowCount(), 7);
    QCOMPARE(w.text("A2"), "FOLFOX");
    QCOMPARE(w.text("A3"), "Oksaliplatin");
    QCOMPARE(w.text("A4"), "Gün 1");
    QCOMPARE(w.text("B4"), "İnfüzyon 2 saat");
    QCOMPARE(w.text("A7"), "Çok\nsatırlı");
    QCOMPARE(w.indent("A2"), 0);
    QCOMPARE(w.indent("A3"), 1);
    QCOMPARE(w.indent("A4"), 2);
    QCOMPARE(w.indent("B4"), 0);
}

void TstGridExport::csvHoldsTopLevelNodesQuoted_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Turkish: ';'") << QLocale(QLocale::Turkish, QLocale::Turkey)
                                  << "\xEF\xBB\xBF"
                                         + lines({"Protokol;Doz;Kaynak", "FOLFOX;85;Kaynak A",
                                                  "\"CAPOX; 21 gün\";2,5;\"\"\"NCCN\"\" 2024\"",
                                                  "\"Çok\nsatırlı\";;Ege, İzmir"});
    QTest::newRow("English: ','") << QLocale(QLocale::English, QLocale::UnitedStates)
                                  << "\xEF\xBB\xBF"
                                         + lines({"Protokol,Doz,Kaynak", "FOLFOX,85,Kaynak A",
                                                  "CAPOX; 21 gün,\"2,5\",\"\"\"NCCN\"\" 2024\"",
                                                  "\"Çok\nsatırlı\",,\"Ege, İzmir\""});
}

void TstGridExport::csvHoldsTopLevelNodesQuoted()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);

    ExportFixture f;
    Tree t;
    t.tree.setLocale(locale);
    f.dialogs.answerSaveFile(f.report("liste.csv"));
    stats::ExportTree(f.place(), 4, t.tree, "Liste");
    QCOMPARE(readText(f.report("liste.csv")), expected);
}

// --- columns hidden while exporting ---

void TstGridExport::hiddenColumnsDuringExport_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("alreadyHidden");
    QTest::newRow("written") << false << false;
    QTest::newRow("cancelled") << true << false;
    QTest::newRow("hidden before: stays hidden") << false << true;
}

void TstGridExport::hiddenColumnsDuringExport()
{
    QFETCH(bool, cancel);
    QFETCH(bool, alreadyHidden);

    ExportFixture f;
    Tree t;
    t.tree.setColumnHidden(0, alreadyHidden);
    QList<bool> hiddenWhileSaving;
    WatchingDialogs dialogs(f.dialogs, [&] { hiddenWhileSaving << t.tree.isColumnHidden(2); });
    if (!cancel)
        f.dialogs.answerSaveFile(f.report("kaynak.txt"));

    const QString written = stats::ExportTree(stats::ExportPlace(dialogs, f.reportsDir()), 2, t.tree,
                                              "Kaynak", {.hiddenColumns = {2, 0}});
    QCOMPARE(hiddenWhileSaving, QList<bool>{true});
    QVERIFY(!t.tree.isColumnHidden(2));
    QCOMPARE(t.tree.isColumnHidden(0), alreadyHidden);
    QCOMPARE(t.tree.isColumnHidden(1), false);
    if (cancel) {
        QVERIFY(written.isEmpty());
        QCOMPARE(f.reportFiles(), QStringList());
    } else {
        QCOMPARE(readText(written).split(kCrLf).first(), "Doz");
    }
}

QTEST_MAIN(TstGridExport)
#include "tst_grid_export.moc"
