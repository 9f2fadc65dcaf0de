// Sorting the patient list read lazily, where the list hands each distinct stored value over once:
// the rows stand in the order of what the grid shows (Turkish order, ties in key order, empty
// values first), also for a row shown before another workstation changed it, after this
// workstation's own save, insert and delete, and for a column whose texts come from a lookup
// that changed; columns read one after another each hold every row's own value.

#include "patient_fixture.h"

#include "connection.h"
#include "dataset.h"
#include "dataset_table_model.h"
#include "lazy_list_model.h"
#include "lookup_model.h"
#include "plain_sql.h"
#include "sql_exec.h"
#include "sql_quote.h"
#include "temp_program_dir.h"
#include "turkish_locale.h"

#include <QTest>
#include <memory>

using namespace zev;
using namespace zev::test;

namespace {

constexpr int kPatients = 600;
constexpr int kSortRole = ui::DatasetTableModel::SortRole;

// Case twins, Turkish letters and a common name, so that ties and the tie-breaks both matter.
const QStringList kSurnames{"Öztürk", "ÖZTÜRK", "Işık", "ışık", "IŞIK", "Çelik", "İnce", "ince", "Şahin", "Acar",
                            "Yılmaz", "Yılmaz", "Yılmaz", "Uçar", ""};
const QStringList kNames{"İsmail", "Ayşe", "Ömer", "Zeynep", "Çağla", "Ilgın"};

QString tcOf(int i)
{
    return QString::number(20000000000LL + (qint64(i) * 104729) % 70000000000LL);  // not in insertion order
}

QString seedSql()
{
    QString sql = QStringLiteral("BEGIN;");
    for (int i = 0; i < kPatients; ++i) {
        const QString surname = i % 19 == 0 ? QStringLiteral("NULL") : sql::quote(kSurnames[(i * 7) % kSurnames.size()]);
        const QString age = i % 23 == 0 ? QStringLiteral("NULL") : QString::number(18 + (i * 31) % 60);
        sql += QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Yas,Cinsiyet,Sehir_Id,Tel1) VALUES ('%1','%2',%3,%4,'%5',%6,'05%7');")
                   .arg(tcOf(i), kNames[i % kNames.size()], surname, age, i % 3 ? QStringLiteral("E") : QStringLiteral("K"))
                   .arg(1 + i % 5)
                   .arg(i * 13 % 1000, 9, 10, QLatin1Char('0'));
    }
    return sql + QStringLiteral("COMMIT;");
}

QList<ui::GridColumn> listColumns(const ui::LookupListModel* cities)
{
    using ui::GridColumn;
    const ui::ValueTexts sex{{QStringLiteral("E"), QStringLiteral("ERKEK")}, {QStringLiteral("K"), QStringLiteral("KADIN")}};
    return {
        GridColumn::text(QStringLiteral("T.C. No"), QStringLiteral("TC_No")),
        GridColumn::text(QStringLiteral("Hasta Adı"), QStringLiteral("Ad")),
        GridColumn::text(QStringLiteral("Hasta Soyadı"), QStringLiteral("Soyad")),
        GridColumn::number(QStringLiteral("Yaş"), QStringLiteral("Yas")),
        GridColumn::mapped(QStringLiteral("Cinsiyet"), QStringLiteral("Cinsiyet"), sex),
        GridColumn::lookupText(QStringLiteral("Şehir"), QStringLiteral("Sehir_Id"), cities),
        GridColumn::text(QStringLiteral("Telefon"), QStringLiteral("Tel1")),
    };
}

// Every neighbour pair in the order the pairwise comparison of the sort values gives, equal
// values in the list's (key) order. Returns the first pair out of place, or an empty text.
QString outOfOrder(const QSortFilterProxyModel& proxy, int column, Qt::SortOrder order)
{
    for (int r = 1; r < proxy.rowCount(); ++r) {
        const QModelIndex a = proxy.index(r - 1, column), b = proxy.index(r, column);
        const int c = ui::compareSortValues(a.data(kSortRole), b.data(kSortRole));
        const bool placed = order == Qt::AscendingOrder ? c <= 0 : c >= 0;
        const bool stable = c != 0 || proxy.mapToSource(a).row() < proxy.mapToSource(b).row();
        if (!placed || !stable)
            return QStringLiteral("rows %1 and %2: '%3' then '%4'").arg(r - 1).arg(r).arg(a.data().toString(), b.data().toString());
    }
    return {};
}

}  // namespace

class TstPatientListSort : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir;
    std::unique_ptr<Connection> conn;
    std::unique_ptr<Dataset> qIl;
    std::unique_ptr<ui::LookupListModel> cities;

    QString cellOf(const ui::LazyListModel& lazy, const QString& tc, const QString& field)
    {
        Dataset q(*conn);
        if (!ExecuteSql(q, "SELECT " + field + " FROM t_hasta_tanim WHERE TC_No=:TC", {{"TC", tc}}) || q.recordCount() != 1)
            return QStringLiteral("<no row>");
        const int col = lazy.columnOf(field);
        return ui::gridCellText(lazy.columns()[col], ui::gridColumnKind(lazy.columns()[col], std::nullopt), q.valueAt(0, 0));
    }

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }
    void init()
    {
        dir = std::make_unique<TempProgramDir>();
        QVERIFY(dir->isValid());
        QCOMPARE(execSql(dir->databasePath(), seedSql()), QString());
        conn = std::make_unique<Connection>();
        useDatabase(*conn, *dir);
        conn->setErrorReporter([](const QString& title, const QString& text) {
            QFAIL(qPrintable(QStringLiteral("unexpected box %1: %2").arg(title, text)));
        });
        conn->open();
        qIl = std::make_unique<Dataset>(*conn, QStringLiteral("qIl"));
        QVERIFY(ExecuteSql(*qIl, QStringLiteral("SELECT * FROM t_il ORDER BY PLAKA")));
        cities = std::make_unique<ui::LookupListModel>(*qIl, QStringLiteral("sehirID"), QStringLiteral("normalharf"));
    }
    void cleanup()
    {
        cities.reset();
        qIl.reset();
        conn.reset();
        dir.reset();
    }

    void ordersByWhatIsShownEvenWhereAnotherWorkstationChangedARow_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("order");
        QTest::newRow("surname") << "Soyad" << int(Qt::AscendingOrder);
        QTest::newRow("surname, descending") << "Soyad" << int(Qt::DescendingOrder);
        QTest::newRow("first name") << "Ad" << int(Qt::AscendingOrder);
        QTest::newRow("age with empties") << "Yas" << int(Qt::DescendingOrder);
        QTest::newRow("sex as shown") << "Cinsiyet" << int(Qt::AscendingOrder);
        QTest::newRow("city from its lookup") << "Sehir_Id" << int(Qt::AscendingOrder);
    }
    void ordersByWhatIsShownEvenWhereAnotherWorkstationChangedARow()
    {
        QFETCH(QString, field);
        QFETCH(int, order);
        ui::LazyListModel lazy(*conn, QStringLiteral("t_hasta_tanim"), listColumns(cities.get()));
        QVERIFY(lazy.setCondition());
        const int col = lazy.columnOf(field);
        // Rows 0..63 are shown (and kept); then another workstation changes row 5.
        const QString shown = lazy.displayText(5, col);
        const QString tc = lazy.keyAt(5);
        QCOMPARE(execSql(dir->databasePath(),
                         QStringLiteral("UPDATE t_hasta_tanim SET Ad='Aaron', Soyad='Aaa', Yas=99, Cinsiyet='X', Sehir_Id=2 "
                                        "WHERE TC_No='%1'").arg(tc)),
                 QString());
        ui::TurkishSortProxy proxy;
        proxy.setSourceModel(&lazy);
        proxy.sort(col, Qt::SortOrder(order));
        QCOMPARE(lazy.columnReads(), 1);
        QCOMPARE(lazy.displayText(5, col), shown);  // still as it was read
        QCOMPARE(outOfOrder(proxy, col, Qt::SortOrder(order)), QString());
        QCOMPARE(proxy.rowCount(), kPatients);
    }

    void ownWritesAfterASortArePlacedByTheirNewValues()
    {
        ui::LazyListModel lazy(*conn, QStringLiteral("t_hasta_tanim"), listColumns(cities.get()));
        QVERIFY(lazy.setCondition());
        const int surname = lazy.columnOf("Soyad");
        ui::TurkishSortProxy proxy;
        proxy.setSourceModel(&lazy);
        proxy.sort(surname, Qt::AscendingOrder);
        QCOMPARE(outOfOrder(proxy, surname, Qt::AscendingOrder), QString());
        const QString last = proxy.index(kPatients - 1, surname).data().toString();
        QCOMPARE(last, QString("Yılmaz"));

        Dataset write(*conn);
        // A save: the row moves from among the others to the very end.
        const QString moved = lazy.keyAt(proxy.mapToSource(proxy.index(kPatients / 2, 0)).row());
        QVERIFY(ExecuteCommand(write, QStringLiteral("UPDATE t_hasta_tanim SET Soyad=:S WHERE TC_No=:TC"), {{"S", "Zümrüt"}, {"TC", moved}}));
        QVERIFY(lazy.refreshKey(moved) >= 0);
        QCOMPARE(outOfOrder(proxy, surname, Qt::AscendingOrder), QString());
        QCOMPARE(lazy.keyAt(proxy.mapToSource(proxy.index(kPatients - 1, 0)).row()), moved);
        // A new patient and a deleted one.
        const QString added = QStringLiteral("10000000007");
        QVERIFY(ExecuteCommand(write, QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES (:TC,'Ali','Çağlar')"), {{"TC", added}}));
        QCOMPARE(lazy.refreshKey(added), 0);
        QVERIFY(ExecuteCommand(write, QStringLiteral("DELETE FROM t_hasta_tanim WHERE TC_No=:TC"), {{"TC", moved}}));
        QCOMPARE(lazy.refreshKey(moved), -1);
        QCOMPARE(proxy.rowCount(), kPatients);
        QCOMPARE(outOfOrder(proxy, surname, Qt::AscendingOrder), QString());
        QCOMPARE(proxy.index(kPatients - 1, surname).data().toString(), QString("Yılmaz"));
        int at = -1;
        for (int r = 0; r < proxy.rowCount() && at < 0; ++r)
            if (lazy.keyAt(proxy.mapToSource(proxy.index(r, 0)).row()) == added)
                at = r;
        QVERIFY(at > 0);
        QVERIFY(ui::compareSortValues(proxy.index(at - 1, surname).data(kSortRole), QString("Çağlar")) <= 0);
        QVERIFY(ui::compareSortValues(proxy.index(at + 1, surname).data(kSortRole), QString("Çağlar")) > 0);
    }

    void aChangedLookupReordersItsColumn()
    {
        ui::LazyListModel lazy(*conn, QStringLiteral("t_hasta_tanim"), listColumns(cities.get()));
        QVERIFY(lazy.setCondition());
        const int city = lazy.columnOf("Sehir_Id");
        ui::TurkishSortProxy proxy;
        proxy.setSourceModel(&lazy);
        proxy.sort(city, Qt::AscendingOrder);
        QCOMPARE(outOfOrder(proxy, city, Qt::AscendingOrder), QString());
        const QString first = proxy.index(0, city).data().toString();
        QVERIFY(!first.isEmpty());
        // The first city is renamed so that it comes last: its patients go to the end.
        Dataset write(*conn);
        QVERIFY(ExecuteCommand(write, QStringLiteral("UPDATE t_il SET normalharf='ZZZ Şehri' WHERE normalharf=:N"), {{"N", first}}));
        QVERIFY(ExecuteSql(*qIl, QStringLiteral("SELECT * FROM t_il ORDER BY PLAKA")));
        proxy.sort(city, Qt::AscendingOrder);
        QCOMPARE(outOfOrder(proxy, city, Qt::AscendingOrder), QString());
        QCOMPARE(proxy.index(kPatients - 1, city).data().toString(), QString("ZZZ Şehri"));
        QVERIFY(proxy.index(0, city).data().toString() != first);
    }

    // Each column read whole after another (more than are kept), also after the rows moved by an
    // insert: every row holds its own value.
    void columnsReadOneAfterAnotherHoldEachRowsOwnValue()
    {
        ui::LazyListModel lazy(*conn, QStringLiteral("t_hasta_tanim"), listColumns(cities.get()));
        QVERIFY(lazy.setCondition());
        Dataset write(*conn);
        const QStringList fields{"Soyad", "Ad", "Tel1", "Yas", "Soyad", "Ad"};
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) {
                const QString added = QStringLiteral("10000000003");
                QVERIFY(ExecuteCommand(write, QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Tel1) VALUES (:TC,'Eda','Kaya','0500')"), {{"TC", added}}));
                QCOMPARE(lazy.refreshKey(added), 0);
            }
            for (const QString& field : fields) {
                const int col = lazy.columnOf(field);
                lazy.readColumn(col);
                for (int r = 0; r < lazy.rowCount(); r += 7)
                    QCOMPARE(lazy.displayText(r, col), cellOf(lazy, lazy.keyAt(r), field));
                QCOMPARE(lazy.displayText(lazy.rowCount() - 1, col), cellOf(lazy, lazy.keyAt(lazy.rowCount() - 1), field));
            }
        }
        QCOMPARE(lazy.blockReads(), 0);
    }
};

QTEST_MAIN(TstPatientListSort)
#include "tst_patient_list_sort.moc"
