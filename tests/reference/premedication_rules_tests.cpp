// The one-active-text-per-drug rule of the premedication window, over tables of list rows.

#include "premedication_rules.h"

#include <QTest>

using namespace zev;

namespace {

// "Drug:status" items, in list order.
QList<PremedicationStatusRow> rowsOf(const QStringList& items)
{
    QList<PremedicationStatusRow> rows;
    for (const QString& item : items) {
        const qsizetype colon = item.lastIndexOf(':');
        rows.append({item.left(colon), item.mid(colon + 1)});
    }
    return rows;
}

}  // namespace

class TstPremedicationRules : public QObject {
    Q_OBJECT

private slots:
    void secondActiveSelection_data();
    void secondActiveSelection();
};

void TstPremedicationRules::secondActiveSelection_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("expected");  // the row named in the warning; -1 when the rule holds

    QTest::newRow("empty list") << QStringList{} << -1;
    QTest::newRow("one active") << QStringList{"Paklitaksel:1"} << -1;
    QTest::newRow("one drug, one active of two") << QStringList{"Paklitaksel:0", "Paklitaksel:1"} << -1;
    QTest::newRow("two drugs active") << QStringList{"Paklitaksel:1", "Dosetaksel:1"} << -1;
    QTest::newRow("same drug twice active") << QStringList{"Paklitaksel:1", "Paklitaksel:1"} << 1;
    QTest::newRow("pair apart, inactive between")
        << QStringList{"Sisplatin:1", "Paklitaksel:1", "Sisplatin:0", "Sisplatin:1"} << 3;
    // The scan goes by the earlier row of a pair: the pair of the first active row wins even
    // when another pair closes sooner.
    QTest::newRow("first row's pair before a nearer pair")
        << QStringList{"Sisplatin:1", "Paklitaksel:1", "Paklitaksel:1", "Sisplatin:1"} << 3;
    QTest::newRow("three active, the second is named")
        << QStringList{"Sisplatin:1", "Sisplatin:1", "Sisplatin:1"} << 1;
    QTest::newRow("names compared with case") << QStringList{"Paklitaksel:1", "paklitaksel:1"} << -1;
    QTest::newRow("Turkish letters compared exactly") << QStringList{"İfosfamid:1", "Ifosfamid:1"} << -1;
    QTest::newRow("trailing blank makes another name") << QStringList{"Paklitaksel:1", "Paklitaksel :1"} << -1;
    QTest::newRow("only the text 1 is active")
        << QStringList{"Paklitaksel:Aktif", "Paklitaksel:1", "Paklitaksel: 1", "Paklitaksel:"} << -1;
    QTest::newRow("empty names pair too") << QStringList{":1", ":1"} << 1;
}

void TstPremedicationRules::secondActiveSelection()
{
    QFETCH(QStringList, rows);
    QFETCH(int, expected);
    const std::optional<int> found = zev::secondActiveSelection(rowsOf(rows));
    QCOMPARE(found.value_or(-1), expected);
}

QTEST_APPLESS_MAIN(TstPremedicationRules)
#include "premedication_rules_tests.moc"
