// The grid's sorting on large and changing columns: the order is the one the pairwise Turkish
// comparison gives (ties keep their order, empty values first), and a value changed after a
// sort is placed by its new value, never by the rank it had.

#include "dataset_table_model.h"
#include "turkish_locale.h"

#include <QStandardItemModel>
#include <QTest>
#include <algorithm>

using namespace zev::ui;

namespace {

constexpr int kSortRole = DatasetTableModel::SortRole;

// A one-column source: each value stored under the sort role, its row number as the text.
void fill(QStandardItemModel& model, const QVariantList& values)
{
    model.clear();
    model.setColumnCount(1);
    for (int r = 0; r < values.size(); ++r) {
        auto* item = new QStandardItem(QString::number(r));
        item->setData(values[r], kSortRole);
        model.appendRow(item);
    }
}

// The source rows in the proxy's order.
QList<int> shownOrder(const QSortFilterProxyModel& proxy)
{
    QList<int> out;
    for (int r = 0; r < proxy.rowCount(); ++r)
        out << proxy.mapToSource(proxy.index(r, 0)).row();
    return out;
}

// The order a stable sort with the pairwise comparison gives.
QList<int> pairwiseOrder(const QVariantList& values, Qt::SortOrder order)
{
    QList<int> rows;
    for (int r = 0; r < values.size(); ++r)
        rows << r;
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const int c = compareSortValues(values[a], values[b]);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    return rows;
}

}  // namespace

class TstUiSortRanks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { zev::test::useTurkishLocale(); }

    void sortsWithTiesAndEmptyValues_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QList<int>>("ascending");
        QTest::newRow("surnames with ties and empties")
            << QVariantList{"Şahin", "", "çelik", "Çelik", QVariant(), "Işık", "İnce", "Şahin", "ılgaz", "Ceylan", ""}
            << QList<int>{1, 4, 10, 9, 2, 3, 8, 5, 6, 0, 7};
        QTest::newRow("numbers with ties") << QVariantList{5.0, QVariant(), 2.5, 5.0, -1.0, 2.5}
                                           << QList<int>{1, 4, 2, 5, 0, 3};
        QTest::newRow("dates with ties")
            << QVariantList{QDateTime(QDate(2026, 3, 1), QTime(9, 0)), QVariant(), QDateTime(QDate(2025, 1, 1), QTime()),
                            QDateTime(QDate(2026, 3, 1), QTime(9, 0))}
            << QList<int>{1, 2, 0, 3};
        QTest::newRow("all empty") << QVariantList{"", QVariant(), ""} << QList<int>{0, 1, 2};
    }
    void sortsWithTiesAndEmptyValues()
    {
        QFETCH(QVariantList, values);
        QFETCH(QList<int>, ascending);
        QStandardItemModel source;
        fill(source, values);
        TurkishSortProxy proxy;
        proxy.setSourceModel(&source);
        proxy.sort(0, Qt::AscendingOrder);
        QCOMPARE(shownOrder(proxy), ascending);
        QCOMPARE(shownOrder(proxy), pairwiseOrder(values, Qt::AscendingOrder));
        proxy.sort(0, Qt::DescendingOrder);
        QCOMPARE(shownOrder(proxy), pairwiseOrder(values, Qt::DescendingOrder));
    }

    // A column of clinic size with a skewed set of names: the same order as the pairwise one.
    void largeColumnMatchesThePairwiseOrder()
    {
        const QStringList names{"Yılmaz", "YILMAZ", "Kaya", "Demir", "Şahin", "Çelik", "Öztürk", "Işık", "İnce",
                                "ışık", "Ünal", "Güneş", "", "Aydın", "Özdemir", "Arslan", "Doğan", "Kılıç"};
        QVariantList values;
        quint32 seed = 12345;
        for (int i = 0; i < 20000; ++i) {
            seed = seed * 1103515245u + 12345u;
            const quint32 pick = (seed >> 16) % 100;
            // Half the rows share the three commonest names.
            const int n = pick < 50 ? int(pick % 3) : int(pick % quint32(names.size()));
            values << (i % 997 == 0 ? QVariant() : QVariant(names[n]));
        }
        QStandardItemModel source;
        fill(source, values);
        TurkishSortProxy proxy;
        proxy.setSourceModel(&source);
        proxy.sort(0, Qt::AscendingOrder);
        QCOMPARE(shownOrder(proxy), pairwiseOrder(values, Qt::AscendingOrder));
    }

    void aChangedValueIsPlacedByItsNewValue()
    {
        const QVariantList values{"Kaya", "Ceylan", "Şahin", "Demir"};
        QStandardItemModel source;
        fill(source, values);
        TurkishSortProxy proxy;
        proxy.setSourceModel(&source);
        proxy.sort(0, Qt::AscendingOrder);
        QCOMPARE(shownOrder(proxy), (QList<int>{1, 3, 0, 2}));
        source.item(2)->setData("Acar", kSortRole);  // Şahin becomes Acar: now first
        QCOMPARE(shownOrder(proxy), (QList<int>{2, 1, 3, 0}));
        auto* added = new QStandardItem("4");
        added->setData("Çakır", kSortRole);
        source.appendRow(added);
        QCOMPARE(shownOrder(proxy), (QList<int>{2, 1, 4, 3, 0}));
        source.removeRow(1);  // Ceylan goes; the rows after it move up
        QCOMPARE(shownOrder(proxy), (QList<int>{1, 3, 2, 0}));
        fill(source, {"Zeki", "Ali"});  // a reset
        QCOMPARE(shownOrder(proxy), (QList<int>{1, 0}));
    }

    void aNewSourceIsRankedAfresh()
    {
        QStandardItemModel first, second;
        fill(first, {"B", "A", "C"});
        fill(second, {"c", "a"});
        TurkishSortProxy proxy;
        proxy.setSourceModel(&first);
        proxy.sort(0);
        QCOMPARE(shownOrder(proxy), (QList<int>{1, 0, 2}));
        proxy.setSourceModel(&second);
        proxy.sort(0);
        QCOMPARE(shownOrder(proxy), (QList<int>{1, 0}));
        fill(first, {"A", "B"});  // the old source no longer reaches the proxy
        QCOMPARE(shownOrder(proxy), (QList<int>{1, 0}));
    }
};

QTEST_MAIN(TstUiSortRanks)
#include "tst_ui_sort_ranks.moc"
