// The type of each result column as the statement decides it, and a dataset that reads computed
// columns by it (a MAX of dates is a date, not a text).

#include "connection.h"
#include "dataset.h"
#include "jet/translator.h"
#include "temp_program_dir.h"

#include <QLocale>
#include <QtTest>
#include <memory>

using namespace zev;

namespace {

const QDateTime kNow(QDate(2026, 12, 23), QTime(10, 30, 0));

QString typeName(const std::optional<schema::ColType>& t)
{
    if (!t)
        return QStringLiteral("?");
    switch (*t) {
    case schema::ColType::Auto: return QStringLiteral("Auto");
    case schema::ColType::Int32: return QStringLiteral("Int32");
    case schema::ColType::Int16: return QStringLiteral("Int16");
    case schema::ColType::Byte: return QStringLiteral("Byte");
    case schema::ColType::Double: return QStringLiteral("Double");
    case schema::ColType::DateTime: return QStringLiteral("DateTime");
    case schema::ColType::YesNo: return QStringLiteral("YesNo");
    case schema::ColType::Text: return QStringLiteral("Text");
    case schema::ColType::Memo: return QStringLiteral("Memo");
    case schema::ColType::Binary: return QStringLiteral("Binary");
    }
    return QStringLiteral("?");
}

}  // namespace

class TestJetResultTypes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void translated_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("withRowId");
        QTest::addColumn<QString>("types");
        QTest::newRow("MAX of a date") << "SELECT MAX(TARIH) AS SON FROM t_hasta_takip" << false << "DateTime";
        QTest::newRow("IIF of dates") << "SELECT IIF(ID > 1, TARIH, TANI_TARIHI) FROM t_hasta_takip" << false << "DateTime";
        QTest::newRow("IIF of two kinds") << "SELECT IIF(ID > 1, 1, 'a') FROM t_hasta_takip" << false << "?";
        QTest::newRow("IIF of numbers") << "SELECT IIF(ID > 1, 1, 2.5) FROM t_hasta_takip" << false << "Double";
        QTest::newRow("aggregates") << "SELECT COUNT(*), SUM(KILO), AVG(KILO), MIN(ISIM) FROM t_hasta_takip" << false
                                    << "Int32,Int32,Double,Memo";
        QTest::newRow("date arithmetic") << "SELECT TARIH + 1, Format(TARIH, 'DD.MM.YYYY'), TARIH & '' FROM t_hasta_takip" << false
                                         << "DateTime,Memo,Memo";
        QTest::newRow("truth values: by their stored number") << "SELECT ISNULL(Ad), Ad IS NULL FROM t_hasta_tanim" << false << "?,?";
        QTest::newRow("star and an expression") << "SELECT t_il.*, Plaka * 2 AS P FROM t_il" << false << "Int32,Int32,Memo,Int32";
        QTest::newRow("with the row id") << "SELECT * FROM t_il" << true << "Auto,Int32,Int32,Memo";
        QTest::newRow("derived table") << "SELECT SON FROM (SELECT MAX(TARIH) AS SON FROM t_hasta_takip)" << false << "DateTime";
        QTest::newRow("union: the first member") << "SELECT Now FROM t_il UNION SELECT TARIH FROM t_hasta_takip" << false << "DateTime";
        QTest::newRow("scalar sub-query") << "SELECT (SELECT MAX(TARIH) FROM t_hasta_takip) FROM t_il" << false << "DateTime";
        QTest::newRow("not a query") << "UPDATE t_il SET Plaka = 1" << false << "";
    }
    void translated()
    {
        QFETCH(QString, statement);
        QFETCH(bool, withRowId);
        QFETCH(QString, types);
        jet::Options o;
        o.withRowId = withRowId;
        const jet::Translation tr = jet::translate(statement, o);
        QStringList got;
        for (const auto& t : tr.columnTypes)
            got << typeName(t);
        QCOMPARE(got.join(u','), types);
    }

    // Computed columns read through a dataset in the form of their type.
    void dataset_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("type");
        QTest::newRow("MAX of a date") << "SELECT MAX(TARIH) AS SON FROM t_hasta_takip" << "02.11.2026 09:00:00" << int(schema::ColType::DateTime);
        QTest::newRow("MIN of a date") << "SELECT MIN(TARIH) AS SON FROM t_hasta_takip" << "01.10.2026" << int(schema::ColType::DateTime);
        QTest::newRow("IIF of dates") << "SELECT IIF(ID = 2, TARIH, TANI_TARIHI) AS SON FROM t_hasta_takip ORDER BY ID DESC" << "01.10.2026"
                                      << int(schema::ColType::DateTime);
        QTest::newRow("date plus days") << "SELECT TARIH + 1 AS SON FROM t_hasta_takip WHERE ID = 2" << "02.10.2026" << int(schema::ColType::DateTime);
        QTest::newRow("count") << "SELECT COUNT(*) AS SON FROM t_hasta_takip" << "2" << int(schema::ColType::Int32);
        QTest::newRow("sum of doubles that are whole") << "SELECT SUM(KILO * 1.0) AS SON FROM t_hasta_takip" << "151" << int(schema::ColType::Double);
    }
    void dataset()
    {
        QFETCH(QString, statement);
        QFETCH(QString, shown);
        QFETCH(int, type);
        test::TempProgramDir dir;
        QVERIFY(dir.isValid());
        Connection conn;
        test::useDatabase(conn, dir);
        conn.setClock([] { return kNow; });
        conn.open();
        Dataset q(conn, QStringLiteral("qTmp"));
        for (const char* s : {"INSERT INTO t_hasta_takip (ID, TC_NO, TARIH, TANI_TARIHI, KILO) VALUES (1, '1', '02.11.2026 09:00', '01.01.2020', 70)",
                              "INSERT INTO t_hasta_takip (ID, TC_NO, TARIH, TANI_TARIHI, KILO) VALUES (2, '1', '01.10.2026', '01.01.2021', 81)"}) {
            q.setSql(QString::fromUtf8(s));
            q.execute();
        }
        q.setSql(statement);
        q.open();
        QVERIFY(!q.eof());
        const Field f = q.field(QStringLiteral("SON"));
        QCOMPARE(int(f.type()), type);
        QCOMPARE(f.asString(), shown);
    }
};

QTEST_GUILESS_MAIN(TestJetResultTypes)
#include "tst_jet_result_types.moc"
