// The course window's history views over seeded courses: the dose history of the approved
// applications (and a withdrawn approval leaving it), what the monograph, source and regulation
// pages show when they are entered, their commands, and the picture preview of a source.

#include "course_fixture.h"

#include "../tools/browser_fixture.h"
#include "dataset_grid.h"
#include "dataset_table_model.h"
#include "literature_page.h"
#include "monograph_page.h"
#include "preview_window.h"

#include <QBuffer>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

using namespace zev;
using namespace zev::test;

namespace {

// Course 105 is the re-prepared dose record of series 1 of the patient of course 101. Approved:
// 501 (course 101) and 502 (course 105), and 504 of series 2 (course 104); 503 is planned.
QString seedApprovals(const QString& db)
{
    return execSql(db, QString::fromUtf8(
        "INSERT INTO t_hasta_kur (Id,TC_No,Isim,Tani_Id,Kur_Id,Plan_Id,Boy,Kilo,Yas,Vya,Cinsiyet,Seri_No,Tarih,"
        " Doktor_Id) VALUES (105,'11111111111','İsmail Işık',1,1,1,175,78,60,1.92,'E',1,'2026-12-21 08:00:00',7);"
        "INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,DOZ,HESAP_DOZ,BIRIM_1,BIRIM_2,SIRA_NO) VALUES"
        " (101,11,60,117.6,'mg/m²','mg',1),(101,12,600,1176,'mg/m²','mg',2),"
        " (105,11,60,115.2,'mg/m²','mg',1),(105,12,600,1152,'mg/m²','mg',2),(105,41,175,336,'mg/m²','mg',3),"
        " (104,11,60,116.4,'mg/m²','mg',1);"
        "INSERT INTO t_hasta_kur_uygulama (ID,HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM,ONAY_TARIHI) VALUES"
        " (501,101,1,'1. Kür','2026-12-01','11111111111',2,'2026-12-01'),"
        " (502,105,1,'2. Kür','2026-12-22','11111111111',2,'2026-12-22'),"
        " (503,105,1,'3. Kür','2027-01-12','11111111111',0,NULL),"
        " (504,104,20,'1. Kür','2026-12-22','11111111111',2,'2026-12-22');"));
}

QStringList treeRows(const QTreeWidget* t)
{
    QStringList out;
    for (int r = 0; r < t->topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < t->columnCount(); ++c)
            cells << t->topLevelItem(r)->text(c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList headerCaptions(const QTreeWidget* t)
{
    QStringList out;
    for (int c = 0; c < t->columnCount(); ++c)
        out << t->headerItem()->text(c);
    return out;
}

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Two sources of protocol 900 (course 103), both with a figure of their own.
QString seedSources(const QString& db, const QString& firstText)
{
    return execSql(db, QStringLiteral(
        "INSERT INTO t_kaynak (ID,KUR_ID,KAYNAK,TS_1,TS_2,TS_3,LR_AY_1,DFS_AY_1,DM_AY_1,OS_AY_1,CR_1,PR,SR,CR,ORR,"
        " TTP_AY,OS_AY,RES) VALUES"
        " (9001,900,'%1',3,5,10,12.5,71,8,80,40,35,20,15,50,11.5,24,X'%2'),"
        " (9002,900,'İkinci kaynak',1,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,X'%3');")
                           .arg(firstText, QString::fromLatin1(png(40, 30).toHex()),
                                QString::fromLatin1(png(64, 48).toHex())));
}

QString sourceText(int length)
{
    QString t;
    for (int i = 0; i < length; ++i)
        t += QChar(u'a' + (i / 100) % 26);
    return t;
}

struct HistoryFixture : CourseFixture {
    bool showCourse(int id)
    {
        if (!select(id))
            return false;
        w->PageControl1->setCurrentWidget(w->pgList);
        w->PageControl1->setCurrentWidget(w->pgDetail);
        return true;
    }
    QTreeWidget* order() const { return w->Tree_Order; }
    QList<int> drugIds() const
    {
        QList<int> ids;
        for (w->qIlac.first(); !w->qIlac.eof(); w->qIlac.next())
            ids << w->qIlac.field(QStringLiteral("ILAC_ID")).asInt();
        return ids;
    }
};

course::DrugRows drugs(std::initializer_list<int> keys)
{
    course::DrugRows rows;
    for (int k : keys) {
        course::DrugTableRow r;
        r.drugId = k;
        rows.push_back(r);
    }
    return rows;
}

}  // namespace

class TestCourseHistory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }

    void doseHistoryOfTheSeries_data();
    void doseHistoryOfTheSeries();
    void withdrawnApprovalLeavesTheHistory();
    void historyColumnsAreFixed();
    void monographColumnsInOrder();
    void monographsOfTheCourseDrugs();
    void monographCommandsShowOnlyOnTheirPage();
    void rowHeightSwitch();
    void sourceRows_data();
    void sourceRows();
    void sourcesOfTheProtocol();
    void courseWithoutProtocolHasNoSources();
    void previewShowsTheSourcesOwnFigure();
    void previewOnlyOnAShowRow();
    void regulationMissingIsNamed();
    void regulationShownInTheBrowser();
};

void TestCourseHistory::doseHistoryOfTheSeries_data()
{
    QTest::addColumn<int>("course");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("rows");
    const QStringList series1{"Kilo / Vya||80 / 1,96|78 / 1,92", "DOKSORUBİSİN|11|117,6 mg|115,2 mg",
                              "SİKLOFOSFAMİD|12|1176 mg|1152 mg", "PAKLİTAKSEL|41||336 mg"};
    QTest::newRow("first dose record of series 1")
        << 101 << QStringList{"1. Seri ", "1. Seri ", "01.12.2026 ", "22.12.2026 "} << series1;
    QTest::newRow("re-prepared record, same series")
        << 105 << QStringList{"1. Seri ", "1. Seri ", "01.12.2026 ", "22.12.2026 "} << series1;
    QTest::newRow("series 2") << 104 << QStringList{"2. Seri ", "2. Seri ", "22.12.2026 "}
                              << QStringList{"Kilo / Vya||78 / 1,94", "DOKSORUBİSİN|11|116,4 mg"};
    QTest::newRow("no approved application")
        << 102 << QStringList{"2. Seri ", "2. Seri "} << QStringList{"Kilo / Vya|"};
}

void TestCourseHistory::doseHistoryOfTheSeries()
{
    QFETCH(int, course);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, rows);
    HistoryFixture f;
    QVERIFY(f.prepare());
    QVERIFY(seedApprovals(f.db()).isEmpty());
    f.open();
    QVERIFY(f.showCourse(course));
    QCOMPARE(headerCaptions(f.order()), captions);
    QCOMPARE(treeRows(f.order()), rows);
    QVERIFY(!f.order()->isHeaderHidden());
    QVERIFY(f.order()->isColumnHidden(1));
    QVERIFY(f.errors.isEmpty());
}

void TestCourseHistory::withdrawnApprovalLeavesTheHistory()
{
    HistoryFixture f;
    QVERIFY(f.prepare());
    QVERIFY(seedApprovals(f.db()).isEmpty());
    f.open();
    QVERIFY(f.showCourse(101));
    QCOMPARE(f.order()->columnCount(), 4);
    QVERIFY(execSql(f.db(), "UPDATE t_hasta_kur_uygulama SET ONAY_DRM=1 WHERE ID=502").isEmpty());
    QVERIFY(f.showCourse(101));
    QCOMPARE(headerCaptions(f.order()), (QStringList{"1. Seri ", "1. Seri ", "01.12.2026 "}));
    QCOMPARE(treeRows(f.order()), (QStringList{"Kilo / Vya||80 / 1,96", "DOKSORUBİSİN|11|117,6 mg",
                                               "SİKLOFOSFAMİD|12|1176 mg"}));
    // Approved again: the date is back, in its place.
    QVERIFY(execSql(f.db(), "UPDATE t_hasta_kur_uygulama SET ONAY_DRM=2 WHERE ID=502").isEmpty());
    f.w->BuildDoseHistory();
    QCOMPARE(headerCaptions(f.order()).last(), QStringLiteral("22.12.2026 "));
}

void TestCourseHistory::historyColumnsAreFixed()
{
    HistoryFixture f;
    QVERIFY(f.prepare());
    QVERIFY(seedApprovals(f.db()).isEmpty());
    f.open();
    QVERIFY(f.showCourse(101));
    QTreeWidget* t = f.order();
    QVERIFY(!t->isSortingEnabled());
    QVERIFY(!t->header()->sectionsMovable());
    QVERIFY(!t->header()->sectionsClickable());
    for (int c = 0; c < t->columnCount(); ++c)
        QCOMPARE(Qt::Alignment(t->headerItem()->textAlignment(c)), Qt::Alignment(Qt::AlignCenter));
    QVERIFY(!(t->topLevelItem(1)->flags() & Qt::ItemIsEditable));
}

void TestCourseHistory::monographColumnsInOrder()
{
    HistoryFixture f;
    QVERIFY(f.prepare());
    f.open();
    ui::DatasetGrid* grid = f.child<ui::DatasetGrid>(QStringLiteral("Col_Ilac_"));
    QVERIFY(grid);
    QStringList captions;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        captions << grid->model()->headerData(c, Qt::Horizontal).toString();
    const QStringList expected{
        "ILAC_ID", "ILAC_ADI", "YAN_ETKI", "DIKKAT", "KARACİGER_YETMEZLIGI", "BOBREK_YETMEZLIGI", "ETKI_MEKANIZMASI",
        "HAMILE", "EMZIRME", "ARAC_MAKINE", "UYGULAMA_YOLU", "HANGI_MAYI", "MG/ML_ALT", "MG/ML_UST", "KAC_CC",
        "SURE", "SURE_BIRIM", "GECICI_KES", "KALICI_KES", "ALLERJI", "PIYASA_SEKLI", "KONTRENDIKASYON",
        "SAKLANMA_SEKLI", "KULLANILMAYAN_KISIM", "METABOLISMA", "EKSKRESYON", "KATABOLİZMA", "YARILANMA_OMRU_SAAT",
        "YARILANMA_OMRU_GUN", "SUT"};
    QCOMPARE(captions, expected);
    // Every column reads a field of the table.
    ui::DatasetTableModel* m = grid->datasetModel();
    QVERIFY(m->rowCount() > 0);
    for (const QString& c : expected)
        QVERIFY2(f.w->qIlac.fieldIndex(c) >= 0, qPrintable(c));
    // A cell's whole text is its hint.
    const int sideEffects = m->columnOf(QStringLiteral("YAN_ETKI"));
    for (int r = 0; r < m->rowCount(); ++r)
        if (!m->displayText(r, sideEffects).isEmpty()) {
            QCOMPARE(m->index(r, sideEffects).data(Qt::ToolTipRole).toString(), m->displayText(r, sideEffects));
            break;
        }
    QVERIFY(f.child<QLabel>(QStringLiteral("lblIlacNot"))->text().startsWith("Prospektüs bölümünde"));
}

void TestCourseHistory::monographsOfTheCourseDrugs()
{
    HistoryFixture f;
    QVERIFY(f.prepare());
    f.open();
    const int all = readRows(f.db(), "SELECT COUNT(*) FROM t_ilac").value(0).toInt();
    QVERIFY(all > 2);
    // DOKSORUBİSİN (12) and SİKLOFOSFAMİD (39) by the protocol rows 11 and 12 of the drug table.
    f.w->setDrugRows(drugs({12, 11, 12}));
    f.w->PageControl1->setCurrentWidget(f.w->pgIlac);
    QCOMPARE(f.drugIds(), (QList<int>{12, 39}));
    // With no drug the grid keeps what it showed.
    f.w->PageControl1->setCurrentWidget(f.w->pgList);
    f.w->setDrugRows({});
    f.w->PageControl1->setCurrentWidget(f.w->pgIlac);
    QCOMPARE(f.drugIds(), (QList<int>{12, 39}));
    // "İlaç Listesi": every monograph, by name.
    QVERIFY(f.trigger(QStringLiteral("actilac_listesi")));
    QCOMPARE(f.w->qIlac.recordCount(), all);
    QCOMPARE(f.w->qIlac.field(QStringLiteral("ILAC_ADI")).asString(),
             readRows(f.db(), "SELECT ILAC_ADI FROM t_ilac ORDER BY ILAC_ADI").value(0));
    QVERIFY(f.errors.isEmpty());
}

void TestCourseHistory::monographCommandsShowOnlyOnTheirPage()
{
    HistoryFixture f;
    QVERIFY(f.prepare());
    f.open();
    QWidget* pages[] = {f.w->pgList, f.w->pgIlac, f.w->pgDetail, f.w->pgResources, f.w->pgIlac, f.w->pgSUT};
    for (QWidget* page : pages) {
        f.w->PageControl1->setCurrentWidget(page);
        const bool on = page == f.w->pgIlac;
        QCOMPARE(f.action(QStringLiteral("actilac_listesi"))->isVisible(), on);
        QCOMPARE(f.action(QStringLiteral("actrowheight"))->isVisible(), on);
    }
    // The pages are open to the user.
    for (QWidget* page : {f.w->pgIlac, f.w->pgResources, f.w->pgSUT})
        QVERIFY(f.w->PageControl1->isTabEnabled(f.w->PageControl1->indexOf(page)));
}

void TestCourseHistory::rowHeightSwitch()
{
    HistoryFixture f;
    QVERIFY(f.prepare());
    QVERIFY(execSql(f.db(), QStringLiteral("UPDATE t_ilac SET YAN_ETKI='%1' WHERE ILAC_ID=12")
                                .arg(QString(40, QChar(u'x')).append(' ').repeated(30)))
                .isEmpty());
    f.open();
    f.w->setDrugRows(drugs({11}));
    f.w->PageControl1->setCurrentWidget(f.w->pgIlac);
    QCoreApplication::processEvents();
    ui::DatasetGrid* grid = f.w->monographPage()->grid();
    QAction* a = f.action(QStringLiteral("actrowheight"));
    QCOMPARE(a->text(), QStringLiteral("Satırları Genişlet"));
    const int narrow = grid->rowHeight(0);
    QVERIFY(f.trigger(QStringLiteral("actrowheight")));
    QCOMPARE(a->text(), QStringLiteral("Satırları Daralt"));
    QCoreApplication::processEvents();
    QVERIFY2(grid->rowHeight(0) > 3 * narrow, qPrintable(QString::number(grid->rowHeight(0))));
    QVERIFY(f.trigger(QStringLiteral("actrowheight")));
    QCOMPARE(a->text(), QStringLiteral("Satırları Genişlet"));
    QCoreApplication::processEvents();
    QCOMPARE(grid->rowHeight(0), narrow);
}

void TestCourseHistory::sourceRows_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<int>>("pieces");  // lengths of the KAYNAK cells of rows 1 to 4
    QTest::newRow("250 characters") << 250 << QList<int>{100, 100, 50, 0};
    QTest::newRow("100 characters") << 100 << QList<int>{100, 0, 0, 0};
    QTest::newRow("420 characters") << 420 << QList<int>{100, 100, 100, 120};
    QTest::newRow("empty") << 0 << QList<int>{0, 0, 0, 0};
}

void TestCourseHistory::sourceRows()
{
    QFETCH(int, length);
    QFETCH(QList<int>, pieces);
    course::SourceRecord s;
    s.id = 77;
    s.text = sourceText(length);
    s.figures = {{"TS_1", 3}, {"LR_AY_1", 12.5}, {"DFS_AY_1", 71}, {"DM_AY_1", 8}, {"OS_AY_1", 80}, {"CR_1", 40},
                 {"TS_2", 5}, {"CR_3", 9}, {"PR", 35}, {"SR", 20}, {"CR", 15}, {"ORR", 50}, {"TTP_AY", 11.5},
                 {"OS_AY", 24}};
    s.picture = "P";
    const std::vector<course::SourceTableRow> rows = course::sourceRows(s);
    QCOMPARE(int(rows.size()), 9);
    for (const course::SourceTableRow& r : rows) {
        QCOMPARE(r.cells.size(), 9);
        QCOMPARE(r.sourceId, qint64(77));
    }
    QString joined;
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(rows[size_t(i)].cells[1].size(), pieces[i]);
        joined += rows[size_t(i)].cells[1];
    }
    QCOMPARE(joined, s.text);
    QCOMPARE(rows[0].cells, (QStringList{"77", rows[0].cells[1], "YIL", "LOKAL REKÜRRENS (%)",
                                         "HASTALIKSIZ SAĞ KALIM (DFS %)", "UZAK METASTAZ (%)", "GENEL SAĞ KALIM (%)",
                                         "TAM YANIT (%)", "Göster"}));
    QCOMPARE(rows[1].cells.mid(2), (QStringList{"3", "12,5", "71", "8", "80", "40", ""}));
    // Figures never entered read 0.
    QCOMPARE(rows[2].cells.mid(2), (QStringList{"5", "0", "0", "0", "0", "0", ""}));
    QCOMPARE(rows[3].cells.mid(2), (QStringList{"0", "0", "0", "0", "0", "9", ""}));
    QCOMPARE(rows[6].cells.mid(2), (QStringList{"PARSİAL YANIT (%)", "STABİL YANIT (%)", "TAM YANIT (%)",
                                                "OBJECTİF YANIT ORANI (ORR %)", "PROGRESYONSUZ SAĞ KALIM (TTP,PFS (AY))",
                                                "GENEL SAĞ KALIM (AY)", ""}));
    QCOMPARE(rows[7].cells.mid(2), (QStringList{"35", "20", "15", "50", "11,5", "24", ""}));
    for (int i : {4, 5, 8})
        QCOMPARE(rows[size_t(i)].cells.join(QString()), QString());
    QCOMPARE(rows[0].picture, QByteArray("P"));
    for (size_t i = 1; i < rows.size(); ++i)
        QVERIFY(rows[i].picture.isEmpty());
    QVERIFY(rows[0].heading && rows[6].heading);
}

void TestCourseHistory::sourcesOfTheProtocol()
{
    HistoryFixture f;
    QVERIFY(f.prepare());
    QVERIFY(seedSources(f.db(), sourceText(250)).isEmpty());
    f.open();
    QVERIFY(f.select(103));
    f.w->PageControl1->setCurrentWidget(f.w->pgResources);
    QTreeWidget* t = f.w->literaturePage()->tree();
    QCOMPARE(t, f.child<QTreeWidget>(QStringLiteral("Tree_Kaynak")));
    QCOMPARE(t->topLevelItemCount(), 18);
    QCOMPARE(t->topLevelItem(0)->text(0), QStringLiteral("9001"));
    QCOMPARE(t->topLevelItem(2)->text(1).size(), 50);
    QCOMPARE(t->topLevelItem(9)->text(0), QStringLiteral("9002"));
    QCOMPARE(t->topLevelItem(9)->text(1), QStringLiteral("İkinci kaynak"));
    QCOMPARE(t->topLevelItem(10)->text(2), QStringLiteral("1"));
    QCOMPARE(t->topLevelItem(16)->text(7), QStringLiteral("0"));
    QCOMPARE(headerCaptions(t), (QStringList{"KAYIT NO", "KAYNAK", "", "", "", "", "", "", "Grafik Önizleme", ""}));
    QVERIFY(t->isColumnHidden(9));
    QVERIFY(!t->isSortingEnabled());
    QVERIFY(!t->header()->sectionsMovable());
    // Every source's two heading rows stand out.
    for (int r : {0, 6, 9, 15})
        QVERIFY2(t->topLevelItem(r)->font(2).bold(), qPrintable(QString::number(r)));
    QVERIFY(!t->topLevelItem(1)->font(2).bold());
    QVERIFY(f.child<QLabel>(QStringLiteral("lblKaynakNot"))->text().startsWith("Bu bölümde örnek sonuçlar"));
    QVERIFY(f.errors.isEmpty());
}

void TestCourseHistory::courseWithoutProtocolHasNoSources()
{
    HistoryFixture f;
    QVERIFY(f.prepare());
    QVERIFY(seedSources(f.db(), sourceText(20)).isEmpty());
    QVERIFY(execSql(f.db(), "UPDATE t_hasta_kur SET Kur_Id=NULL WHERE Id=101").isEmpty());
    f.open();
    QVERIFY(f.select(103));
    f.w->PageControl1->setCurrentWidget(f.w->pgResources);
    QCOMPARE(f.w->literaturePage()->tree()->topLevelItemCount(), 18);
    f.w->PageControl1->setCurrentWidget(f.w->pgList);
    QVERIFY(f.select(101));
    f.w->PageControl1->setCurrentWidget(f.w->pgResources);
    QCOMPARE(f.w->literaturePage()->tree()->topLevelItemCount(), 0);
    QVERIFY(f.errors.isEmpty());
}

void TestCourseHistory::previewShowsTheSourcesOwnFigure()
{
    HistoryFixture f;
    QVERIFY(f.prepare());
    QVERIFY(seedSources(f.db(), sourceText(20)).isEmpty());
    f.open();
    QVERIFY(f.select(103));
    f.w->PageControl1->setCurrentWidget(f.w->pgResources);
    QTreeWidget* t = f.w->literaturePage()->tree();
    QString title, message;
    QSize shown;
    f.dialogs.answerModal([&](QDialog& d) {
        title = d.windowTitle();
        auto& preview = static_cast<course::TF_Preview&>(d);
        message = preview.message();
        if (auto* image = d.findChild<QLabel*>(QStringLiteral("cxImage1")))
            shown = image->pixmap().size();
        return int(QDialog::Rejected);
    });
    // The second source's "Göster".
    QTreeWidgetItem* row = t->topLevelItem(9);
    QCoreApplication::processEvents();
    t->scrollToItem(row);
    t->setCurrentItem(row);
    QVERIFY(t->visualItemRect(row).isValid());
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(row).center());
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(row).center());
    QCOMPARE(f.dialogs.count(ScriptedDialogs::Kind::Modal), 1);
    QCOMPARE(title, QStringLiteral("Grafik Önizleme kAYNAK nO : 9002"));
    QCOMPARE(shown, QSize(64, 48));
    QCOMPARE(message, QString());
    // The figure is kept in the pictures folder under the source's number.
    QFile kept(f.dir.filePath(QStringLiteral("Resimler/9002")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(QImage::fromData(kept.readAll()).size(), QSize(64, 48));
}

void TestCourseHistory::previewOnlyOnAShowRow()
{
    HistoryFixture f;
    QVERIFY(f.prepare());
    QVERIFY(seedSources(f.db(), sourceText(20)).isEmpty());
    QVERIFY(execSql(f.db(), "UPDATE t_kaynak SET RES=NULL WHERE ID=9001").isEmpty());
    f.open();
    QVERIFY(f.select(103));
    f.w->PageControl1->setCurrentWidget(f.w->pgResources);
    course::LiteraturePage* page = f.w->literaturePage();
    QTreeWidget* t = page->tree();
    t->setCurrentItem(t->topLevelItem(1));
    page->previewFocusedRow();
    QCOMPARE(f.dialogs.count(ScriptedDialogs::Kind::Modal), 0);
    // A source without a figure shows the banner of the pictures folder; here it is missing.
    QString message;
    f.dialogs.answerModal([&](QDialog& d) {
        message = static_cast<course::TF_Preview&>(d).message();
        return int(QDialog::Rejected);
    });
    t->setCurrentItem(t->topLevelItem(0));
    page->previewFocusedRow();
    QCOMPARE(f.dialogs.count(ScriptedDialogs::Kind::Modal), 1);
    QCOMPARE(f.dialogs.last(ScriptedDialogs::Kind::Modal)->text, QStringLiteral("Grafik Önizleme"));
    QVERIFY2(message.startsWith("Resim Dosyası Bulunamadı: ") && message.endsWith("banner_6.jpg"), qPrintable(message));
}

void TestCourseHistory::regulationMissingIsNamed()
{
    HistoryFixture f;
    QVERIFY(f.prepare());
    f.open();
    f.w->PageControl1->setCurrentWidget(f.w->pgSUT);
    QVERIFY(!f.w->Web1);
    QVERIFY(f.w->lblSutMesaj->isVisible());
    QCOMPARE(f.w->lblSutMesaj->text(),
             "Dosya Bulunamadı: " + QDir::toNativeSeparators(f.dir.filePath("Raporlar/SUT.pdf")));
    QVERIFY(f.child<QLabel>(QStringLiteral("lblSutNot"))->text().startsWith("Mevcut sut 2015"));
}

void TestCourseHistory::regulationShownInTheBrowser()
{
    HistoryFixture f;
    QVERIFY(f.prepare());
    const QString pdf = f.dir.filePath(QStringLiteral("Raporlar/SUT.pdf"));
    QVERIFY(writePdf(pdf, QStringLiteral("SUT 2015")));
    f.open();
    f.w->PageControl1->setCurrentWidget(f.w->pgSUT);
    QVERIFY(f.w->Web1);
    QSignalSpy done(f.w->Web1, &BrowserWidget::navigationCompleted);
    QCOMPARE(f.w->Web1->currentAddress(), QUrl::fromLocalFile(pdf));
    QVERIFY(!f.w->lblSutMesaj->isVisible());
    QVERIFY(waitForNavigation(done));
    QCOMPARE(done.last().at(0).toBool(), true);
    QCOMPARE(f.w->Web1->failureMessage(), QString());
    // Taken away meanwhile: the next visit names it missing instead of showing the old page.
    QVERIFY(QFile::remove(pdf));
    f.w->PageControl1->setCurrentWidget(f.w->pgList);
    f.w->PageControl1->setCurrentWidget(f.w->pgSUT);
    QVERIFY(f.w->lblSutMesaj->isVisible());
    QVERIFY(f.w->lblSutMesaj->text().startsWith("Dosya Bulunamadı: "));
}

ZEV_BROWSER_TEST_MAIN(TestCourseHistory)
#include "tst_course_history.moc"
