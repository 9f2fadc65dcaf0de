// The drug table's model on its own: what each cell shows of the numbers it holds, the marking of
// a dose that lacks its measurement, the day cells' two styles, which cells can be typed and where
// a typed text goes, and the model's consistency under Qt's model checker.

#include "drug_table_model.h"
#include "turkish_locale.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QTest>

using namespace zev::course;
using Column = DrugTableModel::Column;

namespace {

DrugTableRow row(std::optional<double> dose, const QString& unit, ComputedDose computed)
{
    DrugTableRow r;
    r.drugId = 7;
    r.dose = dose;
    r.protocolDose = dose;
    r.unit = unit;
    r.computed = computed;
    r.unit2 = QStringLiteral("mg");
    r.administration = QStringLiteral("İV");
    r.emesis = QStringLiteral("3");
    r.days = {QStringLiteral("1. gün"), QStringLiteral("8. gün")};
    r.sequence = 4;
    return r;
}

}  // namespace

class TestDrugTableModel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { zev::test::useTurkishLocale(); }
    void cellsShowTheNumbers_data();
    void cellsShowTheNumbers();
    void missingMeasurementIsMarked();
    void dayCellsAlternate();
    void typingFollowsTheCourseState_data();
    void typingFollowsTheCourseState();
    void modelStaysConsistent();
};

void TestDrugTableModel::cellsShowTheNumbers_data()
{
    QTest::addColumn<double>("computed");
    QTest::addColumn<bool>("noDecimals");
    QTest::addColumn<QString>("shown");
    QTest::newRow("three decimals") << 1234.56 << false << "1234,560";
    QTest::newRow("whole, grouped") << 1234.56 << true << "1.235";
    QTest::newRow("half to even") << 144.5 << true << "144";
    QTest::newRow("small") << 0.5 << false << "0,500";
}

void TestDrugTableModel::cellsShowTheNumbers()
{
    QFETCH(double, computed);
    QFETCH(bool, noDecimals);
    QFETCH(QString, shown);
    DrugTableModel m;
    m.setDrugNames([](const QVariant& id) { return id.toInt() == 7 ? QStringLiteral("SİSPLATİN") : QString(); });
    m.setRows({row(75.5, QStringLiteral("mg/m²"), ComputedDose{computed, MissingInput::None, false})});
    m.setNoDecimals(noDecimals);
    auto text = [&](int c) { return m.index(0, c).data().toString(); };
    QCOMPARE(text(Column::Computed), shown);
    QCOMPARE(text(Column::Dose1), shown);
    QCOMPARE(m.index(0, Column::Computed).data(DrugTableModel::ValueRole).toDouble(), computed);
    QCOMPARE(text(Column::Drug), QStringLiteral("SİSPLATİN"));
    QCOMPARE(text(Column::Dose), QStringLiteral("75,5"));
    QCOMPARE(text(Column::DoseSpare), QStringLiteral("75,5"));
    QCOMPARE(text(Column::Sequence), QStringLiteral("4"));
    QCOMPARE(m.index(0, Column::Drug).data(DrugTableModel::ValueRole).toInt(), 7);
    QVERIFY(m.columnHasValue(Column::Day1 + 1));
    QVERIFY(!m.columnHasValue(Column::Day1 + 2));
}

void TestDrugTableModel::missingMeasurementIsMarked()
{
    DrugTableModel m;
    m.setRows({row(5, QStringLiteral("auc"), ComputedDose{std::nullopt, MissingInput::Gfr, false}),
               row(100, QStringLiteral("kBq/kg"), ComputedDose{std::nullopt, MissingInput::None, true})});
    const QModelIndex missing = m.index(0, Column::Computed);
    QCOMPARE(missing.data().toString(), QStringLiteral("Gfr Yok"));
    QVERIFY(missing.data(DrugTableModel::ValueRole).isNull());
    QCOMPARE(missing.data(Qt::ForegroundRole).value<QColor>(), QColor(190, 0, 0));
    QVERIFY(missing.data(Qt::ToolTipRole).toString().contains(QStringLiteral("Gfr Yok")));
    // An editor opened on it starts empty, not with the marker as if it were a number.
    QCOMPARE(missing.data(Qt::EditRole).toString(), QString());
    // A unit outside the rule: simply empty, unmarked.
    const QModelIndex outside = m.index(1, Column::Computed);
    QCOMPARE(outside.data().toString(), QString());
    QVERIFY(!outside.data(Qt::ForegroundRole).isValid());
}

void TestDrugTableModel::dayCellsAlternate()
{
    DrugTableModel m;
    m.setRows({row(1, QStringLiteral("mg"), ComputedDose{1.0, MissingInput::None, false})});
    QList<QColor> colours;
    for (int c = Column::Day1; c <= Column::Day8; ++c)
        colours << m.index(0, c).data(Qt::BackgroundRole).value<QColor>();
    for (int i = 0; i < colours.size(); ++i) {
        QVERIFY(colours[i].isValid());
        QCOMPARE(colours[i], colours[i % 2]);
    }
    QVERIFY(colours[0] != colours[1]);
    QVERIFY(!m.index(0, Column::Dose).data(Qt::BackgroundRole).isValid());
    QStringList captions;
    for (int c = 0; c < Column::ColumnCount; ++c)
        captions << m.headerData(c, Qt::Horizontal).toString();
    QCOMPARE(captions, (QStringList{"İlaç", "Doz", "", "Birim", "Hesaplanan", "Birim1", "Veriliş Şekli", "Emesiz",
                                    "Veriliş Zamanı", "Veriliş Zamanı", "Veriliş Zamanı", "Veriliş Zamanı",
                                    "Veriliş Zamanı", "Veriliş Zamanı", "Veriliş Zamanı", "Veriliş Zamanı", "", ""}));
}

void TestDrugTableModel::typingFollowsTheCourseState_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("typed");      // can be typed while the course is prepared
    QTest::addColumn<bool>("byHandler");  // the window's handler decides
    QTest::newRow("drug") << int(Column::Drug) << false << false;
    QTest::newRow("dose") << int(Column::Dose) << true << true;
    QTest::newRow("copy of the dose") << int(Column::Dose1) << false << false;
    QTest::newRow("unit") << int(Column::Unit) << true << true;
    QTest::newRow("computed") << int(Column::Computed) << true << true;
    QTest::newRow("second unit") << int(Column::Unit2) << true << false;
    QTest::newRow("administration") << int(Column::Administration) << true << false;
    QTest::newRow("emesis") << int(Column::Emesis) << false << false;
    QTest::newRow("first day") << int(Column::Day1) << true << false;
    QTest::newRow("last day") << int(Column::Day8) << true << false;
    QTest::newRow("spare dose") << int(Column::DoseSpare) << false << false;
    QTest::newRow("position") << int(Column::Sequence) << false << false;
}

void TestDrugTableModel::typingFollowsTheCourseState()
{
    QFETCH(int, column);
    QFETCH(bool, typed);
    QFETCH(bool, byHandler);
    DrugTableModel m;
    m.setRows({row(1, QStringLiteral("mg"), ComputedDose{1.0, MissingInput::None, false})});
    QList<int> handled;
    m.setCellHandler([&](int, DrugTableModel::Column c, const QString&) {
        handled << c;
        return true;
    });
    const QModelIndex cell = m.index(0, column);
    // Browsing: nothing can be typed.
    QVERIFY(!(m.flags(cell) & Qt::ItemIsEditable));
    QVERIFY(!m.setData(cell, QStringLiteral("x")));
    m.setEditable(true);
    QCOMPARE(bool(m.flags(cell) & Qt::ItemIsEditable), typed);
    QCOMPARE(m.setData(cell, QStringLiteral("x")), typed);
    QCOMPARE(handled, byHandler ? QList<int>{column} : QList<int>{});
    if (typed && !byHandler)
        QCOMPARE(cell.data().toString(), QStringLiteral("x"));
}

void TestDrugTableModel::modelStaysConsistent()
{
    DrugTableModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    m.setRows({row(1, QStringLiteral("mg"), ComputedDose{1.0, MissingInput::None, false}),
               row(2, QStringLiteral("mg/kg"), ComputedDose{std::nullopt, MissingInput::Weight, false})});
    m.setEditable(true);
    m.setNoDecimals(true);
    DrugTableRow changed = m.row(1);
    changed.computed = ComputedDose{140.0, MissingInput::None, false};
    m.setRow(1, changed);
    QVERIFY(m.setData(m.index(0, Column::Administration), QStringLiteral("po")));
    m.setRows({});
    QCOMPARE(m.rowCount(), 0);
}

QTEST_MAIN(TestDrugTableModel)
#include "tst_drug_table_model.moc"
