// A whole column of the lazily read patient list is placed row by row by its key: for a list read
// for the first time, for one read again after another workstation removed, added and changed
// rows (the rows' order of the column read before no longer holds), and for a narrower condition;
// with keys that share their first bytes or differ only in length, and with rows stored out of
// key order.

#include "connection.h"
#include "dataset.h"
#include "dataset_table_model.h"
#include "lazy_list_model.h"
#include "plain_sql.h"
#include "sql_exec.h"
#include "sql_quote.h"
#include "temp_program_dir.h"
#include "turkish_locale.h"

#include <QHash>
#include <QTest>
#include <memory>

using namespace zev;
using namespace zev::test;

namespace {

// Keys alike in their first eight bytes or prefixes of each other, and many of one common start.
QStringList seedKeys()
{
    QStringList keys{"1234567", "12345678", "123456789", "1234567890", "12345678901", "12345678900",
                     "1234567ü", "12345679", "9", "99999999999"};
    for (int i = 0; i < 240; ++i)
        keys << QString::number(i % 2 ? 20000000000LL + (i * 37) % 1000 : 30000000000LL + qint64(i) * 104729007LL);
    keys.removeDuplicates();
    // Stored out of key order, so that the table's order is not the list's.
    QStringList scrambled;
    for (int i = 0; i < keys.size(); ++i)
        scrambled << keys[(i * 97) % keys.size()];
    return scrambled;
}

QString insertSql(const QStringList& keys, int from)
{
    QString sql;
    for (int i = 0; i < keys.size(); ++i) {
        const int n = from + i;
        const QString surname = n % 17 == 0 ? QStringLiteral("NULL") : sql::quote(QStringLiteral("Soy%1").arg(n * 7919 % 10007));
        sql += QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Yas) VALUES (%1,%2,%3,%4);")
                   .arg(sql::quote(keys[i]), sql::quote(QStringLiteral("Ad%1").arg(n)), surname)
                   .arg(20 + n % 60);
    }
    return sql;
}

QList<ui::GridColumn> listColumns()
{
    using ui::GridColumn;
    return {GridColumn::text(QStringLiteral("T.C. No"), QStringLiteral("TC_No")),
            GridColumn::text(QStringLiteral("Hasta Adı"), QStringLiteral("Ad")),
            GridColumn::text(QStringLiteral("Hasta Soyadı"), QStringLiteral("Soyad")),
            GridColumn::number(QStringLiteral("Yaş"), QStringLiteral("Yas"))};
}

}  // namespace

class TstPatientListColumnKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir;
    std::unique_ptr<Connection> conn;

    // The field's stored value by key, for the rows the condition selects.
    QHash<QString, QVariant> stored(const QString& field, const QString& condition)
    {
        QHash<QString, QVariant> byKey;
        Dataset q(*conn);
        if (!ExecuteSql(q, QStringLiteral("SELECT TC_No, ") + field + QStringLiteral(" FROM t_hasta_tanim")
                               + (condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition)))
            return byKey;
        for (int r = 0; r < q.recordCount(); ++r)
            byKey.insert(q.valueAt(r, 0).toString(), q.valueAt(r, 1));
        return byKey;
    }

    // The first row whose value in the column is not the one stored for its key; empty when none.
    QString misplaced(const ui::LazyListModel& lazy, const QString& field, const QString& condition)
    {
        const QHash<QString, QVariant> byKey = stored(field, condition);
        if (lazy.rowCount() != byKey.size())
            return QStringLiteral("%1 rows listed, %2 selected").arg(lazy.rowCount()).arg(byKey.size());
        const int col = lazy.columnOf(field);
        for (int r = 0; r < lazy.rowCount(); ++r) {
            const QString key = lazy.keyAt(r);
            const QVariant want = byKey.value(key), got = lazy.value(r, col);
            if (want.isNull() != got.isNull() || want.toString() != got.toString())
                return QStringLiteral("row %1 (%2): '%3', stored '%4'").arg(r).arg(key, got.toString(), want.toString());
        }
        return {};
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
        QCOMPARE(execSql(dir->databasePath(), QStringLiteral("BEGIN;") + insertSql(seedKeys(), 0) + QStringLiteral("COMMIT;")),
                 QString());
        conn = std::make_unique<Connection>();
        useDatabase(*conn, *dir);
        conn->setErrorReporter([](const QString& title, const QString& text) {
            QFAIL(qPrintable(QStringLiteral("unexpected box %1: %2").arg(title, text)));
        });
        conn->open();
    }
    void cleanup()
    {
        conn.reset();
        dir.reset();
    }

    void everyRowHoldsItsOwnKeysValue_data()
    {
        QTest::addColumn<QString>("change");     // what another workstation does after the first sort
        QTest::addColumn<QString>("condition");  // the list's condition afterwards
        QTest::newRow("read once") << QString() << QString();
        QTest::newRow("read again, rows gone and come")
            << QString("DELETE FROM t_hasta_tanim WHERE TC_No IN ('12345678','1234567890','9') OR TC_No LIKE '2000000001%';"
                              "UPDATE t_hasta_tanim SET Soyad='Değişti', Ad='Yeni1' WHERE TC_No='123456789';"
                              "UPDATE t_hasta_tanim SET Soyad='Değişti', Ad='Yeni2' WHERE TC_No='12345678901';"
                              + insertSql({"123456780", "1234567891", "20000000005", "0", "12345678902"}, 500))
            << QString();
        QTest::newRow("read again, the same rows") << QString() << QString();
        QTest::newRow("a narrower condition") << QString() << QStringLiteral("Yas >= 50");
        QTest::newRow("narrower, rows gone and come")
            << QStringLiteral("DELETE FROM t_hasta_tanim WHERE Yas = 55;") + insertSql({"20000000006", "1234567892"}, 700)
            << QStringLiteral("Yas >= 50");
    }
    void everyRowHoldsItsOwnKeysValue()
    {
        QFETCH(QString, change);
        QFETCH(QString, condition);
        ui::LazyListModel lazy(*conn, QStringLiteral("t_hasta_tanim"), listColumns());
        QVERIFY(lazy.setCondition());
        ui::TurkishSortProxy proxy;
        proxy.setSourceModel(&lazy);
        const int surname = lazy.columnOf("Soyad"), name = lazy.columnOf("Ad");
        proxy.sort(surname, Qt::AscendingOrder);
        QCOMPARE(misplaced(lazy, "Soyad", {}), QString());
        if (!change.isEmpty())
            QCOMPARE(execSql(dir->databasePath(), QStringLiteral("BEGIN;") + change + QStringLiteral("COMMIT;")), QString());
        const qint64 reads = lazy.columnReads();
        QVERIFY(lazy.setCondition(condition));
        proxy.sort(surname, Qt::DescendingOrder);
        proxy.sort(name, Qt::AscendingOrder);
        QCOMPARE(lazy.columnReads(), reads + 2);  // both columns read again, none twice
        QCOMPARE(misplaced(lazy, "Soyad", condition), QString());
        QCOMPARE(misplaced(lazy, "Ad", condition), QString());
        // The grid's order follows the values read: names are distinct, so each row has one place.
        for (int r = 1; r < proxy.rowCount(); ++r)
            QVERIFY2(ui::compareSortValues(proxy.index(r - 1, name).data(ui::DatasetTableModel::SortRole),
                                           proxy.index(r, name).data(ui::DatasetTableModel::SortRole)) < 0,
                     qPrintable(QStringLiteral("row %1").arg(r)));
    }
};

QTEST_MAIN(TstPatientListColumnKeys)
#include "tst_patient_list_column_keys.moc"
