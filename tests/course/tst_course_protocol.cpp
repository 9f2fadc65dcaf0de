// Choosing a protocol in the course window: the drug table from the catalogue (rows, doses, time
// cells, visible columns), the application rows by entry mode, the cycle text, note, source,
// premedication and emesis score, the warnings, and a saved course's drug rows shown again.

#include "drug_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace zev;
using namespace zev::test;
using course::DrugTableModel;

Q_DECLARE_METATYPE(QList<QDate>)

namespace {

const QList<std::pair<QString, QVariant>> kPatient{
    {"TC_No", "11111111111"}, {"Isim", "İsmail Işık"}, {"Boy", 170}, {"Kilo", 70},
    {"Yas", 60},              {"Cinsiyet", "E"},       {"Gfr", 100}};

}  // namespace

class TestCourseProtocol : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }

    void catalogueLinesBecomeRows_data();
    void catalogueLinesBecomeRows();
    void testProtocolCells_data();
    void testProtocolCells();
    void columnsFollowTheirContent();
    void applicationRowsByEntryMode_data();
    void applicationRowsByEntryMode();
    void protocolTexts_data();
    void protocolTexts();
    void premedicationAndEmesisScore();
    void warningsStillBuildTheTable_data();
    void warningsStillBuildTheTable();
    void choosingAgainDiscardsHandEdits_data();
    void choosingAgainDiscardsHandEdits();
    void savedCourseShowsItsRows();
    void everyRowShowsOnThePage_data();
    void everyRowShowsOnThePage();
    void cellsEditableOnlyWhilePreparing();
    void keysMoveThroughTheCells();
    void unitCellsOfferTheCatalogueUnits();
    void newCourseFromIntakeToDoses();
};

void TestCourseProtocol::catalogueLinesBecomeRows_data()
{
    QTest::addColumn<int>("protocol");
    for (int p : {1, 8, 12, 17, 20})
        QTest::newRow(qPrintable(QStringLiteral("protocol %1").arg(p))) << p;
}

void TestCourseProtocol::catalogueLinesBecomeRows()
{
    QFETCH(int, protocol);
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    f.openDetail();
    f.startCourse(kPatient);
    QVERIFY(f.chooseProtocol(protocol));
    const QStringList lines = readRows(f.db(), QStringLiteral(
        "SELECT ILAC || '|' || BIRIM_1 || '|' || IFNULL(BIRIM_2,'') FROM t_kur_detay WHERE KUR_ID IN "
        "(SELECT ID FROM t_kur WHERE PROTOKOL_ID=%1) ORDER BY ID").arg(protocol));
    QVERIFY(!lines.isEmpty());
    QStringList shown;
    for (int r = 0; r < f.model()->rowCount(); ++r)
        shown << f.shown(r, DrugTableModel::Drug) + '|' + f.shown(r, DrugTableModel::Unit) + '|'
                     + f.shown(r, DrugTableModel::Unit2);
    QCOMPARE(shown, lines);
    QCOMPARE(f.w->drugRows().size(), size_t(lines.size()));
    QCOMPARE(f.w->lblbaslik->text(), readRows(f.db(), QStringLiteral("SELECT ACIKLAMA FROM t_tani WHERE ID=%1").arg(protocol)).first());
}

void TestCourseProtocol::testProtocolCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("dose");
    QTest::addColumn<QString>("computed");
    QTest::addColumn<QString>("administration");
    QTest::addColumn<QString>("emesis");
    QTest::addColumn<QStringList>("days");
    // Height 170, weight 70 (area 1,81), GFR 100.
    QTest::newRow("by area, times with values, stop at the empty row")
        << int(Docetaxel) << "100" << "181,000" << "250 ml SF içinde 1 saatte" << "2"
        << QStringList{"1. gün ( 08:00 ) ", "8. gün ( 10:00 ) ", "", "", "", "", "", ""};
    QTest::newRow("gray") << int(Radiotherapy) << "2" << "2,000" << "Günde bir fraksiyon" << "1"
                          << QStringList(8, QString());
    QTest::newRow("AUC, first time without value: labels only")
        << int(Carboplatin) << "5" << "625,000" << "500 ml %5 dekstroz içinde" << "4"
        << QStringList{"1. gün", "2. gün", "", "", "", "", "", ""};
    QTest::newRow("no dose in the catalogue") << int(Dexamethasone) << "0" << "0,000" << "İV bolus" << "0"
                                              << QStringList(8, QString());
    QTest::newRow("by weight") << int(Trastuzumab) << "6" << "420,000" << "90 dakikada" << "1"
                               << QStringList(8, QString());
}

void TestCourseProtocol::testProtocolCells()
{
    QFETCH(int, row);
    QFETCH(QString, dose);
    QFETCH(QString, computed);
    QFETCH(QString, administration);
    QFETCH(QString, emesis);
    QFETCH(QStringList, days);
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    f.openDetail();
    f.startCourse(kPatient);
    QVERIFY(f.chooseProtocol(kTestProtocol));
    QCOMPARE(f.model()->rowCount(), 5);
    QCOMPARE(f.shown(row, DrugTableModel::Dose), dose);
    QCOMPARE(f.shown(row, DrugTableModel::DoseSpare), dose);
    QCOMPARE(f.shown(row, DrugTableModel::Computed), computed);
    QCOMPARE(f.shown(row, DrugTableModel::Dose1), computed);
    QCOMPARE(f.shown(row, DrugTableModel::Administration), administration);
    QCOMPARE(f.shown(row, DrugTableModel::Emesis), emesis);
    QStringList shownDays;
    for (int d = DrugTableModel::Day1; d <= DrugTableModel::Day8; ++d)
        shownDays << f.shown(row, d);
    QCOMPARE(shownDays, days);
    QCOMPARE(f.w->drugRows()[size_t(row)].sequence, 1);
    // The dose the table holds is the number, not its picture.
    QCOMPARE(f.number(row, DrugTableModel::Computed).toDouble(), QLocale().toDouble(computed));
}

void TestCourseProtocol::columnsFollowTheirContent()
{
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    course::TF_KurHazirlama& w = f.openDetail();
    f.startCourse(kPatient);
    QVERIFY(f.chooseProtocol(kTestProtocol));
    auto visibleCaptions = [&] {
        QStringList c;
        for (int i = 0; i < DrugTableModel::ColumnCount; ++i)
            if (!w.Tree_Ilac->isColumnHidden(i))
                c << f.model()->headerData(i, Qt::Horizontal).toString();
        return c;
    };
    QCOMPARE(visibleCaptions(), (QStringList{"İlaç", "Doz", "Birim", "Hesaplanan", "Birim1", "Veriliş Şekli", "Emesiz",
                                             "Veriliş Zamanı", "Veriliş Zamanı"}));
    // Every row shows without scrolling the table itself.
    QCoreApplication::processEvents();
    const QRect last = w.Tree_Ilac->visualRect(f.model()->index(4, 0));
    QVERIFY2(last.isValid() && last.bottom() <= w.Tree_Ilac->viewport()->height(),
             qPrintable(QString::number(last.bottom()) + " > " + QString::number(w.Tree_Ilac->viewport()->height())));
    QVERIFY(w.grpilaclar->height() >= 5 * 18 + 122);
    // Widths to content: the administration texts are not cut.
    const int administration = w.Tree_Ilac->columnWidth(DrugTableModel::Administration);
    QVERIFY(administration >= w.Tree_Ilac->fontMetrics().horizontalAdvance(QStringLiteral("250 ml SF içinde 1 saatte")));

    // A protocol whose times fill only the first cell: the second day column goes.
    QVERIFY(f.chooseProtocol(1));
    QCOMPARE(visibleCaptions().count(QStringLiteral("Veriliş Zamanı")), 1);
}

void TestCourseProtocol::applicationRowsByEntryMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<QDate>>("dates");
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QList<qint64>>("ids");
    QTest::addColumn<QList<int>>("courses");  // 0: the course being prepared
    const QStringList tpl{"1. Kür", "2. Kür", "3. Kür"};
    const QList<QDate> none{QDate(), QDate(), QDate()};
    QTest::newRow("new series: the template") << 2 << "11111111111" << tpl << none << QList<int>{0, 0, 0}
                                              << QList<qint64>{0, 0, 0} << QList<int>{0, 0, 0};
    QTest::newRow("series goes on: the saved rows")
        << 1 << "11111111111" << QStringList{"1. Kür", "2. Kür"}
        << QList<QDate>{QDate(2026, 12, 1), QDate(2026, 12, 22)} << QList<int>{2, 0} << QList<qint64>{9601, 9602}
        << QList<int>{101, 101};
    QTest::newRow("no patient: the template") << 1 << "" << tpl << none << QList<int>{0, 0, 0}
                                              << QList<qint64>{0, 0, 0} << QList<int>{0, 0, 0};
    QTest::newRow("series goes on, nothing saved") << 1 << "22212300000" << QStringList{} << QList<QDate>{}
                                                   << QList<int>{} << QList<qint64>{} << QList<int>{};
}

void TestCourseProtocol::applicationRowsByEntryMode()
{
    QFETCH(int, mode);
    QFETCH(QString, tc);
    QFETCH(QStringList, labels);
    QFETCH(QList<QDate>, dates);
    QFETCH(QList<int>, statuses);
    QFETCH(QList<qint64>, ids);
    QFETCH(QList<int>, courses);
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    course::TF_KurHazirlama& w = f.openDetail();
    f.startCourse({{"TC_No", tc}, {"Boy", 170}, {"Kilo", 70}, {"Gfr", 100}});
    w.CourseEntryMode = mode;
    QVERIFY(f.chooseProtocol(kTestProtocol));
    const course::ApplicationRows rows = w.applicationRows();
    QCOMPARE(int(rows.size()), labels.size());
    for (int i = 0; i < labels.size(); ++i) {
        const course::ApplicationTableRow& a = rows[size_t(i)];
        QCOMPARE(a.label, labels[i]);
        QCOMPARE(a.date, dates[i]);
        QCOMPARE(a.status, statuses[i]);
        QCOMPARE(a.id, ids[i]);
        QCOMPARE(a.approvalDate, statuses[i] == 2 ? QDate(2026, 12, 1) : QDate());
        if (courses[i] == 0)
            QVERIFY(a.courseId.isNull());  // the course being prepared has no number yet
        else
            QCOMPARE(a.courseId.toInt(), courses[i]);
    }
}

void TestCourseProtocol::protocolTexts_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("cycle");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("source");
    QTest::newRow("cycle in days") << kTestProtocol << "Bu kür 21 günde bir uygulanacaktır."
                                   << "Nötropeni açısından izleyiniz." << "Test kaynağı 2026";
    QTest::newRow("cycle as a text") << 12 << "sql:SELECT GUNDIGER FROM t_kur WHERE PROTOKOL_ID=12"
                                     << "sql:SELECT NOT_1 FROM t_kur WHERE PROTOKOL_ID=12"
                                     << "sql:SELECT KAYNAK FROM t_kaynak WHERE KUR_ID=12";
    QTest::newRow("no cycle, no note, no source") << 900 << "-" << "" << "";
}

void TestCourseProtocol::protocolTexts()
{
    QFETCH(int, protocol);
    QFETCH(QString, cycle);
    QFETCH(QString, note);
    QFETCH(QString, source);
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    course::TF_KurHazirlama& w = f.openDetail();
    auto expected = [&](const QString& e) {
        return e.startsWith("sql:") ? readRows(f.db(), e.mid(4)).value(0) : e;
    };
    f.startCourse(kPatient);
    w.memKaynak->setPlainText("önceki kaynak");
    QVERIFY(f.chooseProtocol(protocol));
    QCOMPARE(w.lblkur_gun->text(), expected(cycle));
    QCOMPARE(w.memDikkat->toPlainText(), expected(note));
    QCOMPARE(w.qHasta_Tedavi.field("UYG_DIK_HUS").asString(), expected(note));
    QCOMPARE(w.memKaynak->toPlainText(), expected(source));
    QVERIFY(w.PageControl1->isTabEnabled(w.PageControl1->indexOf(w.pgResources)));
}

void TestCourseProtocol::premedicationAndEmesisScore()
{
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    course::TF_KurHazirlama& w = f.openDetail();
    f.startCourse(kPatient);
    w.qHasta_Tedavi.setField("PREMEDIKASYON", "eski metin");
    QVERIFY(f.chooseProtocol(kTestProtocol));
    // The active texts of the course's drugs in the database's order; no protocol note.
    QString expected;
    for (const QString& line : readRows(f.db(), QString::fromUtf8(
             "SELECT ILAC_ADI || char(1) || PREMEDIKASYON FROM t_ilac_premedikasyon WHERE STATUS=1 AND ILAC_ADI IN "
             "('DOSETAKSEL','RADYOTERAPİ','KARBOPLATİN','DEKSAMETAZON','TRASTUZUMAB') ORDER BY ID"))) {
        const QStringList parts = line.split(QChar(1));
        expected += "*** " + parts[0] + " Adlı İlacın Premedikasyonu;\r\n" + parts[1];
    }
    QVERIFY(expected.contains("DOSETAKSEL") && expected.contains("KARBOPLATİN"));
    QCOMPARE(w.qHasta_Tedavi.field("PREMEDIKASYON").asString(), expected);
    // Levels 2, 1, 4, 0, 1: the highest is 4 and it stands alone.
    QCOMPARE(w.qHasta_Tedavi.field("EMEZIS_TEDAVISI").asString(), QStringLiteral("4"));
}

void TestCourseProtocol::warningsStillBuildTheTable_data()
{
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QVariant>("height");
    QTest::addColumn<QVariant>("gfr");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("byArea");
    QTest::addColumn<QString>("byAuc");
    const QString noGfr = QString::fromUtf8("GFR yazınız ya da \"kilo,kreatinin,yaş,cinsiyet\" girerek hesaplayınız");
    QTest::newRow("all measured") << "11111111111" << QVariant(170) << QVariant(100) << QStringList{} << "181,000"
                                  << "625,000";
    QTest::newRow("no area") << "11111111111" << QVariant() << QVariant(100) << QStringList{"Vya hesaplanmadı!"}
                             << "Vya Yok" << "625,000";
    QTest::newRow("no GFR") << "11111111111" << QVariant(170) << QVariant() << QStringList{noGfr} << "181,000"
                            << "Gfr Yok";
    QTest::newRow("neither") << "11111111111" << QVariant() << QVariant()
                             << QStringList{"Vya hesaplanmadı!", noGfr} << "Vya Yok" << "Gfr Yok";
    QTest::newRow("no patient: no area asked for") << "" << QVariant() << QVariant(100) << QStringList{} << "Vya Yok"
                                                   << "625,000";
}

void TestCourseProtocol::warningsStillBuildTheTable()
{
    QFETCH(QString, tc);
    QFETCH(QVariant, height);
    QFETCH(QVariant, gfr);
    QFETCH(QStringList, messages);
    QFETCH(QString, byArea);
    QFETCH(QString, byAuc);
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    f.openDetail();
    f.startCourse({{"TC_No", tc}, {"Boy", height}, {"Kilo", 70}, {"Gfr", gfr}});
    QVERIFY(f.chooseProtocol(kTestProtocol));
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Inform), messages);
    QCOMPARE(f.model()->rowCount(), 5);
    QCOMPARE(f.shown(Docetaxel, DrugTableModel::Computed), byArea);
    QCOMPARE(f.shown(Carboplatin, DrugTableModel::Computed), byAuc);
    // A dose that needs a missing measurement is empty, not a number computed from 0.
    for (int row : {int(Docetaxel), int(Carboplatin)})
        if (!f.shown(row, DrugTableModel::Computed).contains(','))
            QVERIFY(f.number(row, DrugTableModel::Computed).isNull());
    QVERIFY(f.dialogs.unanswered().isEmpty());
}

void TestCourseProtocol::choosingAgainDiscardsHandEdits_data()
{
    QTest::addColumn<bool>("viaOther");
    QTest::newRow("another protocol and back") << true;
    QTest::newRow("rebuilt") << false;
}

void TestCourseProtocol::choosingAgainDiscardsHandEdits()
{
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    f.openDetail();
    f.startCourse(kPatient);
    QVERIFY(f.chooseProtocol(kTestProtocol));
    const course::DrugRows built = f.w->drugRows();
    QVERIFY(f.typeCell(Docetaxel, DrugTableModel::Dose, "110"));
    QVERIFY(f.typeCell(Radiotherapy, DrugTableModel::Day1 + 2, "elle"));
    QCOMPARE(f.shown(Docetaxel, DrugTableModel::Computed), QStringLiteral("199,100"));
    // Another protocol and back again, or a rebuild as the GFR computation makes it.
    QFETCH(bool, viaOther);
    if (viaOther) {
        QVERIFY(f.chooseProtocol(1));
        QVERIFY(f.chooseProtocol(kTestProtocol));
    } else {
        f.w->BuildCourseFromProtocol();
    }
    const course::DrugRows again = f.w->drugRows();
    QCOMPARE(again.size(), built.size());
    for (size_t i = 0; i < built.size(); ++i)
        QVERIFY2(again[i] == built[i], qPrintable(QString::number(i)));
}

void TestCourseProtocol::savedCourseShowsItsRows()
{
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    // Positions out of order; a row whose computed dose was never stored.
    QCOMPARE(execSql(f.db(), QString::fromUtf8(
        "INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,DOZ,HESAP_DOZ,BIRIM_1,BIRIM_2,VERILIS_SEKLI,EMESIZ,"
        " GUN_1,GUN_2,SIRA_NO) VALUES"
        " (101,9503,5,1235.5,'auc','mg','yavaş',4,'1. gün',NULL,2),"
        " (101,9501,100,181,'mg/m²','mg','İV',2,'1. gün','8. gün',1),"
        " (101,9505,6,NULL,'mg/kg','mg','90 dk',1,NULL,NULL,3);")), QString());
    course::TF_KurHazirlama& w = f.open();
    QVERIFY(f.select(101));
    w.PageControl1->setCurrentWidget(w.pgDetail);
    QCOMPARE(f.model()->rowCount(), 3);
    QStringList names, computed;
    for (int r = 0; r < 3; ++r) {
        names << f.shown(r, DrugTableModel::Drug);
        computed << f.shown(r, DrugTableModel::Computed);
    }
    QCOMPARE(names, (QStringList{"DOSETAKSEL", "KARBOPLATİN", "TRASTUZUMAB"}));
    QCOMPARE(computed, (QStringList{"181,000", "1235,500", ""}));
    QCOMPARE(f.number(1, DrugTableModel::Computed).toDouble(), 1235.5);
    QVERIFY(f.number(2, DrugTableModel::Computed).isNull());
    QCOMPARE(f.shown(0, DrugTableModel::Dose), QStringLiteral("100"));
    QCOMPARE(f.shown(0, DrugTableModel::DoseSpare), QStringLiteral("100"));
    QCOMPARE(f.w->drugRows()[1].sequence, 2);
    QVERIFY(!w.Tree_Ilac->isColumnHidden(DrugTableModel::Day1));
    QVERIFY(!w.Tree_Ilac->isColumnHidden(DrugTableModel::Day1 + 1));
    QVERIFY(w.Tree_Ilac->isColumnHidden(DrugTableModel::Day1 + 2));
    QVERIFY(w.Tree_Ilac->isColumnHidden(DrugTableModel::DoseSpare));
    QVERIFY(w.Tree_Ilac->isColumnHidden(DrugTableModel::Sequence));
}

void TestCourseProtocol::everyRowShowsOnThePage_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("one") << 1;
    QTest::newRow("twelve") << 12;
    QTest::newRow("twenty") << 20;
}

void TestCourseProtocol::everyRowShowsOnThePage()
{
    QFETCH(int, rows);
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    QString sql;
    for (int i = 1; i <= rows; ++i)
        sql += QStringLiteral("INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,DOZ,HESAP_DOZ,BIRIM_1,GUN_1,SIRA_NO)"
                              " VALUES (101,9501,100,181,'mg/m²','1. gün',%1);").arg(i);
    QCOMPARE(execSql(f.db(), sql), QString());
    course::TF_KurHazirlama& w = f.open();
    QVERIFY(f.select(101));
    w.PageControl1->setCurrentWidget(w.pgDetail);
    QCOMPARE(f.model()->rowCount(), rows);
    QCoreApplication::processEvents();
    QVERIFY(w.grpilaclar->height() >= rows * 18 + 122);
    // The table needs no scrolling of its own: the page scrolls over it.
    const QRect last = w.Tree_Ilac->visualRect(f.model()->index(rows - 1, 0));
    QVERIFY2(last.isValid() && last.bottom() < w.Tree_Ilac->viewport()->height(),
             qPrintable(QString::number(last.bottom()) + " / " + QString::number(w.Tree_Ilac->viewport()->height())));
    QCOMPARE(w.Tree_Ilac->verticalScrollBar()->maximum(), 0);
    QVERIFY(w.ScrollBox1->widget()->height() >= w.grpilaclar->height() + w.grpHastaTaniBilgileri->height());
}

void TestCourseProtocol::cellsEditableOnlyWhilePreparing()
{
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    QCOMPARE(execSql(f.db(), QString::fromUtf8(
        "INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,DOZ,HESAP_DOZ,BIRIM_1,SIRA_NO) VALUES (101,9501,100,181,'mg/m²',1);")),
        QString());
    course::TF_KurHazirlama& w = f.open();
    QVERIFY(f.select(101));
    w.PageControl1->setCurrentWidget(w.pgDetail);
    QCOMPARE(f.model()->rowCount(), 1);
    QVERIFY(!(f.model()->flags(f.model()->index(0, DrugTableModel::Dose)) & Qt::ItemIsEditable));
    QVERIFY(!f.typeCell(0, DrugTableModel::Administration, "değişti"));
    QVERIFY(!f.action("actdozHesapla")->isEnabled());
    QVERIFY(!w.btnDozHesapla->isEnabled());
    QVERIFY(!w.chkondalik->isEnabled());
    w.qHasta_Tedavi.edit();
    QVERIFY(f.action("actdozHesapla")->isEnabled());
    QVERIFY(f.action("actGfrHesapla")->isEnabled());
    QVERIFY(w.btnDozHesapla->isEnabled() && w.btnGfrHesapla->isEnabled() && w.chkondalik->isEnabled());
    QVERIFY(f.typeCell(0, DrugTableModel::Administration, "değişti"));
    QCOMPARE(f.shown(0, DrugTableModel::Administration), QStringLiteral("değişti"));
    for (int c : {int(DrugTableModel::Drug), int(DrugTableModel::Emesis)})
        QVERIFY(!(f.model()->flags(f.model()->index(0, c)) & Qt::ItemIsEditable));
    // The drug list commands work while the course is being prepared.
    for (const char* name : {"actilac_ekle", "actilac_sil", "actilac_yukari", "actilac_asagi"})
        QVERIFY2(f.action(name)->isEnabled(), name);
    // An editor still open when the editing ends goes, and what it held is not taken.
    const QModelIndex cell = f.model()->index(0, DrugTableModel::Administration);
    w.Tree_Ilac->setCurrentIndex(cell);
    w.Tree_Ilac->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(w.Tree_Ilac->indexWidget(cell));
    QVERIFY(editor);
    editor->setText("yarım");
    w.qHasta_Tedavi.cancel();
    QTRY_VERIFY(!w.Tree_Ilac->indexWidget(cell));
    QCOMPARE(f.shown(0, DrugTableModel::Administration), QStringLiteral("değişti"));
}

void TestCourseProtocol::keysMoveThroughTheCells()
{
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    course::TF_KurHazirlama& w = f.openDetail();
    f.startCourse(kPatient);
    QVERIFY(f.chooseProtocol(kTestProtocol));
    QTreeView* view = w.Tree_Ilac;
    view->setFocus();
    view->setCurrentIndex(f.model()->index(0, DrugTableModel::Dose));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(view->currentIndex(), f.model()->index(0, DrugTableModel::Unit));  // the hidden copy is skipped
    QTest::keyClick(view, Qt::Key_Tab);
    QCOMPARE(view->currentIndex(), f.model()->index(0, DrugTableModel::Computed));
    // A typed cell: Enter takes the text and goes on.
    view->setCurrentIndex(f.model()->index(1, DrugTableModel::Administration));
    QTest::keyClick(view, Qt::Key_F2);
    QTRY_VERIFY(view->indexWidget(view->currentIndex()) || QApplication::focusWidget() != view);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Yavas");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(f.shown(1, DrugTableModel::Administration), QStringLiteral("Yavas"));
    QTRY_COMPARE(view->currentIndex(), f.model()->index(1, DrugTableModel::Emesis));
    // No key takes a row away.
    QTest::keyClick(view, Qt::Key_Delete);
    QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f.model()->rowCount(), 5);
}

void TestCourseProtocol::unitCellsOfferTheCatalogueUnits()
{
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    course::TF_KurHazirlama& w = f.openDetail();
    f.startCourse(kPatient);
    QVERIFY(f.chooseProtocol(kTestProtocol));
    for (auto [column, sql] : {std::pair{int(DrugTableModel::Unit), "SELECT DISTINCT BIRIM_1 FROM t_kur_detay WHERE BIRIM_1 <> '' ORDER BY BIRIM_1"},
                               std::pair{int(DrugTableModel::Unit2), "SELECT DISTINCT BIRIM_2 FROM t_kur_detay WHERE BIRIM_2 <> '' ORDER BY BIRIM_2"}}) {
        const QModelIndex cell = f.model()->index(Docetaxel, column);
        w.Tree_Ilac->setCurrentIndex(cell);
        w.Tree_Ilac->edit(cell);
        auto* combo = w.Tree_Ilac->findChild<QComboBox*>(QStringLiteral("unitChoice"));
        QVERIFY(combo);
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        QStringList expected = readRows(f.db(), QString::fromLatin1(sql));
        std::sort(offered.begin(), offered.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(offered, expected);
        QCOMPARE(combo->currentText(), f.shown(Docetaxel, column));
        // Choosing one takes it at once.
        const int mg = combo->findText(QStringLiteral("mg"));
        QVERIFY(mg >= 0);
        combo->setCurrentIndex(mg);
        emit combo->activated(mg);
        QCOMPARE(f.shown(Docetaxel, column), QStringLiteral("mg"));
        QTest::keyClick(combo, Qt::Key_Escape);
        QTRY_VERIFY(!w.Tree_Ilac->findChild<QComboBox*>(QStringLiteral("unitChoice")));
    }
    // A unit chosen in "Birim" recomputes the dose by that unit.
    QCOMPARE(f.number(Docetaxel, DrugTableModel::Computed).toDouble(), 100.0);
}

void TestCourseProtocol::newCourseFromIntakeToDoses()
{
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    // A patient without courses; the age on record is a year old.
    QCOMPARE(execSql(f.db(), QString::fromUtf8(
        "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Yas,Kilo,Boy,Cinsiyet,DOGUM_TARIHI)"
        " VALUES ('55555555555','Zeynep','Kaya',59,70,170,'K','1966-01-10')")), QString());
    course::TF_KurHazirlama& w = f.open();
    QVERIFY(f.trigger("actInsert"));
    w.cxTC_No->setText("55555555555");
    QTest::keyClick(w.cxTC_No, Qt::Key_Return);
    QCOMPARE(w.CourseEntryMode, 2);
    QCOMPARE(w.qHasta_Tedavi.field("Vya").asDouble(), 1.81);
    QCOMPARE(w.qHasta_Tedavi.field("Yas").asInt(), 60);
    f.dialogs.clear();
    ui::LookupCombo* group = w.cxTani_Id;
    for (int i = 0; i < group->count(); ++i)
        if (group->itemData(i, ui::LookupListModel::KeyRole).toInt() == 1) {
            group->setCurrentIndex(i);
            emit group->activated(i);
        }
    QVERIFY(f.chooseProtocol(kTestProtocol));
    // The AUC drug waits for a GFR; the others are computed.
    const QString noGfr = QString::fromUtf8("GFR yazınız ya da \"kilo,kreatinin,yaş,cinsiyet\" girerek hesaplayınız");
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Inform), QStringList{noGfr});
    QCOMPARE(f.shown(Docetaxel, DrugTableModel::Computed), QStringLiteral("181,000"));
    QCOMPARE(f.shown(Carboplatin, DrugTableModel::Computed), QStringLiteral("Gfr Yok"));
    QCOMPARE(w.applicationRows().size(), size_t(3));
    // The creatinine typed: a woman of 60 with 70 kg and 1,0 has a GFR of 66.
    DrugFixture::type(w.cxKreatinin, "1");
    QCOMPARE(w.cxGfr->text(), QStringLiteral("66"));
    QCOMPARE(f.number(Carboplatin, DrugTableModel::Computed).toDouble(), 5 * (66.0 + 25));
    QVERIFY(f.dialogs.unanswered().isEmpty());
}

QTEST_MAIN(TestCourseProtocol)
#include "tst_course_protocol.moc"
