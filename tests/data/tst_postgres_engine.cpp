// The database server engine against a throwaway server, each test on a database of its own:
// values bound and read back unchanged, '?' marks renumbered only outside quoted text, result
// columns traced to their table, change counts, a failing statement inside a transaction undoing
// only itself, the next-key lock holding a second workstation until commit, the password kept out
// of every message, and a read-only connection refusing writes.

#include "pg_test_env.h"
#include "connection.h"
#include "db_error.h"
#include "engine.h"
#include "postgres_engine.h"
#include "postgres_text.h"
#include "schema.h"
#include "schema_postgres.h"
#include "turkish_locale.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>
#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

using namespace zev;
using zev::engine::Cell;
using zev::engine::Cursor;
using zev::engine::PostgresEngine;
using zev::engine::StepResult;

Q_DECLARE_METATYPE(zev::engine::Cell::Kind)

namespace {

// The address with another database name in place of its own.
QString withDatabase(const QString& url, const QString& database)
{
    const qsizetype authority = url.indexOf(QLatin1String("://"));
    const qsizetype slash = url.indexOf(u'/', authority + 3);
    const qsizetype query = url.indexOf(u'?', authority + 3);
    const qsizetype end = query < 0 ? url.size() : query;
    if (slash < 0 || slash > end)
        return url.left(end) + u'/' + database + url.mid(end);
    return url.left(slash + 1) + database + url.mid(end);
}

QByteArray textOf(const Cell& c)
{
    return c.bytes.toByteArray();
}

qint64 bitsOf(double d)
{
    qint64 b = 0;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

}  // namespace

class TstPostgresEngine : public QObject {
    Q_OBJECT

    QString m_serverUrl;
    QString m_password;
    QString m_database;
    QString m_url;  // of the test's own database
    std::unique_ptr<PostgresEngine> m_admin;

    std::unique_ptr<PostgresEngine> openEngine(bool readOnly = false)
    {
        auto e = std::make_unique<PostgresEngine>();
        e->open(m_url, m_password, readOnly);
        return e;
    }

    // The first column of the first row as text; "NULL" for a null, "ERROR: ..." on a failure.
    static QByteArray value(engine::Engine& e, const QByteArray& sql)
    {
        std::unique_ptr<Cursor> c = e.prepare(sql);
        if (!c)
            return "ERROR: " + e.errorMessage().toUtf8();
        switch (c->step()) {
        case StepResult::Row: {
            const Cell cell = c->cell(0);
            if (cell.kind == Cell::Null)
                return "NULL";
            if (cell.kind == Cell::Integer)
                return QByteArray::number(cell.integer);
            return textOf(cell);
        }
        case StepResult::Done:
            return "DONE";
        default:
            return "ERROR: " + e.errorMessage().toUtf8();
        }
    }

    static StepResult run(engine::Engine& e, const QByteArray& sql, const QVariantList& binds = {})
    {
        std::unique_ptr<Cursor> c = e.prepare(sql);
        if (!c)
            return StepResult::Error;
        for (int i = 0; i < binds.size(); ++i)
            c->bind(i + 1, binds[i]);
        return c->step();
    }

private slots:
    void initTestCase()
    {
        test::useTurkishLocale();
        m_serverUrl = qEnvironmentVariable("ZEV_TEST_PG_URL");
        m_password = qEnvironmentVariable("ZEV_TEST_PG_PASSWORD");
    }

    void init()
    {
        // Tests of the statement text and the lock number need no server.
        const QByteArray test = QTest::currentTestFunction();
        if (test == "parametersAreNumberedOutsideQuotedText" || test == "transactionControlIsRecognised"
            || test == "lockNumberIsFixedAndIgnoresCase")
            return;
        if (m_serverUrl.isEmpty())
            ZEV_PG_SKIP("No test server: start one with scripts/pg-test-server (ZEV_TEST_PG_URL is unset)");
        m_database = QStringLiteral("zevtest_%1_%2")
                         .arg(QCoreApplication::applicationPid())
                         .arg(QRandomGenerator::global()->generate64(), 0, 16);
        m_admin = std::make_unique<PostgresEngine>();
        m_admin->open(m_serverUrl, m_password, false);
        m_admin->execute(QStringLiteral("CREATE DATABASE %1").arg(m_database));
        m_url = withDatabase(m_serverUrl, m_database);
    }

    void cleanup()
    {
        if (m_admin && m_admin->isOpen() && !m_database.isEmpty())
            m_admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
        m_admin.reset();
        m_database.clear();
    }

    // ---- '?' marks (no server needed for the text itself)

    void parametersAreNumberedOutsideQuotedText_data()
    {
        QTest::addColumn<QByteArray>("sql");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("count");
        QTest::newRow("plain") << QByteArray("SELECT a FROM t WHERE b = ? AND c IN (?, ?)")
                               << QByteArray("SELECT a FROM t WHERE b = $1 AND c IN ($2, $3)") << 3;
        QTest::newRow("text") << QByteArray("SELECT 'a?b', ? FROM t WHERE x = 'it''s ?'")
                              << QByteArray("SELECT 'a?b', $1 FROM t WHERE x = 'it''s ?'") << 1;
        QTest::newRow("escaped text") << QByteArray("SELECT E'\\'?', ?") << QByteArray("SELECT E'\\'?', $1") << 1;
        QTest::newRow("name") << QByteArray("SELECT \"Ne?\"\"?\" FROM t WHERE a = ?")
                              << QByteArray("SELECT \"Ne?\"\"?\" FROM t WHERE a = $1") << 1;
        QTest::newRow("line comment") << QByteArray("SELECT ? -- neden?\n, ?")
                                      << QByteArray("SELECT $1 -- neden?\n, $2") << 2;
        QTest::newRow("nested comment") << QByteArray("SELECT /* a /* ? */ ? */ ?")
                                        << QByteArray("SELECT /* a /* ? */ ? */ $1") << 1;
        QTest::newRow("dollar quoted") << QByteArray("SELECT $q$ ? $q$, ?, $$?$$")
                                       << QByteArray("SELECT $q$ ? $q$, $1, $$?$$") << 1;
        QTest::newRow("Turkish text") << QByteArray("SELECT 'Işık?' || ?") << QByteArray("SELECT 'Işık?' || $1") << 1;
    }

    void parametersAreNumberedOutsideQuotedText()
    {
        QFETCH(QByteArray, sql);
        QFETCH(QByteArray, expected);
        QFETCH(int, count);
        int n = -1;
        QCOMPARE(engine::numberedParameters(sql, &n), expected);
        QCOMPARE(n, count);
    }

    // Transaction control runs as it is: under a savepoint of the engine's own, a RELEASE or
    // ROLLBACK TO of the connection's nested levels would act on the wrong savepoint.
    void transactionControlIsRecognised_data()
    {
        QTest::addColumn<QByteArray>("sql");
        QTest::addColumn<bool>("control");
        QTest::newRow("begin") << QByteArray("BEGIN") << true;
        QTest::newRow("start") << QByteArray("start transaction") << true;
        QTest::newRow("after a comment") << QByteArray("/* son */ -- adım\n  Commit") << true;
        QTest::newRow("savepoint") << QByteArray("SAVEPOINT sp1") << true;
        QTest::newRow("release") << QByteArray("RELEASE sp1") << true;
        QTest::newRow("rollback to") << QByteArray("ROLLBACK TO sp1") << true;
        QTest::newRow("second statement") << QByteArray("INSERT INTO t VALUES (1); END") << true;
        QTest::newRow("keyword in text") << QByteArray("SELECT 'COMMIT'; SELECT ';BEGIN'") << false;
        QTest::newRow("keyword as a name") << QByteArray("UPDATE t SET \"END\" = 1") << false;
        QTest::newRow("quoted name first") << QByteArray("\"BEGIN\"") << false;
        QTest::newRow("word that starts alike") << QByteArray("BEGINNING") << false;
        QTest::newRow("insert") << QByteArray("INSERT INTO t_kur VALUES (?)") << false;
    }

    void transactionControlIsRecognised()
    {
        QFETCH(QByteArray, sql);
        QFETCH(bool, control);
        QCOMPARE(engine::controlsTransaction(sql), control);
    }

    void questionMarkInQuotedTextReachesTheServerUnchanged()
    {
        auto e = openEngine();
        e->execute(QStringLiteral("CREATE TABLE t (\"Ne?\" text)"));
        QCOMPARE(run(*e, "INSERT INTO t (\"Ne?\") VALUES ('?' || ? || '?') -- son?", {QStringLiteral("x")}),
                 StepResult::Done);
        QCOMPARE(value(*e, "SELECT \"Ne?\" FROM t WHERE \"Ne?\" = '?x?'"), QByteArray("?x?"));
    }

    // ---- values

    void valuesRoundTrip_data()
    {
        QTest::addColumn<QString>("columnType");
        QTest::addColumn<QVariant>("bound");
        QTest::addColumn<Cell::Kind>("kind");
        QTest::addColumn<QVariant>("expected");  // qint64, double or QByteArray (text or blob)

        const QVariant none;
        QTest::newRow("null integer") << "integer" << none << Cell::Null << none;
        QTest::newRow("null text") << "text" << QVariant(QMetaType(QMetaType::QString)) << Cell::Null << none;
        QTest::newRow("integer") << "integer" << QVariant(-42) << Cell::Integer << QVariant(qint64(-42));
        QTest::newRow("64 bits") << "bigint" << QVariant(qint64(9007199254740993LL)) << Cell::Integer
                                 << QVariant(qint64(9007199254740993LL));
        QTest::newRow("yes") << "smallint" << QVariant(true) << Cell::Integer << QVariant(qint64(1));
        QTest::newRow("no") << "smallint" << QVariant(false) << Cell::Integer << QVariant(qint64(0));
        QTest::newRow("bool column") << "boolean" << QVariant(true) << Cell::Integer << QVariant(qint64(1));
        QTest::newRow("tenth") << "double precision" << QVariant(0.1) << Cell::Real << QVariant(0.1);
        QTest::newRow("third") << "double precision" << QVariant(1.0 / 3) << Cell::Real << QVariant(1.0 / 3);
        QTest::newRow("dose") << "double precision" << QVariant(1234.5678901234567) << Cell::Real
                              << QVariant(1234.5678901234567);
        QTest::newRow("tiny") << "double precision" << QVariant(4.9e-324) << Cell::Real << QVariant(4.9e-324);
        QTest::newRow("huge") << "double precision" << QVariant(1.7976931348623157e308) << Cell::Real
                              << QVariant(1.7976931348623157e308);
        QTest::newRow("whole numeric") << "numeric(10,2)" << QVariant(12) << Cell::Integer << QVariant(qint64(12));
        QTest::newRow("fraction numeric") << "numeric(10,2)" << QVariant(12.5) << Cell::Real << QVariant(12.5);
        QTest::newRow("Turkish text") << "varchar(50)" << QVariant(QStringLiteral("Işıl İpek Ağaoğlu, Çiğdem Şüküroğlu"))
                                      << Cell::Text << QVariant(QStringLiteral("Işıl İpek Ağaoğlu, Çiğdem Şüküroğlu").toUtf8());
        QTest::newRow("apostrophe") << "text" << QVariant(QStringLiteral("Hasta'nın ?"))
                                    << Cell::Text << QVariant(QStringLiteral("Hasta'nın ?").toUtf8());
        QTest::newRow("empty text") << "text" << QVariant(QString(QLatin1String(""))) << Cell::Text << QVariant(QByteArray(""));
        const QByteArray blob("\0\x01\xff\0z\\x00'", 10);
        QTest::newRow("blob") << "bytea" << QVariant(blob) << Cell::Blob << QVariant(blob);
        QTest::newRow("date in text") << "text" << QVariant(QDate(2026, 12, 23)) << Cell::Text << QVariant(QByteArray("2026-12-23"));
        QTest::newRow("date and time in text") << "text" << QVariant(QDateTime(QDate(2026, 12, 23), QTime(9, 5, 7)))
                                               << Cell::Text << QVariant(QByteArray("2026-12-23 09:05:07"));
        QTest::newRow("midnight in text") << "text" << QVariant(QDateTime(QDate(2026, 12, 23), QTime(0, 0)))
                                          << Cell::Text << QVariant(QByteArray("2026-12-23"));
        QTest::newRow("timestamp") << "timestamp" << QVariant(QDateTime(QDate(1899, 12, 30), QTime(23, 59, 59)))
                                   << Cell::Text << QVariant(QByteArray("1899-12-30 23:59:59"));
        QTest::newRow("date column") << "date" << QVariant(QDate(2027, 1, 2)) << Cell::Text << QVariant(QByteArray("2027-01-02"));
    }

    void valuesRoundTrip()
    {
        QFETCH(QString, columnType);
        QFETCH(QVariant, bound);
        QFETCH(Cell::Kind, kind);
        QFETCH(QVariant, expected);
        auto e = openEngine();
        e->execute(QStringLiteral("CREATE TABLE v (x %1)").arg(columnType));
        QCOMPARE(run(*e, "INSERT INTO v (x) VALUES (?)", {bound}), StepResult::Done);
        QCOMPARE(e->changes(), 1);

        std::unique_ptr<Cursor> c = e->prepare("SELECT x FROM v");
        QVERIFY2(c, qPrintable(e->errorMessage()));
        QCOMPARE(c->step(), StepResult::Row);
        const Cell cell = c->cell(0);
        QCOMPARE(cell.kind, kind);
        switch (kind) {
        case Cell::Null:
            break;
        case Cell::Integer:
            QCOMPARE(cell.integer, expected.toLongLong());
            break;
        case Cell::Real:  // exactly, bit for bit
            QCOMPARE(bitsOf(cell.real), bitsOf(expected.toDouble()));
            break;
        default:
            QCOMPARE(textOf(cell), expected.toByteArray());
        }
        QCOMPARE(c->step(), StepResult::Done);
    }

    void blobsOfOneRowStayValidTogether()
    {
        auto e = openEngine();
        e->execute(QStringLiteral("CREATE TABLE b (x bytea, y bytea)"));
        const QByteArray first("\0a\0", 3), second("\xff\0\xfe", 3);
        QCOMPARE(run(*e, "INSERT INTO b VALUES (?, ?)", {first, second}), StepResult::Done);
        std::unique_ptr<Cursor> c = e->prepare("SELECT x, y FROM b");
        QCOMPARE(c->step(), StepResult::Row);
        const Cell x = c->cell(0);
        const Cell y = c->cell(1);
        QCOMPARE(x.bytes.toByteArray(), first);
        QCOMPARE(y.bytes.toByteArray(), second);
    }

    void textWithAZeroCharacterIsRefusedNotCut()
    {
        auto e = openEngine();
        e->execute(QStringLiteral("CREATE TABLE z (t text)"));
        QCOMPARE(run(*e, "INSERT INTO z VALUES (?)", {QString(QStringLiteral("ön") + QChar(0) + QStringLiteral("son"))}),
                 StepResult::Error);
        QVERIFY(!e->errorMessage().isEmpty());
        QCOMPARE(value(*e, "SELECT count(*) FROM z"), QByteArray("0"));
    }

    void keptCursorRunsAgainWithNewValues()
    {
        auto e = openEngine();
        e->execute(QStringLiteral("CREATE TABLE k (a integer, b text)"));
        std::unique_ptr<Cursor> insert = e->prepare("INSERT INTO k VALUES (?, ?)");
        for (int i = 1; i <= 3; ++i) {
            insert->bind(1, i);
            insert->bind(2, QStringLiteral("satır %1").arg(i));
            QCOMPARE(insert->step(), StepResult::Done);
            insert->reset();
        }
        // Reset clears the bindings: unbound is null.
        QCOMPARE(insert->step(), StepResult::Done);
        std::unique_ptr<Cursor> q = e->prepare("SELECT b FROM k WHERE a = ?");
        q->bind(1, 2);
        QCOMPARE(q->step(), StepResult::Row);
        QCOMPARE(textOf(q->cell(0)), QStringLiteral("satır 2").toUtf8());
        q->reset();
        q->bind(1, 3);
        QCOMPARE(q->step(), StepResult::Row);
        QCOMPARE(textOf(q->cell(0)), QStringLiteral("satır 3").toUtf8());
        QCOMPARE(q->step(), StepResult::Done);
        QCOMPARE(value(*e, "SELECT count(*) FROM k WHERE a IS NULL AND b IS NULL"), QByteArray("1"));

        // Cursors that go leave no prepared statement behind on the server.
        insert.reset();
        q.reset();
        QCOMPARE(value(*e, "SELECT count(*) FROM pg_prepared_statements"), QByteArray("1"));
    }

    void keptCursorFollowsAColumnAddedElsewhere()
    {
        auto e = openEngine();
        e->execute(QStringLiteral("CREATE TABLE s (a integer); INSERT INTO s VALUES (1)"));
        std::unique_ptr<Cursor> c = e->prepare("SELECT * FROM s");
        QCOMPARE(c->step(), StepResult::Row);
        QCOMPARE(c->columnCount(), 1);
        c->reset();
        openEngine()->execute(QStringLiteral("ALTER TABLE s ADD COLUMN b text DEFAULT 'yeni'"));
        QCOMPARE(c->step(), StepResult::Row);
        QCOMPARE(c->columnCount(), 2);
        QCOMPARE(textOf(c->cell(1)), QByteArray("yeni"));
    }

    void connectionLostInATransactionIsAnErrorThenOpensAgain()
    {
        auto e = openEngine();
        e->execute(QStringLiteral("CREATE TABLE l (id integer)"));
        const QByteArray pid = value(*e, "SELECT pg_backend_pid()");
        e->execute(e->beginStatement());
        QCOMPARE(run(*e, "INSERT INTO l VALUES (1)"), StepResult::Done);
        QCOMPARE(value(*m_admin, "SELECT pg_terminate_backend(" + pid + ", 5000)::integer"), QByteArray("1"));
        QCOMPARE(run(*e, "INSERT INTO l VALUES (?)", {2}), StepResult::Error);
        QVERIFY(!e->errorMessage().isEmpty());
        QVERIFY(!e->isOpen());
        QVERIFY_THROWS_EXCEPTION(DbError, e->execute(QStringLiteral("COMMIT")));
        e->open(m_url, m_password, false);
        QCOMPARE(value(*e, "SELECT count(*) FROM l"), QByteArray("0"));
    }

    void cursorFollowsTheConnectionReopened()
    {
        auto e = openEngine();
        std::unique_ptr<Cursor> c = e->prepare("SELECT ? + 1");
        e->close();
        c->bind(1, 1);
        QCOMPARE(c->step(), StepResult::Error);
        QVERIFY(!e->errorMessage().isEmpty());
        e->open(m_url, m_password, false);
        c->reset();
        c->bind(1, 41);
        QCOMPARE(c->step(), StepResult::Row);
        QCOMPARE(c->cell(0).integer, qint64(42));
    }

    // ---- origins

    void originsOfTableColumnsAndExpressions()
    {
        auto e = openEngine();
        e->execute(QStringLiteral("CREATE TABLE \"t_hasta_tanim\" (\"TC_No\" varchar(11), \"PATOLOJİ\" text);"
                                  "CREATE TABLE \"t_hasta_kur\" (\"TC_No\" varchar(11), \"Seri_No\" integer)"));
        std::unique_ptr<Cursor> c = e->prepare(
            "SELECT h.\"TC_No\", h.\"PATOLOJİ\" AS p, h.\"TC_No\" || 'x' AS e, 1 AS one, k.\"Seri_No\", "
            "(SELECT max(\"Seri_No\") FROM \"t_hasta_kur\") AS m "
            "FROM \"t_hasta_tanim\" h LEFT JOIN \"t_hasta_kur\" k ON k.\"TC_No\" = h.\"TC_No\"");
        QVERIFY2(c, qPrintable(e->errorMessage()));
        QCOMPARE(c->step(), StepResult::Done);
        QCOMPARE(c->columnCount(), 6);
        QCOMPARE(c->columnName(1), QByteArray("p"));
        const struct {
            int column;
            bool traced;
            QByteArray table, name;
        } expected[] = {
            {0, true, "t_hasta_tanim", "TC_No"},
            {1, true, "t_hasta_tanim", QStringLiteral("PATOLOJİ").toUtf8()},
            {2, false, {}, {}},
            {3, false, {}, {}},
            {4, true, "t_hasta_kur", "Seri_No"},
            {5, false, {}, {}},
        };
        for (const auto& x : expected) {
            QByteArray table, name;
            QCOMPARE(c->origin(x.column, &table, &name), x.traced);
            QCOMPARE(table, x.table);
            QCOMPARE(name, x.name);
        }
    }

    // ---- counts

    void changesAndLastInsertId()
    {
        auto e = openEngine();
        e->execute(QStringLiteral("CREATE TABLE n (id serial PRIMARY KEY, a integer)"));
        QCOMPARE(e->lastInsertId(), qint64(0));  // none yet: no error either
        QCOMPARE(e->totalChanges(), qint64(0));
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(run(*e, "INSERT INTO n (a) VALUES (?)", {i * 10}), StepResult::Done);
            QCOMPARE(e->changes(), 1);
            QCOMPARE(e->lastInsertId(), qint64(i));
        }
        QCOMPARE(run(*e, "UPDATE n SET a = 0 WHERE id >= ?", {2}), StepResult::Done);
        QCOMPARE(e->changes(), 2);
        QCOMPARE(value(*e, "SELECT count(*) FROM n"), QByteArray("3"));
        QCOMPARE(e->changes(), 2);  // a query changes nothing
        e->execute(QStringLiteral("DELETE FROM n WHERE id = 1; INSERT INTO n (a) VALUES (7), (8)"));
        QCOMPARE(e->changes(), 2);
        QCOMPARE(run(*e, "DELETE FROM n WHERE id = ?", {999}), StepResult::Done);
        QCOMPARE(e->changes(), 0);
        QCOMPARE(e->totalChanges(), qint64(3 + 2 + 1 + 2));
        QCOMPARE(e->dataVersion(), qint64(-1));
    }

    // ---- statement-level atomicity

    void failingStatementInTransactionUndoesOnlyItself_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("duplicate key") << "duplicate";
        QTest::newRow("value the column cannot take") << "type";
        QTest::newRow("statement that does not parse") << "parse";
        QTest::newRow("failing text run") << "execute";
        QTest::newRow("check refused") << "check";
    }

    void failingStatementInTransactionUndoesOnlyItself()
    {
        QFETCH(QString, how);
        auto e = openEngine();
        e->execute(QStringLiteral("CREATE TABLE a (id integer PRIMARY KEY, v varchar(5) CHECK (v <> 'x'))"));
        e->execute(e->beginStatement());
        QVERIFY(e->inTransaction());
        QCOMPARE(run(*e, "INSERT INTO a VALUES (?, ?)", {1, QStringLiteral("bir")}), StepResult::Done);

        if (how == "duplicate") {
            QCOMPARE(run(*e, "INSERT INTO a VALUES (?, ?)", {1, QStringLiteral("iki")}), StepResult::Error);
            QVERIFY2(e->errorMessage().contains(QLatin1String("duplicate key")), qPrintable(e->errorMessage()));
        } else if (how == "type") {
            QCOMPARE(run(*e, "INSERT INTO a VALUES (?, ?)", {QStringLiteral("abc"), QStringLiteral("iki")}), StepResult::Error);
        } else if (how == "parse") {
            QVERIFY(!e->prepare("INSERT INTO a VALUES (?, ?"));
            QVERIFY(!e->errorMessage().isEmpty());
        } else if (how == "execute") {
            QVERIFY_THROWS_EXCEPTION(DbError, e->execute(QStringLiteral("INSERT INTO a VALUES (5, 'beş'); INSERT INTO a VALUES (1, 'bir')")));
        } else {
            QCOMPARE(run(*e, "UPDATE a SET v = ? WHERE id = ?", {QStringLiteral("x"), 1}), StepResult::Error);
        }
        QVERIFY(e->inTransaction());
        QCOMPARE(run(*e, "INSERT INTO a VALUES (?, ?)", {2, QStringLiteral("iki")}), StepResult::Done);
        e->execute(QStringLiteral("COMMIT"));
        QVERIFY(!e->inTransaction());

        auto other = openEngine();
        QCOMPARE(value(*other, "SELECT string_agg(id || ':' || v, ',' ORDER BY id) FROM a"), QByteArray("1:bir,2:iki"));
    }

    void commitThatCommitsNothingIsAFailure()
    {
        auto e = openEngine();
        e->execute(QStringLiteral("CREATE TABLE c (id integer)"));
        e->execute(QStringLiteral("BEGIN"));
        QCOMPARE(run(*e, "INSERT INTO c VALUES (1)"), StepResult::Done);
        // Transaction control is not guarded: this one aborts the transaction.
        QVERIFY_THROWS_EXCEPTION(DbError, e->execute(QStringLiteral("RELEASE SAVEPOINT nowhere")));
        QVERIFY_THROWS_EXCEPTION(DbError, e->execute(QStringLiteral("COMMIT")));
        QVERIFY(!e->inTransaction());
        QCOMPARE(value(*e, "SELECT count(*) FROM c"), QByteArray("0"));
        // Nor is a COMMIT with no transaction open a success, run as text or prepared.
        QVERIFY_THROWS_EXCEPTION(DbError, e->execute(QStringLiteral("COMMIT")));
        QCOMPARE(run(*e, "COMMIT"), StepResult::Error);
        QVERIFY(e->errorMessage().contains(QLatin1String("no transaction is active")));
    }

    // ---- next keys from two workstations

    void lockForNewKeyHoldsTheOtherWorkstationUntilCommit()
    {
        auto first = openEngine();
        first->execute(QStringLiteral("CREATE TABLE t_kur (\"KUR_ID\" integer PRIMARY KEY)"));
        QVERIFY_THROWS_EXCEPTION(DbError, first->lockForNewKey(QStringLiteral("t_kur")));  // outside a transaction

        first->execute(first->beginStatement());
        first->lockForNewKey(QStringLiteral("t_kur"));
        QCOMPARE(value(*first, "SELECT coalesce(max(\"KUR_ID\"), 0) + 1 FROM t_kur"), QByteArray("1"));

        std::atomic<bool> otherTableLocked{false}, locked{false}, failed{false};
        QByteArray secondKey;
        QString failure;
        std::thread second([&] {
            try {
                PostgresEngine e;
                e.open(m_url, m_password, false);
                e.execute(e.beginStatement());
                e.lockForNewKey(QStringLiteral("t_tani"));  // another table: not held up
                otherTableLocked = true;
                e.lockForNewKey(QStringLiteral("T_KUR"));
                locked = true;
                secondKey = value(e, "SELECT coalesce(max(\"KUR_ID\"), 0) + 1 FROM t_kur");
                e.execute(QStringLiteral("COMMIT"));
            } catch (const DbError& error) {
                failure = error.message();
                failed = true;
            }
        });
        // Whatever fails below, the first workstation lets go before the second is waited for.
        struct Join {
            PostgresEngine& first;
            std::thread& second;
            ~Join()
            {
                first.close();
                if (second.joinable())
                    second.join();
            }
        } join{*first, second};

        QTRY_VERIFY_WITH_TIMEOUT(otherTableLocked.load() || failed.load(), 5000);
        QTest::qWait(500);
        QVERIFY(!locked.load());
        QCOMPARE(run(*first, "INSERT INTO t_kur VALUES (?)", {1}), StepResult::Done);
        QTest::qWait(200);
        QVERIFY(!locked.load());
        first->execute(QStringLiteral("COMMIT"));
        QTRY_VERIFY_WITH_TIMEOUT(locked.load() || failed.load(), 5000);
        second.join();
        QCOMPARE(failure, QString());
        QCOMPARE(secondKey, QByteArray("2"));
    }

    void lockWaitEndsWithAnErrorAndTheTransactionStaysUsable()
    {
        auto first = openEngine();
        auto second = openEngine();
        QCOMPARE(value(*second, "SHOW lock_timeout"), QByteArray("10s"));  // as long as on the file
        second->setBusyTimeout(0);  // the file does not wait then; the server must not wait forever
        QCOMPARE(value(*second, "SHOW lock_timeout"), QByteArray("1ms"));
        first->execute(first->beginStatement());
        first->lockForNewKey(QStringLiteral("t_kur"));
        second->setBusyTimeout(200);
        second->execute(second->beginStatement());
        QVERIFY_THROWS_EXCEPTION(DbError, second->lockForNewKey(QStringLiteral("t_kur")));
        QVERIFY(second->errorMessage().contains(QLatin1String("lock timeout")));
        QCOMPARE(value(*second, "SELECT 1"), QByteArray("1"));
        second->execute(QStringLiteral("ROLLBACK"));
        first->execute(QStringLiteral("COMMIT"));
    }

    void lockNumberIsFixedAndIgnoresCase()
    {
        // Every workstation, every build: the same number for a table.
        QCOMPARE(engine::newKeyLockNumber(QStringLiteral("t_kur")), engine::newKeyLockNumber(QStringLiteral("T_KUR")));
        QVERIFY(engine::newKeyLockNumber(QStringLiteral("t_kur")) != engine::newKeyLockNumber(QStringLiteral("t_tani")));
        QCOMPARE(engine::newKeyLockNumber(QStringLiteral("a")), qint64(0xaf63dc4c8601ec8cULL));  // FNV-1a of "a"
    }

    // ---- messages and logins

    void wrongPasswordIsKeptOutOfTheMessage_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("secret");
        const QString secret = QStringLiteral("Yanlış-Şifre-%1").arg(QRandomGenerator::global()->generate(), 0, 16);
        QTest::newRow("given") << QString() << secret << secret;
        QTest::newRow("in the address") << "address" << QString() << QStringLiteral("gizli%1").arg(QRandomGenerator::global()->generate());
        QTest::newRow("in an address that cannot be read") << "address" << QString()
                                                           << QStringLiteral("gizli%zz%1").arg(QRandomGenerator::global()->generate());
        QTest::newRow("in the address's query") << "query" << QString() << QStringLiteral("gizli%1").arg(QRandomGenerator::global()->generate());
    }

    void wrongPasswordIsKeptOutOfTheMessage()
    {
        QFETCH(QString, target);
        QFETCH(QString, password);
        QFETCH(QString, secret);
        QString address = m_url;
        if (target == "address")
            address.replace(QLatin1String("://zev@"), QStringLiteral("://zev:%1@").arg(secret));
        else if (target == "query")
            address += QStringLiteral("&password=%1").arg(secret);
        QVERIFY(address.contains(secret) || password == secret);
        PostgresEngine e;
        try {
            e.open(address, password, false);
            QFAIL("a wrong password was accepted");
        } catch (const DbError& error) {
            QVERIFY(!error.message().isEmpty());
            QVERIFY2(!error.message().contains(secret), qPrintable(error.message()));
            QVERIFY(!QString::fromUtf8(error.what()).contains(secret));
            QVERIFY(!error.message().contains(address));
            if (!secret.contains(u'%'))
                QVERIFY2(error.message().contains(QLatin1String("password authentication failed")), qPrintable(error.message()));
        }
        QVERIFY(!e.isOpen());
    }

    void serverMessageIsItsPrimaryText()
    {
        auto e = openEngine();
        QCOMPARE(run(*e, "SELECT * FROM nowhere"), StepResult::Error);
        QCOMPARE(e->errorMessage(), QStringLiteral("relation \"nowhere\" does not exist"));
    }

    void readOnlyConnectionRefusesWrites()
    {
        auto writer = openEngine();
        writer->execute(QStringLiteral("CREATE TABLE r (id integer); INSERT INTO r VALUES (1)"));
        auto reader = openEngine(true);
        QCOMPARE(value(*reader, "SELECT count(*) FROM r"), QByteArray("1"));
        QCOMPARE(run(*reader, "INSERT INTO r VALUES (?)", {2}), StepResult::Error);
        QVERIFY2(reader->errorMessage().contains(QLatin1String("read-only")), qPrintable(reader->errorMessage()));
        QVERIFY_THROWS_EXCEPTION(DbError, reader->execute(QStringLiteral("DELETE FROM r")));
        reader->execute(reader->beginStatement());
        QCOMPARE(run(*reader, "UPDATE r SET id = 5"), StepResult::Error);
        reader->execute(QStringLiteral("ROLLBACK"));
        QCOMPARE(value(*writer, "SELECT string_agg(id::text, ',') FROM r"), QByteArray("1"));
    }

    // ---- the clinic's schema

    void worksOnTheClinicSchema()
    {
        auto e = openEngine();
        e->execute(e->beginStatement());
        for (const QString& statement : schema::postgresCreateStatements())
            e->execute(statement);
        e->execute(QStringLiteral("COMMIT"));
        QCOMPARE(e->schemaVersion(), schema::kSchemaVersion);
        e->upgradeSchema();

        // Numbered keys: the key each insert was given.
        for (qint64 id = 1; id <= 2; ++id) {
            QCOMPARE(run(*e, "INSERT INTO \"t_hasta_ekhastalik\" (\"TC_NO\", \"ICD_KOD\") VALUES (?, ?)",
                         {QStringLiteral("12345678901"), QStringLiteral("C50")}),
                     StepResult::Done);
            QCOMPARE(e->lastInsertId(), id);
        }

        e->execute(e->beginStatement());
        QCOMPARE(run(*e, "INSERT INTO \"t_hasta_tanim\" (\"TC_No\", \"Ad\", \"Sigara_Drm\", \"Tani_Tarihi\") VALUES (?, ?, ?, ?)",
                     {QStringLiteral("12345678901"), QStringLiteral("Işıl"), true, QDateTime(QDate(2026, 12, 23), QTime(0, 0))}),
                 StepResult::Done);
        // An identity number past its length, a date in no stored form: refused, alone.
        QCOMPARE(run(*e, "INSERT INTO \"t_hasta_tanim\" (\"TC_No\") VALUES (?)", {QStringLiteral("123456789012")}),
                 StepResult::Error);
        QCOMPARE(run(*e, "UPDATE \"t_hasta_tanim\" SET \"Tani_Tarihi\" = ?", {QStringLiteral("23.12.2026")}),
                 StepResult::Error);
        e->execute(QStringLiteral("COMMIT"));

        // Every column of a "SELECT *" traced to the table and column as the schema spells them.
        const schema::Table* table = schema::findTable(u"t_hasta_tanim");
        QVERIFY(table);
        std::unique_ptr<Cursor> c = e->prepare("SELECT * FROM \"t_hasta_tanim\"");
        QCOMPARE(c->step(), StepResult::Row);
        QCOMPARE(c->columnCount(), int(table->columns.size()));
        for (int i = 0; i < c->columnCount(); ++i) {
            QByteArray t, name;
            QVERIFY(c->origin(i, &t, &name));
            QCOMPARE(t, QByteArray("t_hasta_tanim"));
            QCOMPARE(name, table->columns[size_t(i)].name.toUtf8());
        }
        const Cell smoker = c->cell(table->columnIndex(u"Sigara_Drm"));
        QCOMPARE(smoker.kind, Cell::Integer);
        QCOMPARE(smoker.integer, qint64(1));
        QCOMPARE(textOf(c->cell(table->columnIndex(u"Tani_Tarihi"))), QByteArray("2026-12-23"));
        QCOMPARE(textOf(c->cell(table->columnIndex(u"Ad"))), QStringLiteral("Işıl").toUtf8());
        QCOMPARE(c->step(), StepResult::Done);
    }

    // The connection's nested levels are savepoints of its own: the engine's savepoint around
    // each statement leaves them alone.
    void connectionNestsTransactionsOnTheServer()
    {
        openEngine()->execute(QStringLiteral("CREATE TABLE t (id integer PRIMARY KEY)"));
        Connection c;
        c.setDatabasePath(m_url);
        c.setPassword(m_password);
        c.open();
        {
            Transaction outer(c);
            c.lockForNewKey(QStringLiteral("t"));
            c.executeEngineSql(QStringLiteral("INSERT INTO t VALUES (1)"));
            {
                Transaction inner(c);
                c.executeEngineSql(QStringLiteral("INSERT INTO t VALUES (2)"));
                QVERIFY_THROWS_EXCEPTION(DbError, c.executeEngineSql(QStringLiteral("INSERT INTO t VALUES (1)")));
                c.executeEngineSql(QStringLiteral("INSERT INTO t VALUES (3)"));
            }  // rolled back: 2 and 3 go
            {
                Transaction inner(c);
                c.executeEngineSql(QStringLiteral("INSERT INTO t VALUES (4)"));
                inner.commit();
            }
            outer.commit();
        }
        QCOMPARE(value(*openEngine(), "SELECT string_agg(id::text, ',' ORDER BY id) FROM t"), QByteArray("1,4"));
    }

    // ---- schema version

    void schemaVersionDecidesWhetherTheDatabaseOpens_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("no version table") << QString() << -1 << false;
        QTest::newRow("current") << QStringLiteral("INSERT INTO zev_schema_version VALUES (%1)").arg(schema::kSchemaVersion)
                                 << schema::kSchemaVersion << true;
        QTest::newRow("older") << QStringLiteral("INSERT INTO zev_schema_version VALUES (1)") << 1 << false;
        QTest::newRow("newer") << QStringLiteral("INSERT INTO zev_schema_version VALUES (%1)").arg(schema::kSchemaVersion + 1)
                               << schema::kSchemaVersion + 1 << false;
        QTest::newRow("two rows") << QStringLiteral("INSERT INTO zev_schema_version VALUES (%1), (%1)").arg(schema::kSchemaVersion)
                                  << -1 << false;
    }

    void schemaVersionDecidesWhetherTheDatabaseOpens()
    {
        QFETCH(QString, setup);
        QFETCH(int, version);
        QFETCH(bool, accepted);
        auto e = openEngine();
        if (!setup.isEmpty())
            e->execute(QStringLiteral("CREATE TABLE zev_schema_version (version integer NOT NULL);") + setup);
        QCOMPARE(e->schemaVersion(), version);
        if (accepted) {
            e->upgradeSchema();
        } else {
            try {
                e->upgradeSchema();
                QFAIL("an unknown version was accepted");
            } catch (const DbError& error) {
                QVERIFY2(error.message().startsWith(QLatin1String("Unrecognized database format")), qPrintable(error.message()));
                QVERIFY(!error.message().contains(m_password));
            }
        }
        // Opening refuses a database of another version; one without a version opens (its schema
        // is yet to be created).
        PostgresEngine again;
        if (accepted || setup.isEmpty())
            again.open(m_url, m_password, false);
        else
            QVERIFY_THROWS_EXCEPTION(DbError, again.open(m_url, m_password, false));
        QCOMPARE(again.isOpen(), accepted || setup.isEmpty());

        // Asked inside a transaction, the absent table leaves the transaction usable.
        e->execute(e->beginStatement());
        QCOMPARE(e->schemaVersion(), version);
        QCOMPARE(value(*e, "SELECT 1"), QByteArray("1"));
        e->execute(QStringLiteral("COMMIT"));
    }
};

QTEST_GUILESS_MAIN(TstPostgresEngine)
#include "tst_postgres_engine.moc"
