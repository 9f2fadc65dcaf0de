// The server's jet_* functions give the file engine's results: on a table of values (Turkish
// letters, nulls, empty texts, halves, regional numbers and dates), each function's answer on
// the server equals the same call on a database file.

#include "pg_test_env.h"
#include "jet_db.h"
#include "pg_test_db.h"
#include "schema_postgres.h"

#include <QtTest>
#include <cmath>

using zev::test::Db;
using zev::test::PgTestDb;

namespace {

struct Answer {
    bool failed = false;
    QString error;
    QVariant value;
};

QVariant sqliteValue(sqlite3_stmt* st, int c)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(st, c)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, c));
    default: return QVariant(zev::test::text(st, c));
    }
}

Answer onFile(const Db& db, const QString& sql, const QVariantList& args)
{
    Answer a;
    sqlite3_stmt* st = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(db.h, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK) {
        a.failed = true;
        a.error = QString::fromUtf8(sqlite3_errmsg(db.h));
        return a;
    }
    for (int i = 0; i < args.size(); ++i) {
        const QVariant& v = args[i];
        if (!v.isValid())
            sqlite3_bind_null(st, i + 1);
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(st, i + 1, v.toDouble());
        else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        else
            sqlite3_bind_text(st, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    if (sqlite3_step(st) == SQLITE_ROW) {
        a.value = sqliteValue(st, 0);
    } else {
        a.failed = true;
        a.error = QString::fromUtf8(sqlite3_errmsg(db.h));
    }
    sqlite3_finalize(st);
    return a;
}

QString pgType(const QVariant& v)
{
    if (!v.isValid())
        return QStringLiteral("text");
    switch (v.typeId()) {
    case QMetaType::Double: return QStringLiteral("double precision");
    case QMetaType::LongLong: case QMetaType::Int: return QStringLiteral("bigint");
    default: return QStringLiteral("text");
    }
}

bool same(const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    const bool an = a.typeId() == QMetaType::Double || a.typeId() == QMetaType::LongLong;
    const bool bn = b.typeId() == QMetaType::Double || b.typeId() == QMetaType::LongLong;
    if (an && bn)
        return a.toDouble() == b.toDouble();
    if (an != bn)
        return false;
    return a.toString() == b.toString();
}

QString shown(const Answer& a)
{
    if (a.failed)
        return "error: " + a.error;
    if (!a.value.isValid())
        return QStringLiteral("NULL");
    return QStringLiteral("%1 (%2)").arg(a.value.toString(), QString::fromLatin1(a.value.typeName()));
}

}  // namespace

class TestPgFunctions : public QObject {
    Q_OBJECT

    std::unique_ptr<PgTestDb> m_pg;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        if (const QString why = PgTestDb::unavailableReason(); !why.isEmpty())
            ZEV_PG_SKIP(qPrintable(why));
        m_pg = std::make_unique<PgTestDb>();
        QVERIFY2(m_pg->isValid(), qPrintable(m_pg->error()));
        QVERIFY2(m_pg->execute(zev::schema::postgresCreateStatements()), qPrintable(m_pg->error()));
    }

    void schemaVersion()
    {
        const auto r = m_pg->run(QStringLiteral("SELECT \"version\" FROM \"zev_schema_version\""));
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(r.rows[0][0].toInt(), zev::schema::kSchemaVersion);
    }

    // The server refuses what the file's checks refuse.
    void refusedValues_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("identity number of 11") << "INSERT INTO \"t_hasta_tanim\" (\"TC_No\") VALUES ('10000000001')" << true;
        QTest::newRow("identity number of 12") << "INSERT INTO \"t_hasta_tanim\" (\"TC_No\") VALUES ('100000000012')" << false;
        QTest::newRow("no identity number") << "INSERT INTO \"t_hasta_tanim\" (\"Ad\") VALUES ('x')" << false;
        QTest::newRow("stored date") << "INSERT INTO \"t_hasta_takip\" (\"TARIH\") VALUES ('2026-12-23')" << true;
        QTest::newRow("stored date and time") << "INSERT INTO \"t_hasta_takip\" (\"TARIH\") VALUES ('2026-12-23 14:05:00')" << true;
        QTest::newRow("regional date") << "INSERT INTO \"t_hasta_takip\" (\"TARIH\") VALUES ('23.12.2026')" << false;
        QTest::newRow("date with a T") << "INSERT INTO \"t_hasta_takip\" (\"TARIH\") VALUES ('2026-12-23T14:05:00')" << false;
        QTest::newRow("yes/no 1") << "INSERT INTO \"t_hasta_lab\" (\"HBV\") VALUES (1)" << true;
        QTest::newRow("yes/no -1") << "INSERT INTO \"t_hasta_lab\" (\"HBV\") VALUES (-1)" << false;
        QTest::newRow("small number beyond") << "INSERT INTO \"t_hasta_tanim\" (\"TC_No\", \"Yas\") VALUES ('2', 32768)" << false;
    }
    void refusedValues()
    {
        QFETCH(QString, statement);
        QFETCH(bool, accepted);
        QVERIFY(m_pg->execute({QStringLiteral("BEGIN")}));
        const auto r = m_pg->run(statement);
        m_pg->execute({QStringLiteral("ROLLBACK")});
        QVERIFY2(r.error.isEmpty() == accepted, qPrintable(r.error));
    }

    // A key given explicitly moves the numbering on: the next row without a key gets the next one.
    void numberingAfterGivenKeys()
    {
        QVERIFY(m_pg->execute({QStringLiteral("INSERT INTO \"t_plan\" (\"ID\", \"ACIKLAMA\") VALUES (40, 'a'), (41, 'b')")}));
        auto r = m_pg->run(QStringLiteral("INSERT INTO \"t_plan\" (\"ACIKLAMA\") VALUES ('c') RETURNING \"ID\""));
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(r.rows.value(0).value(0).toLongLong(), 42);
        // A smaller key given later does not move it back.
        QVERIFY(m_pg->execute({QStringLiteral("INSERT INTO \"t_plan\" (\"ID\", \"ACIKLAMA\") VALUES (5, 'd')")}));
        r = m_pg->run(QStringLiteral("INSERT INTO \"t_plan\" (\"ACIKLAMA\") VALUES ('e') RETURNING \"ID\""));
        QCOMPARE(r.rows.value(0).value(0).toLongLong(), 43);
    }

    void sameAnswers_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QVariantList>("args");
        using L = QVariantList;
        const QVariant null;
        const QString turkish[] = {QStringLiteral("İSMAİL"), QStringLiteral("ısıtıcı"), QStringLiteral("IŞIK"),
                                   QStringLiteral("iğne"), QStringLiteral("ÇÖĞÜŞ çöğüş"), QStringLiteral("Kâmil"),
                                   QStringLiteral("ΣΑΣ"), QStringLiteral("Straße"), QStringLiteral(""),
                                   QStringLiteral("Ǆ ǅ"), QStringLiteral("A-b_c.d")};
        for (const char* fn : {"jet_fold", "jet_ucase", "jet_lcase"}) {
            for (const QString& t : turkish)
                QTest::addRow("%s(%s)", fn, qPrintable(t)) << fn << L{t};
            QTest::addRow("%s(NULL)", fn) << fn << L{null};
        }
        const QVariant numbers[] = {QVariant(3.0), QVariant(144.5), QVariant(-0.25), QVariant(1e20), QVariant(0.0001),
                                    QVariant(1.0 / 3.0), QVariant(qint64(42)), QVariant(QStringLiteral("x")),
                                    QVariant(QStringLiteral("")), QVariant(123456789012345.5), QVariant(1.5e-7),
                                    QVariant(-1e16), QVariant(12345678901234567890.0), QVariant(0.00012), null};
        for (const QVariant& v : numbers)
            QTest::addRow("jet_cat(%s)", v.isValid() ? qPrintable(v.toString()) : "NULL") << "jet_cat" << L{v};
        const QVariant dates[] = {QVariant(QStringLiteral("2026-12-23")), QVariant(QStringLiteral("2026-12-23 14:05:09")),
                                  QVariant(QStringLiteral("2026-2-3")), QVariant(QStringLiteral("2026-02-30")),
                                  QVariant(QStringLiteral("23.12.2026")), QVariant(QStringLiteral("Çağrı")),
                                  QVariant(QStringLiteral("")), null};
        for (const QVariant& v : dates) {
            QTest::addRow("jet_datetext(%s)", qPrintable(v.toString())) << "jet_datetext" << L{v};
            QTest::addRow("jet_oadate(%s)", qPrintable(v.toString())) << "jet_oadate" << L{v};
        }
        const QVariant toDates[] = {QVariant(QStringLiteral("23.12.2026")), QVariant(QStringLiteral("3/1/2026")),
                                    QVariant(QStringLiteral("23-12-2026 14:05")), QVariant(QStringLiteral("2026-12-23")),
                                    QVariant(QStringLiteral("30.01.1899")), QVariant(QStringLiteral("31.02.2026")),
                                    QVariant(QStringLiteral("01.01.0099")), QVariant(QStringLiteral("  ")),
                                    QVariant(QStringLiteral("yarın")), QVariant(46014.0), QVariant(46014.75),
                                    QVariant(-1.5), QVariant(qint64(0)), QVariant(1e9), null};
        for (const QVariant& v : toDates)
            QTest::addRow("jet_todate(%s)", qPrintable(v.toString())) << "jet_todate" << L{v};
        const QVariant toNums[] = {QVariant(QStringLiteral("144,5")), QVariant(QStringLiteral("144.5")),
                                   QVariant(QStringLiteral("1.234,5")), QVariant(QStringLiteral(" 12 ")),
                                   QVariant(QStringLiteral("-0,5")), QVariant(QStringLiteral("1e3")),
                                   QVariant(QStringLiteral("")), QVariant(QStringLiteral("abc")),
                                   QVariant(QStringLiteral("1,2,3")), QVariant(QStringLiteral("1.234")),
                                   QVariant(QStringLiteral("1.5")), QVariant(QStringLiteral("12.345.678,9")),
                                   QVariant(QStringLiteral(",5")), QVariant(QStringLiteral("+3")),
                                   QVariant(QStringLiteral("1,5e3")), QVariant(QStringLiteral("1 234")),
                                   QVariant(QStringLiteral("12.34,5")), QVariant(7.25), null};
        for (const QVariant& v : toNums)
            QTest::addRow("jet_tonum(%s)", qPrintable(v.toString())) << "jet_tonum" << L{v};
        const double halves[] = {0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 2.675, 1.005, 144.45, 0.125, 3.14159};
        for (double h : halves)
            for (int d : {0, 1, 2})
                QTest::addRow("jet_round(%g, %d)", h, d) << "jet_round" << L{h, qint64(d)};
        QTest::addRow("jet_round(text)") << "jet_round" << L{QStringLiteral("2,5"), qint64(0)};
        QTest::addRow("jet_round(NULL)") << "jet_round" << L{null, qint64(0)};
        for (double h : {2.5, 3.5, 32767.4, 32767.5, -32768.5, 255.5})
            QTest::addRow("jet_whole(%g)", h) << "jet_whole" << L{h, qint64(-32768), qint64(32767)};
        const QVariant formatted[][2] = {
            {QStringLiteral("2026-12-23 14:05:09"), QStringLiteral("DD.MM.YYYY")},
            {QStringLiteral("2026-12-23 14:05:09"), QStringLiteral("d/m/yy hh:nn:ss")},
            {QStringLiteral("2026-03-05"), QStringLiteral("D.M.YYYY")},
            {QStringLiteral("2026-03-05"), QStringLiteral("Short Date")},
            {QStringLiteral("2026-03-05 07:08:09"), QStringLiteral("General Date")},
            {QStringLiteral("2026-03-05 07:08:09"), QStringLiteral("Long Time")},
            {QStringLiteral("2026-03-05"), QStringLiteral("yyyy-mm-dd (ddd)")},
            {1234.5, QStringLiteral("Fixed")},
            {1234567.125, QStringLiteral("Standard")},
            {1234.565, QStringLiteral("#,##0.00")},
            {2.5, QStringLiteral("0")},
            {144.5, QStringLiteral("0.0")},
            {QStringLiteral("144,55"), QStringLiteral("0.0")},
            {qint64(12), QStringLiteral("000")},
            {144.5, QStringLiteral("General Number")},
            {QStringLiteral("Çağrı"), QStringLiteral("0.00")},
            {null, QStringLiteral("0.00")},
        };
        for (const auto& f : formatted)
            QTest::addRow("jet_format(%s, %s)", qPrintable(f[0].toString()), qPrintable(f[1].toString()))
                << "jet_format" << L{f[0], f[1]};
    }
    void sameAnswers()
    {
        QFETCH(QString, function);
        QFETCH(QVariantList, args);
        Db db;
        QStringList marks, casts;
        for (const QVariant& a : args) {
            marks << QStringLiteral("?");
            casts << QStringLiteral("CAST(? AS %1)").arg(pgType(a));
        }
        const Answer onFileEngine = onFile(db, "SELECT " + function + '(' + marks.join(", ") + ')', args);
        // The server writes "&" as concat() of jet_text() parts.
        const QString call = function == QLatin1String("jet_cat") ? "concat(jet_text(" + casts.join(", ") + "))"
                                                                   : function + '(' + casts.join(", ") + ')';
        const auto r = m_pg->run("SELECT " + call, args);
        Answer server;
        server.failed = !r.error.isEmpty();
        server.error = r.error;
        if (!server.failed)
            server.value = r.rows.value(0).value(0);
        const QString both = "file: " + shown(onFileEngine) + "\nserver: " + shown(server);
        QVERIFY2(onFileEngine.failed == server.failed, qPrintable(both));
        if (server.failed)
            QVERIFY2(server.error.contains(onFileEngine.error), qPrintable(both));
        else
            QVERIFY2(same(onFileEngine.value, server.value), qPrintable(both));
    }

    // The server's sort key orders texts as the file's Turkish collation does.
    void turkishOrder()
    {
        const QStringList words{QStringLiteral("Çağrı"), QStringLiteral("cem"), QStringLiteral("Cem"),
                                QStringLiteral("ısık"), QStringLiteral("Işık"), QStringLiteral("İsmail"),
                                QStringLiteral("ismail"), QStringLiteral("Irmak"), QStringLiteral("Kâmil"),
                                QStringLiteral("Kemal"), QStringLiteral("Zeki"), QStringLiteral("Öz"),
                                QStringLiteral("Oz"), QStringLiteral("Şule"), QStringLiteral("Su"),
                                QStringLiteral("a-b"), QStringLiteral("a_b"), QStringLiteral("a.b"),
                                QStringLiteral("ab"), QStringLiteral("a b"), QStringLiteral("a"),
                                QStringLiteral("10"), QStringLiteral("9"), QStringLiteral(""),
                                QStringLiteral("Ğ"), QStringLiteral("g"), QStringLiteral("Ω"),
                                QStringLiteral("ü"), QStringLiteral("U"), QStringLiteral("😀x"),
                                QStringLiteral("I"), QStringLiteral("ı"), QStringLiteral("i"), QStringLiteral("İ"),
                                QStringLiteral("x~"), QStringLiteral("x!"), QStringLiteral("x\t"), QStringLiteral("x٣"),
                                QStringLiteral("x\u00a0"), QStringLiteral("Ab"), QStringLiteral("aB"), QStringLiteral("é"),
                                QStringLiteral("E"), QStringLiteral("Wx"), QStringLiteral("qa")};
        QStringList expected = words;
        std::sort(expected.begin(), expected.end(),
                  [](const QString& a, const QString& b) { return zev::turkish::compare(a, b) < 0; });
        QStringList values;
        for (int i = 0; i < words.size(); ++i)
            values << QStringLiteral("(CAST($%1 AS text))").arg(i + 1);
        // '?' markers: the helper numbers them.
        QString sql = QStringLiteral("SELECT w FROM (VALUES %1) AS v(w) ORDER BY jet_trkey(w)").arg(values.join(", "));
        sql.replace(QRegularExpression(QStringLiteral("\\$\\d+")), QStringLiteral("?"));
        QVariantList args;
        for (const QString& w : words)
            args << w;
        const auto r = m_pg->run(sql, args);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QStringList got;
        for (const auto& row : r.rows)
            got << row[0].toString();
        QCOMPARE(got, expected);
    }
};

QTEST_GUILESS_MAIN(TestPgFunctions)
#include "tst_pg_functions.moc"
