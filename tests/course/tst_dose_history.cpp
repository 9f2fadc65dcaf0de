// The dose history table built from the approved applications and their courses' drug rows:
// columns per application in the order given, one row per drug in the order first met, the
// weight and body surface of each date in the first row, regional number and date texts.

#include "dose_history.h"
#include "turkish_locale.h"

#include <QTest>

using namespace zev::course;

namespace {

// "501=01.12.2026" per approved application.
std::vector<ApprovedApplication> applications(const QStringList& specs)
{
    std::vector<ApprovedApplication> out;
    for (const QString& s : specs) {
        const QStringList p = s.split(QLatin1Char('='));
        out.push_back({p[0].toLongLong(), QDate::fromString(p[1], QStringLiteral("dd.MM.yyyy"))});
    }
    return out;
}

std::optional<double> optionalNumber(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text.toDouble();
}

// "application|drug id|drug|dose|unit|weight|bsa", numbers with '.'; an empty dose is empty.
std::vector<HistoryDose> doses(const QStringList& specs)
{
    std::vector<HistoryDose> out;
    for (const QString& s : specs) {
        const QStringList p = s.split(QLatin1Char('|'));
        out.push_back({p[0].toLongLong(), QVariant(p[1].toInt()), p[2], optionalNumber(p[3]), p[4],
                       optionalNumber(p[5]), optionalNumber(p[6])});
    }
    return out;
}

// Each row as "first|cell|cell...".
QStringList shown(const DoseHistory& h)
{
    QStringList out;
    for (const DoseHistoryRow& r : h.rows)
        out << (QStringList{r.first} + r.cells).join(QLatin1Char('|'));
    return out;
}

QStringList captions(const DoseHistory& h)
{
    QStringList out;
    for (const DoseHistoryColumn& c : h.columns)
        out << c.name + QLatin1Char('=') + c.caption;
    return out;
}

}  // namespace

class TestDoseHistory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { zev::test::useTurkishLocale(); }
    void table_data();
    void table();
    void seriesCaption();
};

void TestDoseHistory::table_data()
{
    QTest::addColumn<QStringList>("approved");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("expectedColumns");
    QTest::addColumn<QStringList>("expectedRows");

    const QStringList twoDates{"501=01.12.2026", "502=22.12.2026"};
    const QStringList twoDateColumns{"Tree_Order_501=01.12.2026 ", "Tree_Order_502=22.12.2026 "};

    QTest::newRow("two dates, two drugs")
        << twoDates
        << QStringList{"501|11|DOKSORUBİSİN|117.6|mg|80|1.96", "501|12|SİKLOFOSFAMİD|1176|mg|80|1.96",
                       "502|11|DOKSORUBİSİN|115.2|mg|78|1.92", "502|12|SİKLOFOSFAMİD|1152|mg|78|1.92"}
        << twoDateColumns
        << QStringList{"Kilo / Vya|80 / 1,96|78 / 1,92", "DOKSORUBİSİN|117,6 mg|115,2 mg",
                       "SİKLOFOSFAMİD|1176 mg|1152 mg"};

    QTest::newRow("a drug given on the second date only")
        << twoDates
        << QStringList{"501|11|DOKSORUBİSİN|117.6|mg|80|1.96", "502|11|DOKSORUBİSİN|115.2|mg|78|1.92",
                       "502|13|FLUOROURASİL|980|mg|78|1.92"}
        << twoDateColumns
        << QStringList{"Kilo / Vya|80 / 1,96|78 / 1,92", "DOKSORUBİSİN|117,6 mg|115,2 mg", "FLUOROURASİL||980 mg"};

    // Columns follow the applications' order, rows the order in which the drugs are first met.
    QTest::newRow("columns in application order, rows in the order met")
        << QStringList{"502=22.12.2026", "501=01.12.2026"}
        << QStringList{"501|12|SİKLOFOSFAMİD|1176|mg|80|1.96", "502|11|DOKSORUBİSİN|115.2|mg|78|1.92",
                       "502|12|SİKLOFOSFAMİD|1152|mg|78|1.92"}
        << QStringList{"Tree_Order_502=22.12.2026 ", "Tree_Order_501=01.12.2026 "}
        << QStringList{"Kilo / Vya|78 / 1,92|80 / 1,96", "SİKLOFOSFAMİD|1152 mg|1176 mg", "DOKSORUBİSİN|115,2 mg|"};

    QTest::newRow("a row of an application no longer approved is left out")
        << QStringList{"501=01.12.2026"}
        << QStringList{"501|11|DOKSORUBİSİN|117.6|mg|80|1.96", "502|11|DOKSORUBİSİN|115.2|mg|78|1.92",
                       "502|13|FLUOROURASİL|980|mg|78|1.92"}
        << QStringList{"Tree_Order_501=01.12.2026 "}
        << QStringList{"Kilo / Vya|80 / 1,96", "DOKSORUBİSİN|117,6 mg"};

    QTest::newRow("no approved application")
        << QStringList{} << QStringList{} << QStringList{} << QStringList{"Kilo / Vya"};

    QTest::newRow("an approved date without drugs keeps its column empty")
        << twoDates << QStringList{"502|11|DOKSORUBİSİN|115.2|mg|78|1.92"} << twoDateColumns
        << QStringList{"Kilo / Vya||78 / 1,92", "DOKSORUBİSİN||115,2 mg"};

    QTest::newRow("empty dose and measurements are not shown as 0")
        << QStringList{"501=01.12.2026"} << QStringList{"501|14|KARBOPLATİN||mg||"}
        << QStringList{"Tree_Order_501=01.12.2026 "} << QStringList{"Kilo / Vya| / ", "KARBOPLATİN|mg"};

    QTest::newRow("the same application twice is one column")
        << QStringList{"501=01.12.2026", "501=01.12.2026"} << QStringList{"501|11|DOKSORUBİSİN|50|mg|80|1.96"}
        << QStringList{"Tree_Order_501=01.12.2026 "} << QStringList{"Kilo / Vya|80 / 1,96", "DOKSORUBİSİN|50 mg"};
}

void TestDoseHistory::table()
{
    QFETCH(QStringList, approved);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, expectedColumns);
    QFETCH(QStringList, expectedRows);
    const DoseHistory h = buildDoseHistory(QStringLiteral("1"), applications(approved), doses(rows));
    QCOMPARE(captions(h), expectedColumns);
    QCOMPARE(shown(h), expectedRows);
}

void TestDoseHistory::seriesCaption()
{
    QCOMPARE(buildDoseHistory(QStringLiteral("3"), {}, {}).seriesCaption, QStringLiteral("3. Seri "));
    const DoseHistory h = buildDoseHistory(QStringLiteral("1"), applications({"501=01.12.2026"}),
                                           doses({"501|11|DOKSORUBİSİN|50|mg|80|1.96"}));
    QVERIFY(h.rowOf(QVariant(11)));
    QCOMPARE(h.rowOf(QVariant(11))->first, QStringLiteral("DOKSORUBİSİN"));
    QVERIFY(!h.rowOf(QVariant(12)));
    QVERIFY(!h.rowOf(QVariant()));
}

QTEST_GUILESS_MAIN(TestDoseHistory)
#include "tst_dose_history.moc"
