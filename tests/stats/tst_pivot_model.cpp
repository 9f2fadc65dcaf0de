// The pivot model over a small set of drug rows: counts and averages per row and column group,
// subtotals and the grand total, filters, sorting, moving fields between areas, and reading the
// records again with the layout kept.

#include "pivot_model.h"
#include "turkish_locale.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

using namespace zev::stats;

namespace {

const QStringList kFields{"ILAC", "DOKTOR_AD", "BOY", "KİLO", "GFR", "CINSIYET", "KUR_TARIHI"};

QVariantList rec(const char* drug, const char* doctor, int boy, int kilo, QVariant gfr, QVariant sex, QDate date)
{
    return {QString::fromUtf8(drug), QString::fromUtf8(doctor), boy, kilo, gfr, sex, date};
}

// Six drug rows: three drugs whose Turkish order (C < Ç < D) differs from the code-point order,
// two doctors, empty GFR and sex values.
std::shared_ptr<PivotData> sixRecords()
{
    const QDate d1(2026, 12, 1), d2(2026, 12, 2), d3(2026, 12, 3);
    return PivotData::fromRows(kFields, {
        rec("Dosetaksel", "Dr. Ali", 170, 70, 90.0, "E", d1),
        rec("Dosetaksel", "Dr. Ali", 160, 61, QVariant(), "K", d1),
        rec("Dosetaksel", "Dr. Can", 180, 80, 60.0, "E", d2),
        rec("Çisplatin", "Dr. Ali", 150, 50, 100.0, "K", d2),
        rec("Cetuksimab", "Dr. Can", 175, 75, 80.0, "E", d3),
        rec("Çisplatin", "Dr. Can", 165, 66, QVariant(), QVariant(), d3),
    });
}

// The header line, then each row: cells joined by "|".
QStringList dump(const PivotModel& m)
{
    QStringList out;
    QStringList header;
    for (int c = 0; c < m.columnCount(); ++c)
        header << m.headerData(c, Qt::Horizontal).toString();
    out << header.join(u'|');
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m.columnCount(); ++c)
            cells << m.data(m.index(r, c)).toString();
        out << cells.join(u'|');
    }
    return out;
}

int field(const PivotModel& m, const QString& name)
{
    const int f = m.fieldIndex(name);
    if (f < 0)
        qFatal("no field %s", qPrintable(name));
    return f;
}

}  // namespace

class TstPivotModel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { zev::test::useTurkishLocale(); }

    void layouts_data();
    void layouts();
    void averageIsExactBehindItsText();
    void movingFields();
    void summaryFollowsTheFieldKind();
    void filterKeptByValueWhenReadAgain();
    void emptyData();
    void changesInAnUpdateAreComputedOnce();
    void valuesShownByTheirCaptions();
};

void TstPivotModel::layouts_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("dataFields");  // "NAME" counted, "NAME:avg" averaged
    QTest::addColumn<QStringList>("excluded");    // "NAME=value text"
    QTest::addColumn<QStringList>("descending");
    QTest::addColumn<QStringList>("noTotals");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("heights and weights per drug and doctor")
        << QStringList{"ILAC"} << QStringList{"DOKTOR_AD"} << QStringList{"BOY:avg", "KİLO:avg"} << QStringList{}
        << QStringList{} << QStringList{}
        << QStringList{
               "ILAC|Dr. Ali - BOY (Ortalama)|Dr. Ali - KİLO (Ortalama)|Dr. Can - BOY (Ortalama)|Dr. Can - KİLO (Ortalama)",
               "Cetuksimab|||175,00|75,00",
               "Çisplatin|150,00|50,00|165,00|66,00",
               "Dosetaksel|165,00|65,50|180,00|80,00",
               "Genel Toplam|160,00|60,33|173,33|73,67",
           };
    QTest::newRow("empty values are left out of the average")
        << QStringList{"CINSIYET"} << QStringList{} << QStringList{"GFR:avg"} << QStringList{} << QStringList{}
        << QStringList{}
        << QStringList{"CINSIYET|GFR (Ortalama)", "(Boş)|", "E|76,67", "K|100,00", "Genel Toplam|82,50"};
    QTest::newRow("a count counts the values given")
        << QStringList{"CINSIYET"} << QStringList{} << QStringList{"GFR"} << QStringList{} << QStringList{}
        << QStringList{} << QStringList{"CINSIYET|GFR (Sayı)", "(Boş)|", "E|3", "K|1", "Genel Toplam|4"};
    QTest::newRow("no data field: the records are counted")
        << QStringList{"CINSIYET"} << QStringList{} << QStringList{} << QStringList{} << QStringList{}
        << QStringList{} << QStringList{"CINSIYET|Kayıt Sayısı", "(Boş)|1", "E|3", "K|2", "Genel Toplam|6"};
    QTest::newRow("subtotal after each group of the outer field")
        << QStringList{"DOKTOR_AD", "ILAC"} << QStringList{} << QStringList{} << QStringList{} << QStringList{}
        << QStringList{}
        << QStringList{"DOKTOR_AD|ILAC|Kayıt Sayısı", "Dr. Ali|Çisplatin|1", "Dr. Ali|Dosetaksel|2",
                       "Dr. Ali Toplam||3", "Dr. Can|Cetuksimab|1", "Dr. Can|Çisplatin|1", "Dr. Can|Dosetaksel|1",
                       "Dr. Can Toplam||3", "Genel Toplam||6"};
    QTest::newRow("no subtotals for a field without totals")
        << QStringList{"DOKTOR_AD", "ILAC"} << QStringList{} << QStringList{"KİLO:avg"} << QStringList{}
        << QStringList{} << QStringList{"DOKTOR_AD"}
        << QStringList{"DOKTOR_AD|ILAC|KİLO (Ortalama)", "Dr. Ali|Çisplatin|50,00", "Dr. Ali|Dosetaksel|65,50",
                       "Dr. Can|Cetuksimab|75,00", "Dr. Can|Çisplatin|66,00", "Dr. Can|Dosetaksel|80,00",
                       "Genel Toplam||67,00"};
    QTest::newRow("a filter on a field of the filter area")
        << QStringList{"ILAC"} << QStringList{} << QStringList{"BOY:avg"} << QStringList{"CINSIYET=E"}
        << QStringList{} << QStringList{}
        << QStringList{"ILAC|BOY (Ortalama)", "Çisplatin|157,50", "Dosetaksel|160,00", "Genel Toplam|158,33"};
    QTest::newRow("filters on a row field and on the empty value")
        << QStringList{"ILAC"} << QStringList{} << QStringList{} << QStringList{"ILAC=Dosetaksel", "CINSIYET=(Boş)"}
        << QStringList{} << QStringList{}
        << QStringList{"ILAC|Kayıt Sayısı", "Cetuksimab|1", "Çisplatin|1", "Genel Toplam|2"};
    QTest::newRow("descending")
        << QStringList{"ILAC"} << QStringList{} << QStringList{} << QStringList{} << QStringList{"ILAC"}
        << QStringList{}
        << QStringList{"ILAC|Kayıt Sayısı", "Dosetaksel|3", "Çisplatin|2", "Cetuksimab|1", "Genel Toplam|6"};
    QTest::newRow("dates in order, descending")
        << QStringList{"KUR_TARIHI"} << QStringList{} << QStringList{"KİLO:avg"} << QStringList{}
        << QStringList{"KUR_TARIHI"} << QStringList{}
        << QStringList{"KUR_TARIHI|KİLO (Ortalama)", "03.12.2026|70,50", "02.12.2026|65,00", "01.12.2026|65,50",
                       "Genel Toplam|67,00"};
    QTest::newRow("numbers in numeric order")
        << QStringList{"BOY"} << QStringList{} << QStringList{} << QStringList{"BOY=170", "BOY=175"}
        << QStringList{} << QStringList{}
        << QStringList{"BOY|Kayıt Sayısı", "150|1", "160|1", "165|1", "180|1", "Genel Toplam|4"};
    QTest::newRow("columns only")
        << QStringList{} << QStringList{"CINSIYET"} << QStringList{} << QStringList{} << QStringList{}
        << QStringList{}
        << QStringList{"|(Boş) - Kayıt Sayısı|E - Kayıt Sayısı|K - Kayıt Sayısı", "Genel Toplam|1|3|2"};
    QTest::newRow("two column fields, descending outer")
        << QStringList{"ILAC"} << QStringList{"DOKTOR_AD", "CINSIYET"} << QStringList{} << QStringList{"ILAC=Cetuksimab"}
        << QStringList{"DOKTOR_AD"} << QStringList{}
        << QStringList{"ILAC|Dr. Can / (Boş) - Kayıt Sayısı|Dr. Can / E - Kayıt Sayısı|Dr. Ali / E - Kayıt Sayısı|"
                       "Dr. Ali / K - Kayıt Sayısı",
                       "Çisplatin|1|||1", "Dosetaksel||1|1|1", "Genel Toplam|1|1|1|2"};
}

void TstPivotModel::layouts()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, dataFields);
    QFETCH(QStringList, excluded);
    QFETCH(QStringList, descending);
    QFETCH(QStringList, noTotals);
    QFETCH(QStringList, expected);

    PivotModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    m.setPivotData(sixRecords());
    for (const QString& name : rows)
        m.moveField(field(m, name), PivotArea::Row);
    for (const QString& name : columns)
        m.moveField(field(m, name), PivotArea::Column);
    for (const QString& spec : dataFields) {
        const QStringList parts = spec.split(u':');
        const int f = field(m, parts[0]);
        m.moveField(f, PivotArea::Data);
        m.setSummary(f, parts.size() > 1 ? PivotSummary::Average : PivotSummary::Count);
    }
    for (const QString& spec : excluded) {
        const QStringList parts = spec.split(u'=');
        const int f = field(m, parts[0]);
        QSet<int> out = m.excluded(f);
        int found = -1;
        for (int p = 0; p < m.pivotData()->valueCount(f); ++p)
            if (m.valueText(f, p) == parts[1])
                found = p;
        QVERIFY2(found >= 0, qPrintable(spec));
        out.insert(found);
        m.setExcluded(f, out);
    }
    for (const QString& name : descending)
        m.setSortOrder(field(m, name), Qt::DescendingOrder);
    for (const QString& name : noTotals)
        m.setShowTotals(field(m, name), false);

    QCOMPARE(dump(m), expected);
}

void TstPivotModel::averageIsExactBehindItsText()
{
    PivotModel m;
    m.setPivotData(sixRecords());
    m.moveField(field(m, "DOKTOR_AD"), PivotArea::Column);
    m.moveField(field(m, "KİLO"), PivotArea::Data);
    m.setSummary(field(m, "KİLO"), PivotSummary::Average);
    // Grand total of Dr. Ali: (70 + 61 + 50) / 3, shown rounded, held exactly for the export.
    const QModelIndex cell = m.index(m.rowCount() - 1, 1);
    QCOMPARE(m.data(cell).toString(), QStringLiteral("60,33"));
    QCOMPARE(m.data(cell, PivotModel::ValueRole).toDouble(), 181.0 / 3.0);
    QCOMPARE(m.data(cell, PivotModel::RowKindRole).toInt(), int(PivotModel::GrandTotal));
}

void TstPivotModel::movingFields()
{
    PivotModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    m.setPivotData(sixRecords());
    const int ilac = field(m, "ILAC"), doktor = field(m, "DOKTOR_AD"), sex = field(m, "CINSIYET");
    m.moveField(ilac, PivotArea::Row);
    m.moveField(sex, PivotArea::Row);
    m.moveField(doktor, PivotArea::Column);
    QCOMPARE(m.fieldsIn(PivotArea::Row), (QList<int>{ilac, sex}));

    // Into another area at a position: it leaves its former area.
    m.moveField(sex, PivotArea::Column, 0);
    QCOMPARE(m.fieldsIn(PivotArea::Row), QList<int>{ilac});
    QCOMPARE(m.fieldsIn(PivotArea::Column), (QList<int>{sex, doktor}));
    QCOMPARE(m.area(sex), PivotArea::Column);
    QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("(Boş) / Dr. Can - Kayıt Sayısı"));

    // Within its area: to the end.
    m.moveField(sex, PivotArea::Column, 1);
    QCOMPARE(m.fieldsIn(PivotArea::Column), (QList<int>{doktor, sex}));
    QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Dr. Ali / E - Kayıt Sayısı"));

    // Back to no area: the table no longer groups by it.
    m.moveField(ilac, PivotArea::None);
    QVERIFY(m.fieldsIn(PivotArea::Row).isEmpty());
    QCOMPARE(m.rowCount(), 1);
    QCOMPARE(m.data(m.index(0, 0)).toString(), PivotModel::kGrandTotal);
    QCOMPARE(m.fieldsIn(PivotArea::None).size(), kFields.size() - 2);
}

void TstPivotModel::summaryFollowsTheFieldKind()
{
    PivotModel m;
    m.setPivotData(sixRecords());
    const int ilac = field(m, "ILAC"), gfr = field(m, "GFR");
    QVERIFY(!m.canAverage(ilac));
    QVERIFY(m.canAverage(gfr));
    m.moveField(ilac, PivotArea::Data);
    m.setSummary(ilac, PivotSummary::Average);
    QCOMPARE(m.summary(ilac), PivotSummary::Count);
    QCOMPARE(dump(m), (QStringList{"|ILAC (Sayı)", "Genel Toplam|6"}));
}

void TstPivotModel::filterKeptByValueWhenReadAgain()
{
    PivotModel m;
    m.setPivotData(sixRecords());
    const int ilac = field(m, "ILAC");
    m.moveField(ilac, PivotArea::Row);
    m.setSortOrder(ilac, Qt::DescendingOrder);
    m.setExcluded(field(m, "DOKTOR_AD"), {m.pivotData()->positionOf(field(m, "DOKTOR_AD"), QStringLiteral("Dr. Can"))});

    // Read again with a new doctor whose name sorts first: the positions change, the filter
    // still leaves out Dr. Can only.
    auto records = QList<QVariantList>{rec("Dosetaksel", "Dr. Ahmet", 170, 70, 1.0, "E", QDate(2026, 12, 4)),
                                       rec("Cetuksimab", "Dr. Can", 170, 70, 1.0, "E", QDate(2026, 12, 4)),
                                       rec("Çisplatin", "Dr. Ali", 170, 70, 1.0, "K", QDate(2026, 12, 4))};
    m.replacePivotData(PivotData::fromRows(kFields, records));
    QCOMPARE(m.fieldsIn(PivotArea::Row), QList<int>{ilac});
    QCOMPARE(m.sortOrder(ilac), Qt::DescendingOrder);
    QCOMPARE(dump(m), (QStringList{"ILAC|Kayıt Sayısı", "Dosetaksel|1", "Çisplatin|1", "Genel Toplam|2"}));
}

void TstPivotModel::emptyData()
{
    PivotModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    m.setPivotData(PivotData::fromRows(kFields, {}));
    m.moveField(field(m, "ILAC"), PivotArea::Row);
    m.moveField(field(m, "DOKTOR_AD"), PivotArea::Column);
    m.moveField(field(m, "BOY"), PivotArea::Data);
    // The grand total row stands alone, with no doctor to make a column.
    QCOMPARE(dump(m), (QStringList{"ILAC", "Genel Toplam"}));
}

void TstPivotModel::changesInAnUpdateAreComputedOnce()
{
    PivotModel m;
    m.setPivotData(sixRecords());
    QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
    m.beginUpdate();
    m.moveField(field(m, "ILAC"), PivotArea::Row);
    m.beginUpdate();
    m.moveField(field(m, "BOY"), PivotArea::Data);
    m.setSummary(field(m, "BOY"), PivotSummary::Average);
    m.endUpdate();
    QCOMPARE(resets.count(), 0);
    m.endUpdate();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(dump(m).last(), QStringLiteral("Genel Toplam|166,67"));
}

void TstPivotModel::valuesShownByTheirCaptions()
{
    PivotModel m;
    m.setValueCaptions("cinsiyet", {{"E", "Erkek"}, {"K", "Kadın"}});
    m.setPivotData(sixRecords());
    m.moveField(field(m, "CINSIYET"), PivotArea::Row);
    QCOMPARE(dump(m), (QStringList{"CINSIYET|Kayıt Sayısı", "(Boş)|1", "Erkek|3", "Kadın|2", "Genel Toplam|6"}));
}

QTEST_MAIN(TstPivotModel)
#include "tst_pivot_model.moc"
