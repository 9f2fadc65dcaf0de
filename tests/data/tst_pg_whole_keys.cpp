// A whole-number key compared with a number parameter on the server: the key's index serves the
// look-up (a save deletes a course's drug rows by it), and the rows found are the file's for whole
// numbers, fractions, regional texts, NULL and numbers past the range.

#include "connection.h"
#include "dataset.h"
#include "db_error.h"
#include "jet/translator.h"
#include "pg_test_db.h"
#include "pg_test_env.h"
#include "schema.h"
#include "schema_postgres.h"
#include "sql_exec.h"
#include "temp_program_dir.h"
#include "turkish_locale.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace zev;

namespace {

constexpr int kCourses = 4000;
constexpr int kRowsPerCourse = 5;

// Drug rows of courses 1..kCourses, kRowsPerCourse each.
const QString kFill = QStringLiteral(
    "INSERT INTO t_hasta_kur_detay (\"HASTA_KUR_ID\", \"ILAC_ID\", \"SIRA_NO\") "
    "SELECT c, 1, s FROM generate_series(1, %1) AS c, generate_series(1, %2) AS s");

qint64 count(Connection& c, const QString& sql, const QVariant& value)
{
    Dataset q(c);
    ExecuteSql(q, sql, {{QStringLiteral("ID"), value}}, SqlMode::Open, SqlErrors::Throw);
    return q.fieldAt(0).asInteger();
}

}  // namespace

class TestPgWholeKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useTurkishLocale(); }
    void keyLookupUsesTheIndex_data();
    void keyLookupUsesTheIndex();
    void sameRowsAsTheFile_data();
    void sameRowsAsTheFile();
};

void TestPgWholeKeys::keyLookupUsesTheIndex_data()
{
    QTest::addColumn<QString>("jet");
    QTest::newRow("column = parameter") << QStringLiteral("DELETE FROM t_hasta_kur_detay where HASTA_KUR_ID=:ID");
    QTest::newRow("parameter = column") << QStringLiteral("SELECT * FROM t_hasta_kur_detay WHERE :ID=HASTA_KUR_ID");
    QTest::newRow("with another condition")
        << QStringLiteral("SELECT * FROM t_hasta_kur_detay WHERE HASTA_KUR_ID=:ID AND SIRA_NO>0 ORDER BY SIRA_NO");
}

void TestPgWholeKeys::keyLookupUsesTheIndex()
{
    QFETCH(QString, jet);
    ZEV_REQUIRE_PG_TEST_SERVER(server);
    (void)server;  // the database below is made on it
    test::PgTestDb db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    QVERIFY2(db.execute(schema::postgresCreateStatements()), qPrintable(db.error()));
    QVERIFY2(db.execute({kFill.arg(kCourses).arg(kRowsPerCourse), QStringLiteral("ANALYZE t_hasta_kur_detay")}),
             qPrintable(db.error()));

    jet::Options o;
    o.dialect = engine::Dialect::Postgres;
    const jet::Translation tr = jet::translate(jet, o);
    QVariantList values;
    for (const jet::ParamSlot& slot : tr.paramSlots) {
        QCOMPARE(slot.nameIndex, 0);
        values << QVariant(qint64(1234));
    }
    const test::PgTestDb::Result plan = db.run(QStringLiteral("EXPLAIN ") + tr.sql, values);
    QVERIFY2(plan.error.isEmpty(), qPrintable(plan.error + "\n" + tr.sql));
    QStringList lines;
    for (const QVariantList& row : plan.rows)
        lines << row.value(0).toString();
    const QString text = lines.join('\n');
    QVERIFY2(!text.contains(QLatin1String("Seq Scan on t_hasta_kur_detay")), qPrintable(text + "\n" + tr.sql));
    QVERIFY2(text.contains(QLatin1String("Index")), qPrintable(text));
}

void TestPgWholeKeys::sameRowsAsTheFile_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<qint64>("rows");
    QTest::newRow("whole number") << QVariant(qint64(7)) << qint64(kRowsPerCourse);
    QTest::newRow("whole double") << QVariant(7.0) << qint64(kRowsPerCourse);
    QTest::newRow("int") << QVariant(int(kCourses)) << qint64(kRowsPerCourse);
    QTest::newRow("regional text") << QVariant(QStringLiteral("7")) << qint64(kRowsPerCourse);
    QTest::newRow("regional text with a zero fraction") << QVariant(QStringLiteral("7,0")) << qint64(kRowsPerCourse);
    QTest::newRow("fraction") << QVariant(7.5) << qint64(0);
    QTest::newRow("regional fraction") << QVariant(QStringLiteral("7,5")) << qint64(0);
    QTest::newRow("just below a key") << QVariant(6.999999) << qint64(0);
    QTest::newRow("NULL") << QVariant() << qint64(0);
    QTest::newRow("empty text") << QVariant(QString()) << qint64(0);
    QTest::newRow("no such key") << QVariant(qint64(kCourses + 1)) << qint64(0);
    QTest::newRow("negative") << QVariant(-7.0) << qint64(0);
    QTest::newRow("past the range") << QVariant(1e30) << qint64(0);
    QTest::newRow("past the range, negative") << QVariant(-1e30) << qint64(0);
}

void TestPgWholeKeys::sameRowsAsTheFile()
{
    QFETCH(QVariant, value);
    QFETCH(qint64, rows);
    ZEV_REQUIRE_PG_TEST_SERVER(server);

    // The server database, made and filled through the data layer's connection.
    Connection admin;
    admin.setDatabasePath(server.url);
    admin.setPassword(server.password);
    admin.open();
    const QString name = QStringLiteral("zevwhole_%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
    admin.executeEngineSql(QStringLiteral("CREATE DATABASE %1").arg(name));
    struct Drop {
        Connection& admin;
        QString name;
        ~Drop()
        {
            try {
                admin.executeEngineSql(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
            } catch (...) {
            }
        }
    } drop{admin, name};
    Connection onServer;
    onServer.setDatabasePath(test::pgDatabaseUrl(server.url, name));
    onServer.setPassword(server.password);
    onServer.open();
    for (const QString& statement : schema::postgresCreateStatements())
        onServer.executeEngineSql(statement);
    onServer.executeEngineSql(kFill.arg(kCourses).arg(kRowsPerCourse));

    test::TempProgramDir dir;
    QVERIFY(dir.isValid());
    Connection onFile;
    onFile.setDatabasePath(dir.databasePath());
    onFile.open();
    onFile.executeEngineSql(QStringLiteral("WITH RECURSIVE c(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM c WHERE v < %1), "
                                           "s(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM s WHERE v < %2) "
                                           "INSERT INTO t_hasta_kur_detay (\"HASTA_KUR_ID\", \"ILAC_ID\", \"SIRA_NO\") "
                                           "SELECT c.v, 1, s.v FROM c, s")
                                .arg(kCourses)
                                .arg(kRowsPerCourse));

    for (const QString& jet : {QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur_detay WHERE HASTA_KUR_ID=:ID"),
                               QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur_detay WHERE :ID=HASTA_KUR_ID")}) {
        const qint64 fileRows = count(onFile, jet, value);
        const qint64 serverRows = count(onServer, jet, value);
        QCOMPARE(fileRows, rows);
        QCOMPARE(serverRows, rows);
    }
}

QTEST_GUILESS_MAIN(TestPgWholeKeys)
#include "tst_pg_whole_keys.moc"
