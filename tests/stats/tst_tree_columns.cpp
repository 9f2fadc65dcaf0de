// Tree lists built column by column: AddTreeColumn's caption, name, tag, value type and
// alignment, the texts shown and exported, ResetTree, and hiding columns for a while.

#include "export_fixture.h"
#include "grid_export.h"
#include "tree_columns.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QXmlStreamReader>

using namespace zev;
using namespace zev::test;
using zev::stats::TreeValueType;

Q_DECLARE_METATYPE(zev::stats::TreeValueType)

namespace {

// Paints nothing; shows what the tree's delegate would put in a cell.
struct Probe : stats::TreeColumnDelegate {
    using TreeColumnDelegate::initStyleOption;
};

QStyleOptionViewItem styleOf(const QModelIndex& index)
{
    Probe probe;
    QStyleOptionViewItem option;
    probe.initStyleOption(&option, index);
    return option;
}

const int kNoAlignment = -1;

}  // namespace

class TstTreeColumns : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { useTurkishLocale(); }

    void columnSettings_data();
    void columnSettings();
    void firstColumnTakesTheBlankOne();
    void valuesShownByType_data();
    void valuesShownByType();
    void exportWritesTheShownTextsAndTypes();
    void resetRemovesNodesAndColumns();
    void hiddenColumnsGuardRestores();
};

void TstTreeColumns::columnSettings_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("align");
    QTest::addColumn<TreeValueType>("expectedType");
    QTest::addColumn<int>("expectedAlign");

    const int left = int(Qt::AlignLeft | Qt::AlignVCenter), right = int(Qt::AlignRight | Qt::AlignVCenter);
    QTest::newRow("D, L") << "D" << "L" << TreeValueType::DateTime << left;
    QTest::newRow("F, R") << "F" << "R" << TreeValueType::Float << right;
    QTest::newRow("I, empty alignment") << "I" << "" << TreeValueType::Integer << left;
    QTest::newRow("S, L") << "S" << "L" << TreeValueType::String << left;
    QTest::newRow("empty type, R") << "" << "R" << TreeValueType::String << right;
    QTest::newRow("other letters keep the defaults") << "X" << "C" << TreeValueType::Default << kNoAlignment;
    QTest::newRow("lower case is another letter") << "f" << "r" << TreeValueType::Default << kNoAlignment;
}

void TstTreeColumns::columnSettings()
{
    QFETCH(QString, type);
    QFETCH(QString, align);
    QFETCH(TreeValueType, expectedType);
    QFETCH(int, expectedAlign);

    QTreeWidget tree;
    tree.setSortingEnabled(true);
    tree.header()->setSectionsMovable(true);
    QCOMPARE(stats::AddTreeColumn("Tree_Doz_0", "Tarih", tree, 5, "D", "L"), 0);
    const int column = stats::AddTreeColumn("Tree_Doz_1", "Uygulanan Doz", tree, 42, type, align);
    QCOMPARE(column, 1);
    QCOMPARE(tree.columnCount(), 2);

    QTreeWidgetItem* header = tree.headerItem();
    QCOMPARE(header->text(1), "Uygulanan Doz");
    QCOMPARE(Qt::Alignment(header->textAlignment(1)), Qt::AlignCenter);
    QCOMPARE(header->data(1, Qt::UserRole).toInt(), 42);
    QCOMPARE(stats::treeColumnTag(tree, 1), 42);
    QCOMPARE(stats::treeColumnTag(tree, 0), 5);
    QCOMPARE(stats::treeColumnName(tree, 1), "Tree_Doz_1");
    QCOMPARE(stats::treeColumn(tree, "Tree_Doz_1"), 1);
    QCOMPARE(stats::treeColumn(tree, "tree_doz_1"), 1);
    QCOMPARE(stats::treeColumn(tree, "Tree_Doz_0"), 0);
    QCOMPARE(stats::treeColumn(tree, "Tree_Doz_2"), -1);
    QCOMPARE(stats::treeColumnType(tree, 1), expectedType);
    QVERIFY(!tree.isSortingEnabled());
    QVERIFY(!tree.header()->sectionsMovable());

    auto* item = new QTreeWidgetItem(&tree, {"23.12.2026", "12"});
    item->setTextAlignment(1, Qt::AlignHCenter);  // the item's own alignment, the default
    const QModelIndex index = tree.model()->index(0, 1);
    const auto alignment = stats::TreeColumnDelegate::alignmentOf(index);
    QCOMPARE(alignment.has_value(), expectedAlign != kNoAlignment);
    const Qt::Alignment painted = styleOf(index).displayAlignment;
    QCOMPARE(painted, expectedAlign == kNoAlignment ? Qt::Alignment(Qt::AlignHCenter) : Qt::Alignment(expectedAlign));

    // Read-only: no editor.
    QAbstractItemDelegate* delegate = tree.itemDelegateForColumn(1);
    QVERIFY(qobject_cast<stats::TreeColumnDelegate*>(delegate));
    QCOMPARE(delegate->createEditor(tree.viewport(), QStyleOptionViewItem(), index), nullptr);
}

void TstTreeColumns::firstColumnTakesTheBlankOne()
{
    QTreeWidget fresh;
    QCOMPARE(fresh.columnCount(), 1);
    QCOMPARE(stats::AddTreeColumn("A", "Birinci", fresh, 1, "S", "L"), 0);
    QCOMPARE(stats::AddTreeColumn("B", "İkinci", fresh, 2, "S", "L"), 1);
    QCOMPARE(fresh.columnCount(), 2);
    QCOMPARE(fresh.headerItem()->text(0), "Birinci");

    // A column with a caption is a column of its own.
    QTreeWidget labelled;
    labelled.setHeaderLabels({"Var"});
    QCOMPARE(stats::AddTreeColumn("A", "Yeni", labelled, 1, "S", "L"), 1);
    QCOMPARE(labelled.headerItem()->text(0), "Var");
}

void TstTreeColumns::valuesShownByType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("F number") << "F" << QVariant(144.5) << "144,5";
    QTest::newRow("F text with point") << "F" << QVariant("144.5") << "144,5";
    QTest::newRow("F regional text") << "F" << QVariant("1,25") << "1,25";
    QTest::newRow("F whole") << "F" << QVariant(2.0) << "2";
    QTest::newRow("F not a number") << "F" << QVariant("yok") << "yok";
    QTest::newRow("I half to even down") << "I" << QVariant(2.5) << "2";
    QTest::newRow("I half to even up") << "I" << QVariant(3.5) << "4";
    QTest::newRow("I text") << "I" << QVariant("7") << "7";
    QTest::newRow("D date-time") << "D" << QVariant(QDateTime(QDate(2026, 12, 23), QTime(14, 30))) << "23.12.2026 14:30:00";
    QTest::newRow("D date") << "D" << QVariant(QDate(2026, 1, 5)) << "05.01.2026";
    QTest::newRow("D text") << "D" << QVariant("5.1.2026") << "05.01.2026";
    QTest::newRow("D empty date") << "D" << QVariant(QDate(1899, 1, 30)) << "";
    QTest::newRow("S number") << "S" << QVariant(144.5) << "144,5";
    QTest::newRow("S text") << "S" << QVariant("Ankara'da") << "Ankara'da";
    QTest::newRow("empty type, date") << "" << QVariant(QDate(2026, 12, 23)) << "23.12.2026";
    QTest::newRow("empty value") << "F" << QVariant() << "";
}

void TstTreeColumns::valuesShownByType()
{
    QFETCH(QString, type);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);

    QTreeWidget tree;
    stats::ResetTree(tree);
    stats::AddTreeColumn("Tree_Doz_0", "Değer", tree, 0, type, "L");
    auto* item = new QTreeWidgetItem(&tree);
    item->setData(0, Qt::DisplayRole, value);
    const QModelIndex index = tree.model()->index(0, 0);

    auto* delegate = qobject_cast<stats::TreeColumnDelegate*>(tree.itemDelegateForColumn(0));
    QVERIFY(delegate);
    QCOMPARE(delegate->shownText(index, tree.locale()), shown);
    if (value.isValid())
        QCOMPARE(styleOf(index).text, shown);
}

void TstTreeColumns::exportWritesTheShownTextsAndTypes()
{
    ExportFixture f;
    QTreeWidget tree;
    stats::ResetTree(tree);
    stats::AddTreeColumn("Tree_Doz_0", "Tarih", tree, 0, "D", "L");
    stats::AddTreeColumn("Tree_Doz_1", "Doz", tree, 1, "F", "R");
    stats::AddTreeColumn("Tree_Doz_2", "Kür", tree, 2, "I", "R");
    stats::AddTreeColumn("Tree_Doz_3", "İlaç", tree, 3, "S", "L");
    auto* row = new QTreeWidgetItem(&tree);
    row->setData(0, Qt::DisplayRole, QDateTime(QDate(2026, 3, 4), QTime(9, 15)));
    row->setData(1, Qt::DisplayRole, QString("144.5"));
    row->setData(2, Qt::DisplayRole, 3.0);
    row->setData(3, Qt::DisplayRole, QString("Sisplatin; İV"));

    f.dialogs.answerSaveFile(f.report("doz.txt"));
    stats::ExportTree(f.place(), 2, tree, "Doz Geçmişi");
    // The field holding the separator is quoted, so the row keeps its four fields.
    QCOMPARE(readText(f.report("doz.txt")), "Tarih;Doz;Kür;İlaç\r\n04.03.2026 09:15:00;144,5;3;\"Sisplatin; İV\"\r\n");

    f.dialogs.answerSaveFile(f.report("doz.xml"));
    stats::ExportTree(f.place(), 1, tree, "Doz Geçmişi");
    QXmlStreamReader x(readBytes(f.report("doz.xml")));
    QStringList types, values;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"cell") {
            types << x.attributes().value("type").toString();
            values << x.attributes().value("value").toString();
        }
    }
    QVERIFY(!x.hasError());
    QCOMPARE(types, (QStringList{"datetime", "number", "number", ""}));
    QCOMPARE(values, (QStringList{"2026-03-04T09:15:00", "144.5", "3", ""}));
}

void TstTreeColumns::resetRemovesNodesAndColumns()
{
    QTreeWidget tree;
    stats::ResetTree(tree);
    stats::AddTreeColumn("Tree_Doz_0", "Tarih", tree, 7, "F", "R");
    stats::AddTreeColumn("Tree_Doz_1", "Doz", tree, 8, "D", "L");
    stats::AddTreeColumn("Tree_Doz_2", "Not", tree, 9, "S", "L");
    auto* parent = new QTreeWidgetItem(&tree, {"a", "b", "c"});
    new QTreeWidgetItem(parent, {"d", "e", "f"});
    new QTreeWidgetItem(&tree, {"g", "h", "i"});
    tree.setColumnHidden(1, true);

    stats::ResetTree(tree);
    QCOMPARE(tree.topLevelItemCount(), 0);
    QCOMPARE(tree.columnCount(), 0);
    QCOMPARE(stats::treeColumn(tree, "Tree_Doz_0"), -1);
    QCOMPARE(stats::treeColumn(tree, "Tree_Doz_2"), -1);
    QCOMPARE(tree.itemDelegateForColumn(0), nullptr);

    // Built again: nothing of the old columns is left in the new ones.
    QCOMPARE(stats::AddTreeColumn("Yeni_0", "Yeni", tree, 1, "X", "C"), 0);
    QCOMPARE(stats::AddTreeColumn("Yeni_1", "İkinci", tree, 2, "S", "L"), 1);
    QCOMPARE(tree.columnCount(), 2);
    QCOMPARE(tree.headerItem()->text(0), "Yeni");
    QCOMPARE(stats::treeColumnTag(tree, 0), 1);
    QCOMPARE(stats::treeColumnType(tree, 0), TreeValueType::Default);
    QVERIFY(!tree.model()->headerData(0, Qt::Horizontal, stats::TreeColumnAlignRole).isValid());
    QVERIFY(!tree.isColumnHidden(1));
    QCOMPARE(stats::treeColumn(tree, "Tree_Doz_0"), -1);
    QCOMPARE(stats::treeColumn(tree, "Yeni_1"), 1);
}

void TstTreeColumns::hiddenColumnsGuardRestores()
{
    QStandardItemModel model(2, 4);
    QTableView table;
    table.setModel(&model);
    table.setColumnHidden(3, true);
    {
        stats::HiddenColumns hide(table, {1, 3, 17, -1});
        QVERIFY(table.isColumnHidden(1));
        QVERIFY(table.isColumnHidden(3));
        QVERIFY(!table.isColumnHidden(0));
    }
    QVERIFY(!table.isColumnHidden(1));
    QVERIFY(table.isColumnHidden(3));

    QTreeWidget tree;
    tree.setHeaderLabels({"a", "b", "c"});
    {
        stats::HiddenColumns hide(tree, {2, 2});
        QVERIFY(tree.isColumnHidden(2));
    }
    QVERIFY(!tree.isColumnHidden(2));

    // The view may go first.
    auto* gone = new QTreeWidget;
    gone->setHeaderLabels({"a", "b"});
    {
        stats::HiddenColumns hide(*gone, {1});
        delete gone;
    }
}

QTEST_MAIN(TstTreeColumns)
#include "tst_tree_columns.moc"
