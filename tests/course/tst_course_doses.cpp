// Doses in the course window: the body surface area and its rounding question, the GFR and its
// triggers, AUC doses, the reduction percentage wherever a dose is computed, the pictures of
// "Ondalık Yok", the 20 % question of a typed dose, the unit cell, and the body-measure checks.

#include "drug_fixture.h"

#include <QPushButton>

using namespace zev;
using namespace zev::test;
using course::DrugTableModel;

namespace {

using Values = QList<std::pair<QString, QVariant>>;

const Values kMan{{"TC_No", "11111111111"}, {"Boy", 170}, {"Kilo", 70}, {"Yas", 60}, {"Cinsiyet", "E"}};

Values with(Values v, const Values& more)
{
    for (const auto& m : more) {
        auto it = std::find_if(v.begin(), v.end(), [&](const auto& p) { return p.first == m.first; });
        if (it != v.end())
            it->second = m.second;
        else
            v << m;
    }
    return v;
}

}  // namespace

class TestCourseDoses : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }

    void bodySurfaceArea_data();
    void bodySurfaceArea();
    void gfr_data();
    void gfr();
    void gfrFromTheCreatinineField_data();
    void gfrFromTheCreatinineField();
    void gfrCommandComputesOnce();
    void aucDoses_data();
    void aucDoses();
    void reductionWherever_data();
    void reductionWherever();
    void noDecimalsPictures();
    void typedDoseQuestion_data();
    void typedDoseQuestion();
    void editorLeftAsItOpened_data();
    void editorLeftAsItOpened();
    void unreadableTypedDose();
    void unitCell_data();
    void unitCell();
    void bodyChecks_data();
    void bodyChecks();
    void weightWithCreatinineRebuildsTheTable();
    void programWritesAskNothing();
};

void TestCourseDoses::bodySurfaceArea_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("answer");  // -1: no question expected
    QTest::addColumn<double>("bsa");
    QTest::newRow("170 cm, 70 kg") << 170 << 70 << -1 << 1.81;
    QTest::newRow("190 cm, 100 kg, rounded to 2") << 190 << 100 << 1 << 2.0;
    QTest::newRow("190 cm, 100 kg, kept") << 190 << 100 << 0 << 2.28;
}

void TestCourseDoses::bodySurfaceArea()
{
    QFETCH(int, height);
    QFETCH(int, weight);
    QFETCH(int, answer);
    QFETCH(double, bsa);
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    course::TF_KurHazirlama& w = f.openDetail();
    f.startCourse(with(kMan, {{"Boy", QVariant()}, {"Kilo", weight}}));
    if (answer >= 0)
        f.dialogs.answerAsk(answer == 1);
    DrugFixture::type(w.cxBoy, QString::number(height));
    QCOMPARE(w.qHasta_Tedavi.field("Vya").asDouble(), bsa);
    QCOMPARE(w.cxVya->text(), QLocale().toString(bsa));
    QVERIFY(w.BsaConfirmed);
    const auto asks = f.dialogs.entries(ScriptedDialogs::Kind::Ask);
    QCOMPARE(asks.size(), answer >= 0 ? 1 : 0);
    if (answer >= 0) {
        QCOMPARE(asks[0].title, QStringLiteral("Onay"));
        QCOMPARE(asks[0].text, QStringLiteral("Vücut Yüzey Alanının 2 ye yuvarlanmasını istiyor musunuz?"));
        QCOMPARE(asks[0].preselected, Dialogs::Preselect::No);
    }
}

void TestCourseDoses::gfr_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<int>("recordedAge");
    QTest::addColumn<QString>("birth");  // t_hasta_tanim.DOGUM_TARIHI; empty: no patient record
    QTest::addColumn<QVariant>("creatinine");
    QTest::addColumn<QString>("gfr");
    QTest::addColumn<QString>("message");
    // The clock stands at 23.12.2026.
    QTest::newRow("man of 60") << "E" << 60 << "" << QVariant(1.0) << "78" << "";
    QTest::newRow("woman of 60") << "K" << 60 << "" << QVariant(1.0) << "66" << "";
    QTest::newRow("age copied a year ago: the birth date counts") << "E" << 61 << "1966-06-01" << QVariant(1.0) << "78" << "";
    QTest::newRow("birthday tomorrow: 59 completed years") << "E" << 60 << "1966-12-24" << QVariant(1.0) << "79" << "";
    QTest::newRow("no creatinine") << "E" << 60 << "" << QVariant() << "" << "Kreatinin değerini giriniz!";
    QTest::newRow("no sex") << "" << 60 << "" << QVariant(1.0) << "" << "Cinsiyet seçimi yapınız!";
}

void TestCourseDoses::gfr()
{
    QFETCH(QString, sex);
    QFETCH(int, recordedAge);
    QFETCH(QString, birth);
    QFETCH(QVariant, creatinine);
    QFETCH(QString, gfr);
    QFETCH(QString, message);
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    if (!birth.isEmpty())
        QCOMPARE(execSql(f.db(), "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,DOGUM_TARIHI) VALUES ('11111111111','İsmail','Işık','"
                                     + birth + "')"),
                 QString());
    course::TF_KurHazirlama& w = f.openDetail();
    f.startCourse(with(kMan, {{"Cinsiyet", sex.isEmpty() ? QVariant() : QVariant(sex)}, {"Yas", recordedAge},
                              {"Kreatinin", creatinine}, {"Kur_Id", kTestProtocol}}));
    w.BsaConfirmed = true;
    w.qHasta_Tedavi.setField("Vya", 1.81);
    QVERIFY(f.trigger("actGfrHesapla"));
    QCOMPARE(w.cxGfr->text(), gfr);
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Inform), message.isEmpty() ? QStringList{} : QStringList{message});
    if (message.isEmpty()) {
        // The table is rebuilt with the new GFR.
        QCOMPARE(f.model()->rowCount(), 5);
        QCOMPARE(f.number(Carboplatin, DrugTableModel::Computed).toDouble(), 5 * (gfr.toDouble() + 25));
    } else {
        QCOMPARE(f.model()->rowCount(), 0);
    }
}

void TestCourseDoses::gfrFromTheCreatinineField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("gfr");
    QTest::newRow("typed and Enter") << "1" << "78";
    QTest::newRow("another value") << "2" << "39";
}

void TestCourseDoses::gfrFromTheCreatinineField()
{
    QFETCH(QString, typed);
    QFETCH(QString, gfr);
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    course::TF_KurHazirlama& w = f.openDetail();
    f.startCourse(with(kMan, {{"Kur_Id", kTestProtocol}, {"Vya", 1.81}}));
    w.BsaConfirmed = true;
    DrugFixture::type(w.cxKreatinin, typed);
    QCOMPARE(f.dialogs.entries().size(), 0);
    QCOMPARE(w.cxGfr->text(), gfr);
    QCOMPARE(f.number(Carboplatin, DrugTableModel::Computed).toDouble(), 5 * (gfr.toDouble() + 25));
    // Enter moved on from the field.
    QVERIFY(QApplication::focusWidget() != w.cxKreatinin);
    // Enter in the blood group computes it again from a changed weight.
    w.qHasta_Tedavi.setField("Kilo", 80);
    w.cxKAN_GRUBU->setFocus();
    QTest::keyClick(w.cxKAN_GRUBU, Qt::Key_Return);
    QCOMPARE(w.qHasta_Tedavi.field("Gfr").asDouble(), std::round(80.0 * 80 / (72 * typed.toDouble())));
}

void TestCourseDoses::gfrCommandComputesOnce()
{
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    course::TF_KurHazirlama& w = f.openDetail();
    f.startCourse(with(kMan, {{"Kur_Id", kTestProtocol}}));
    w.BsaConfirmed = true;  // no area: every rebuild says so
    w.cxKreatinin->setFocus();
    QTest::keyClicks(w.cxKreatinin, "1");
    QTest::mouseClick(w.btnGfrHesapla, Qt::LeftButton);
    QCOMPARE(w.cxGfr->text(), QStringLiteral("78"));
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Inform), QStringList{"Vya hesaplanmadı!"});
    QTest::qWait(20);
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Inform), QStringList{"Vya hesaplanmadı!"});
    // Leaving the field another way computes it too.
    w.cxKreatinin->setFocus();
    w.cxKreatinin->selectAll();
    QTest::keyClicks(w.cxKreatinin, "2");
    QTest::keyClick(w.cxKreatinin, Qt::Key_Tab);
    QTRY_COMPARE(w.cxGfr->text(), QStringLiteral("39"));
    QCOMPARE(f.dialogs.count(ScriptedDialogs::Kind::Inform), 2);
}

void TestCourseDoses::aucDoses_data()
{
    QTest::addColumn<QVariant>("gfr");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QVariant>("dose");
    QTest::newRow("GFR 100") << QVariant(100) << "625,000" << QVariant(625.0);
    QTest::newRow("GFR 130, capped at 125") << QVariant(130) << "750,000" << QVariant(750.0);
    QTest::newRow("no GFR: empty, not 125") << QVariant() << "Gfr Yok" << QVariant();
}

void TestCourseDoses::aucDoses()
{
    QFETCH(QVariant, gfr);
    QFETCH(QString, shown);
    QFETCH(QVariant, dose);
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    f.openDetail();
    f.startCourse(with(kMan, {{"Gfr", gfr}}));
    QVERIFY(f.chooseProtocol(kTestProtocol));
    QCOMPARE(f.shown(Carboplatin, DrugTableModel::Computed), shown);
    QCOMPARE(f.number(Carboplatin, DrugTableModel::Computed), dose);
    QVERIFY(f.trigger("actdozHesapla"));
    QCOMPARE(f.number(Carboplatin, DrugTableModel::Computed), dose);
    if (dose.isNull()) {
        QVERIFY(f.model()->index(Carboplatin, DrugTableModel::Computed).data(Qt::ToolTipRole).toString().contains("Gfr Yok"));
        // An editor opened on the empty dose and left as it was keeps the mark.
        const QModelIndex cell = f.model()->index(Carboplatin, DrugTableModel::Computed);
        f.w->Tree_Ilac->setCurrentIndex(cell);
        f.w->Tree_Ilac->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(f.w->Tree_Ilac->indexWidget(cell));
        QVERIFY(editor);
        QCOMPARE(editor->text(), QString());
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!f.w->Tree_Ilac->indexWidget(cell));
        QCOMPARE(f.shown(Carboplatin, DrugTableModel::Computed), QStringLiteral("Gfr Yok"));
    }
}

void TestCourseDoses::reductionWherever_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<double>("byArea");
    QTest::addColumn<double>("gray");
    QTest::addColumn<double>("byAuc");
    // "%" at 20, area 1,80, GFR 100: area 100 → 144, gray 2 → 2, AUC 5 → 500.
    for (const char* step : {"protocol choice", "dose command", "typed GFR", "typed percent", "no decimals",
                             "chosen units"})
        QTest::newRow(step) << step << 144.0 << 2.0 << 500.0;
    // Doses typed within 20 % of the protocol's: 110, 2,2 and 5,5.
    QTest::newRow("typed doses") << "typed doses" << 158.4 << 2.2 << 550.0;
}

void TestCourseDoses::reductionWherever()
{
    QFETCH(QString, step);
    QFETCH(double, byArea);
    QFETCH(double, gray);
    QFETCH(double, byAuc);
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    course::TF_KurHazirlama& w = f.openDetail();
    const bool typedPercent = step == "typed percent";
    f.startCourse(with(kMan, {{"Vya", 1.8}, {"Gfr", step == "typed GFR" ? 60 : 100},
                              {"DOZ_REDUKSIYON", typedPercent ? 0 : 20}}));
    w.BsaConfirmed = true;
    QVERIFY(f.chooseProtocol(kTestProtocol));
    if (step == "dose command") {
        // A hand-typed dose is put back to the rule's by the command.
        QVERIFY(f.typeCell(Docetaxel, DrugTableModel::Computed, "999"));
        QVERIFY(f.trigger("actdozHesapla"));
    } else if (step == "typed GFR") {
        DrugFixture::type(w.cxGfr, "100");
    } else if (typedPercent) {
        QCOMPARE(f.number(Docetaxel, DrugTableModel::Computed).toDouble(), 180.0);
        DrugFixture::type(w.cxYuzde, "20");
    } else if (step == "no decimals") {
        w.chkondalik->setChecked(true);
    } else if (step == "typed doses" || step == "chosen units") {
        const bool dose = step == "typed doses";
        // Each cell typed again with the protocol's own value, first spoilt by hand.
        const QList<std::pair<int, QString>> cells{
            {Docetaxel, dose ? "110" : "mg/m²"}, {Radiotherapy, dose ? "2,2" : "gy/gün"}, {Carboplatin, dose ? "5,5" : "auc"}};
        for (const auto& [row, text] : cells) {
            QVERIFY(f.typeCell(row, DrugTableModel::Computed, "1"));
            QVERIFY(f.typeCell(row, dose ? DrugTableModel::Dose : DrugTableModel::Unit, text));
        }
    }
    QVERIFY(qAbs(f.number(Docetaxel, DrugTableModel::Computed).toDouble() - byArea) < 1e-9);
    QVERIFY(qAbs(f.number(Radiotherapy, DrugTableModel::Computed).toDouble() - gray) < 1e-9);
    QVERIFY(qAbs(f.number(Carboplatin, DrugTableModel::Computed).toDouble() - byAuc) < 1e-9);
    QCOMPARE(f.dialogs.count(ScriptedDialogs::Kind::Ask), 0);
}

void TestCourseDoses::noDecimalsPictures()
{
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    course::TF_KurHazirlama& w = f.openDetail();
    f.startCourse(with(kMan, {{"Gfr", 100}}));
    QVERIFY(f.chooseProtocol(kTestProtocol));
    // The line without a dose in the catalogue has nothing to compare with: no question.
    QVERIFY(f.typeCell(Dexamethasone, DrugTableModel::Dose, "1234,56"));
    QCOMPARE(f.dialogs.count(ScriptedDialogs::Kind::Ask), 0);
    QCOMPARE(f.shown(Dexamethasone, DrugTableModel::Computed), QStringLiteral("1234,560"));
    w.chkondalik->setChecked(true);
    QCOMPARE(f.shown(Dexamethasone, DrugTableModel::Computed), QStringLiteral("1.235"));
    QCOMPARE(f.shown(Docetaxel, DrugTableModel::Computed), QStringLiteral("181"));
    // The number stays as computed; only the picture changed.
    QCOMPARE(f.number(Dexamethasone, DrugTableModel::Computed).toDouble(), 1234.56);
    w.chkondalik->setChecked(false);
    QCOMPARE(f.shown(Dexamethasone, DrugTableModel::Computed), QStringLiteral("1234,560"));
    // A protocol chosen while the box is ticked shows whole numbers at once.
    w.chkondalik->setChecked(true);
    QVERIFY(f.chooseProtocol(kTestProtocol));
    QCOMPARE(f.shown(Carboplatin, DrugTableModel::Computed), QStringLiteral("625"));
}

void TestCourseDoses::typedDoseQuestion_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");  // -1: no question expected
    QTest::addColumn<double>("dose");
    QTest::addColumn<double>("computed");
    // Area 1,81; the protocol's dose is 100 mg/m².
    QTest::newRow("130 asked, kept") << int(Docetaxel) << "130" << 1 << 130.0 << 235.3;
    QTest::newRow("130 asked, put back") << int(Docetaxel) << "130" << 0 << 100.0 << 181.0;
    QTest::newRow("120 is the bound") << int(Docetaxel) << "120" << -1 << 120.0 << 217.2;
    QTest::newRow("80 is the bound") << int(Docetaxel) << "80" << -1 << 80.0 << 144.8;
    QTest::newRow("79 asked") << int(Docetaxel) << "79" << 1 << 79.0 << 142.99;
    QTest::newRow("120,5 asked") << int(Docetaxel) << "120,5" << 1 << 120.5 << 218.105;
    QTest::newRow("no protocol dose: never asked") << int(Dexamethasone) << "50" << -1 << 50.0 << 50.0;
}

void TestCourseDoses::typedDoseQuestion()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(double, dose);
    QFETCH(double, computed);
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    f.openDetail();
    f.startCourse(with(kMan, {{"Gfr", 100}}));
    QVERIFY(f.chooseProtocol(kTestProtocol));
    if (answer >= 0)
        f.dialogs.answerAsk(answer == 1);
    QVERIFY(f.typeCell(row, DrugTableModel::Dose, typed));
    const auto asks = f.dialogs.entries(ScriptedDialogs::Kind::Ask);
    QCOMPARE(asks.size(), answer >= 0 ? 1 : 0);
    if (answer >= 0) {
        QCOMPARE(asks[0].title, QStringLiteral("Uyarı"));
        QCOMPARE(asks[0].text, "TEST PROTOKOLÜ Kür Protokolünde DOSETAKSEL Dozu 100 mg/m² Olarak Belirlenmiştir.Girdiğiniz Doz "
                                   + typed + " mg/m² Olarak Girilmiştir. İşleme Devam Edilsin Mi?");
    }
    QCOMPARE(f.number(row, DrugTableModel::Dose).toDouble(), dose);
    QVERIFY(qAbs(f.number(row, DrugTableModel::Computed).toDouble() - computed) < 1e-9);
    // The protocol's dose stays what the catalogue gave, for the next check.
    QCOMPARE(f.shown(row, DrugTableModel::DoseSpare), row == Docetaxel ? QStringLiteral("100") : QStringLiteral("0"));
}

void TestCourseDoses::editorLeftAsItOpened_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("noDecimals");
    QTest::newRow("Doz") << int(DrugTableModel::Dose) << false;
    QTest::newRow("Hesaplanan") << int(DrugTableModel::Computed) << false;
    QTest::newRow("Hesaplanan, whole numbers") << int(DrugTableModel::Computed) << true;
}

void TestCourseDoses::editorLeftAsItOpened()
{
    QFETCH(int, column);
    QFETCH(bool, noDecimals);
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    course::TF_KurHazirlama& w = f.openDetail();
    f.startCourse(with(kMan, {{"Gfr", 100}}));
    QVERIFY(f.chooseProtocol(kTestProtocol));
    QVERIFY(f.typeCell(Docetaxel, DrugTableModel::Computed, "180,4"));
    w.chkondalik->blockSignals(true);
    w.chkondalik->setChecked(noDecimals);
    w.chkondalik->blockSignals(false);
    f.model()->setNoDecimals(noDecimals);
    const QModelIndex cell = f.model()->index(Docetaxel, column);
    w.Tree_Ilac->setCurrentIndex(cell);
    w.Tree_Ilac->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(w.Tree_Ilac->indexWidget(cell));
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!w.Tree_Ilac->indexWidget(cell));
    QCOMPARE(f.number(Docetaxel, DrugTableModel::Computed).toDouble(), 180.4);
    QCOMPARE(f.number(Docetaxel, DrugTableModel::Dose).toDouble(), 100.0);
}

void TestCourseDoses::unreadableTypedDose()
{
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    f.openDetail();
    f.startCourse(with(kMan, {{"Gfr", 100}}));
    QVERIFY(f.chooseProtocol(kTestProtocol));
    for (const char* text : {"12a", "1.23", "-5"}) {
        f.dialogs.clear();
        QVERIFY(!f.typeCell(Docetaxel, DrugTableModel::Dose, text));
        QVERIFY(!f.typeCell(Docetaxel, DrugTableModel::Computed, text));
        const QStringList shown = f.dialogs.texts(ScriptedDialogs::Kind::Inform);
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[0].contains(text) && shown[0].contains("okunamadı"), qPrintable(shown[0]));
        QCOMPARE(f.number(Docetaxel, DrugTableModel::Dose).toDouble(), 100.0);
        QCOMPARE(f.number(Docetaxel, DrugTableModel::Computed).toDouble(), 181.0);
    }
    // An emptied "Doz" cell changes nothing; "1.235" is read by the regional rules as 1235.
    QVERIFY(!f.typeCell(Docetaxel, DrugTableModel::Dose, ""));
    QVERIFY(f.typeCell(Dexamethasone, DrugTableModel::Computed, "1.235"));
    QCOMPARE(f.number(Dexamethasone, DrugTableModel::Computed).toDouble(), 1235.0);
}

void TestCourseDoses::unitCell_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("percent");
    QTest::addColumn<double>("computed");
    // Docetaxel 100, area 1,81, weight 70, GFR 100.
    QTest::newRow("mg") << "mg" << 0 << 100.0;
    QTest::newRow("mg/kg") << "mg/kg" << 0 << 7000.0;
    QTest::newRow("auc") << "auc" << 0 << 12500.0;
    QTest::newRow("mg with the reduction") << "mg" << 20 << 80.0;
    QTest::newRow("gray never reduced") << "gy/gün" << 20 << 100.0;
    QTest::newRow("outside the rule: unchanged") << "kBq/kg" << 0 << 181.0;
}

void TestCourseDoses::unitCell()
{
    QFETCH(QString, unit);
    QFETCH(int, percent);
    QFETCH(double, computed);
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    f.openDetail();
    f.startCourse(with(kMan, {{"Gfr", 100}}));
    QVERIFY(f.chooseProtocol(kTestProtocol));
    f.w->qHasta_Tedavi.setField("DOZ_REDUKSIYON", percent);
    QVERIFY(f.typeCell(Docetaxel, DrugTableModel::Unit, unit));
    QCOMPARE(f.shown(Docetaxel, DrugTableModel::Unit), unit);
    QCOMPARE(f.number(Docetaxel, DrugTableModel::Computed).toDouble(), computed);
    QCOMPARE(f.number(Docetaxel, DrugTableModel::Dose1).toDouble(), computed);
}

void TestCourseDoses::bodyChecks_data()
{
    QTest::addColumn<QString>("field");  // the editor typed into
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("previous");
    QTest::addColumn<bool>("limits");    // the hospital's limits defined
    QTest::addColumn<int>("answer");     // to the one question expected; -1: none expected
    QTest::addColumn<QString>("message");  // the notice or question shown, empty for none
    QTest::addColumn<QString>("stored");   // the measure afterwards
    QTest::addColumn<QVariant>("bsa");     // the area afterwards

    QTest::newRow("height outside the limits") << "cxBoy" << "230" << 0.0 << true << -1
        << "Girilen Boy 230 Değeri Hastane Tanımda Girilen Boy 100 - 220 Değerleri Arasında Olmalıdır." << "230" << QVariant();
    QTest::newRow("no limits defined") << "cxBoy" << "170" << 0.0 << false << -1
        << "Girilen Boy 170 Değeri Hastane Tanımda Girilen Boy 0 - 0 Değerleri Arasında Olmalıdır." << "170" << QVariant();
    QTest::newRow("135, No") << "cxBoy" << "135" << 0.0 << true << 0
        << "Hastanın Boyu (135) 140 cm'den küçük işleme devam etmek istiyor musunuz?" << "0" << QVariant();
    QTest::newRow("135, Yes") << "cxBoy" << "135" << 0.0 << true << 1
        << "Hastanın Boyu (135) 140 cm'den küçük işleme devam etmek istiyor musunuz?" << "135" << QVariant(1.53);
    QTest::newRow("195") << "cxBoy" << "195" << 0.0 << true << 1
        << "Hastanın Boyu (195) 190 cm'den büyük işleme devam etmek istiyor musunuz?" << "195" << QVariant(2.0);
    QTest::newRow("170 asks nothing") << "cxBoy" << "170" << 0.0 << true << -1 << "" << "170" << QVariant(1.81);
    QTest::newRow("0 asks nothing") << "cxBoy" << "0" << 0.0 << true << -1 << "" << "0" << QVariant(0.0);
    QTest::newRow("6 cm from the previous") << "cxBoy" << "176" << 170.0 << true << -1
        << "Bir Önceki Boy Değeri (170) İle Girilen Boy Değeri (176) Arasında 6 cm Fark Vardır." << "176" << QVariant(1.86);
    QTest::newRow("4 cm from the previous") << "cxBoy" << "174" << 170.0 << true << -1 << "" << "174" << QVariant(1.84);
    QTest::newRow("weight outside the limits") << "cxKilo" << "250" << 0.0 << true << -1
        << "Girilen Kilo 250 Değeri Hastane Tanımda Girilen Kilo 30 - 200 Değerleri Arasında Olmalıdır." << "250" << QVariant();
    QTest::newRow("45 kg, No") << "cxKilo" << "45" << 0.0 << true << 0
        << "Hastanın Kilosu (45) 50 kg'dan küçük işleme devam etmek istiyor musunuz?" << "0" << QVariant();
    QTest::newRow("105 kg, No") << "cxKilo" << "105" << 0.0 << true << 0
        << "Hastanın Kilosu (105) 100 kg'dan büyük işleme devam etmek istiyor musunuz?" << "0" << QVariant();
    QTest::newRow("6 kg from the previous") << "cxKilo" << "76" << 70.0 << true << -1
        << "Bir Önceki Kilo Değeri (70) İle Girilen Kilo Değeri (76) Arasında 6 kg Fark Vardır." << "76" << QVariant(1.87);
    QTest::newRow("area 1,90 after 1,80, Yes") << "cxVya" << "1,90" << 1.8 << true << 1
        << "Hastanın daha önceki VYA değeri 1,8 iken şu anda 1,9 olarak belirlendi.1,9 Vya ile Devam Edilsin Mi?" << "1,9"
        << QVariant(1.9);
    QTest::newRow("area 1,90 after 1,80, No") << "cxVya" << "1,90" << 1.8 << true << 0
        << "Hastanın daha önceki VYA değeri 1,8 iken şu anda 1,9 olarak belirlendi.1,9 Vya ile Devam Edilsin Mi?" << "1,8"
        << QVariant(1.8);
    QTest::newRow("area 1,88 after 1,80") << "cxVya" << "1,88" << 1.8 << true << -1 << "" << "1,88" << QVariant(1.88);
}

void TestCourseDoses::bodyChecks()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(double, previous);
    QFETCH(bool, limits);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    QFETCH(QVariant, bsa);
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    if (!limits) {
        for (auto set : {&CurrentUser::setHeightMin, &CurrentUser::setHeightMax})
            (f.context->currentUser().*set)(0);
    }
    course::TF_KurHazirlama& w = f.openDetail();
    const QString measure = field == "cxBoy" ? "Boy" : field == "cxKilo" ? "Kilo" : "Vya";
    // The measure typed is empty before, so that typing it is a change.
    f.startCourse(with(kMan, {{"Gfr", 100}, {"Kur_Id", kTestProtocol}, {measure, QVariant()}}));
    w.BsaConfirmed = true;
    w.BuildCourseFromProtocol();
    w.qHasta_Tedavi.setField("Vya", field == "cxVya" ? QVariant(previous) : QVariant());
    if (field == "cxBoy")
        w.PreviousHeight = previous;
    else if (field == "cxKilo")
        w.PreviousWeight = previous;
    else
        w.PreviousBsa = previous;
    f.dialogs.clear();
    if (answer >= 0)
        f.dialogs.answerAsk(answer == 1);
    DrugFixture::type(f.child<QLineEdit>(field), typed);

    const QStringList shown = f.dialogs.texts(answer >= 0 ? ScriptedDialogs::Kind::Ask : ScriptedDialogs::Kind::Inform);
    QCOMPARE(shown, message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(f.dialogs.count(answer >= 0 ? ScriptedDialogs::Kind::Inform : ScriptedDialogs::Kind::Ask), 0);
    QVERIFY(f.dialogs.allAnswersUsed());
    for (const auto& e : f.dialogs.entries())
        QCOMPARE(e.title, QStringLiteral("Uyarı"));
    QCOMPARE(w.qHasta_Tedavi.field(measure).asString(), stored);
    if (bsa.isNull()) {
        QVERIFY(w.qHasta_Tedavi.field("Vya").isNull());
    } else {
        QCOMPARE(w.qHasta_Tedavi.field("Vya").asDouble(), bsa.toDouble());
        // The doses followed the area.
        if (bsa.toDouble() > 0)
            QVERIFY(qAbs(f.number(Docetaxel, DrugTableModel::Computed).toDouble() - 100 * bsa.toDouble()) < 1e-9);
        else
            QCOMPARE(f.shown(Docetaxel, DrugTableModel::Computed), QStringLiteral("Vya Yok"));
    }
}

void TestCourseDoses::weightWithCreatinineRebuildsTheTable()
{
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    course::TF_KurHazirlama& w = f.openDetail();
    f.startCourse(with(kMan, {{"Kreatinin", 1.0}, {"Gfr", 78}}));
    QVERIFY(f.chooseProtocol(kTestProtocol));
    QVERIFY(f.typeCell(Docetaxel, DrugTableModel::Dose, "110"));
    DrugFixture::type(w.cxKilo, "80");
    // (140 − 60) × 80 / 72 = 88,9: GFR 89, and the table rebuilt from the protocol.
    QCOMPARE(w.cxGfr->text(), QStringLiteral("89"));
    QCOMPARE(f.number(Carboplatin, DrugTableModel::Computed).toDouble(), 5 * (89.0 + 25));
    QCOMPARE(f.number(Docetaxel, DrugTableModel::Dose).toDouble(), 100.0);
    QCOMPARE(f.number(Trastuzumab, DrugTableModel::Computed).toDouble(), 480.0);
}

void TestCourseDoses::programWritesAskNothing()
{
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    course::TF_KurHazirlama& w = f.openDetail();
    f.startCourse(with(kMan, {{"Boy", QVariant()}, {"Gfr", 100}}));
    w.PreviousHeight = 0;
    w.PreviousBsa = 1.0;
    // The area the window computes from the typed height is far from the previous one: it is not
    // questioned as a typed area would be.
    DrugFixture::type(w.cxBoy, "170");
    QCOMPARE(w.qHasta_Tedavi.field("Vya").asDouble(), 1.81);
    QCOMPARE(f.dialogs.entries().size(), 0);
    // Browsing, nothing is checked or computed.
    w.qHasta_Tedavi.cancel();
    QVERIFY(f.select(101));
    w.CheckHeight();
    w.ComputeGfr();
    w.BuildCourseFromProtocol();
    QCOMPARE(f.dialogs.entries().size(), 0);
    QCOMPARE(w.qHasta_Tedavi.field("Vya").asDouble(), 1.96);
}

QTEST_MAIN(TestCourseDoses)
#include "tst_course_doses.moc"
