// Prepared statements kept per connection: a kept statement gives the same rows as a fresh one,
// follows schema changes made here or by another workstation, is never lent twice while in use,
// and goes with the connection; and the UTF-8 case folding the searches run on.

#include "connection.h"
#include "dataset.h"
#include "engine.h"
#include "plain_sql.h"
#include "sql_exec.h"
#include "temp_program_dir.h"
#include "turkish.h"
#include "turkish_locale.h"

#include <QTest>
#include <memory>

using namespace zev;

class TstStatementCache : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempProgramDir> m_dir;
    std::unique_ptr<Connection> m_conn;

    QStringList rows(Dataset& q)
    {
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList f;
            for (int i = 0; i < q.fieldCount(); ++i)
                f << q.fieldAt(i).asString();
            out << f.join('|');
        }
        return out;
    }

    QString db() const { return m_dir->databasePath(); }

private slots:
    void initTestCase() { test::useTurkishLocale(); }

    void init()
    {
        m_dir = std::make_unique<test::TempProgramDir>();
        QVERIFY(m_dir->isValid());
        QCOMPARE(test::execSql(db(), "INSERT INTO t_hasta_tanim (TC_No, Ad) VALUES ('1','Ayşe'),('2','Işıl'),('3','İpek')"),
                 QString());
        m_conn = std::make_unique<Connection>();
        m_conn->setDatabasePath(db());
        m_conn->open();
    }

    void cleanup()
    {
        m_conn.reset();
        m_dir.reset();
    }

    void keptStatementRebindsItsValues()
    {
        Dataset q(*m_conn);
        q.setSql("SELECT Ad FROM t_hasta_tanim WHERE TC_No = :id");
        q.setParam("id", QString("2"));
        q.open();
        const int kept = m_conn->cachedStatements();
        for (const char* id : {"1", "3", "2", "99", "1"}) {
            q.setParam("id", QString(id));
            q.open();
            const QStringList expected = test::readRows(db(), QString("SELECT Ad FROM t_hasta_tanim WHERE TC_No='%1'").arg(id));
            QCOMPARE(rows(q), expected);
        }
        QCOMPARE(test::readRows(db(), "SELECT Ad FROM t_hasta_tanim WHERE TC_No='3'"), QStringList{"İpek"});
        QCOMPARE(m_conn->cachedStatements(), kept);  // one copy, reused
        // A statement with a null where a value was before.
        q.setParam("id", QVariant());
        q.open();
        QCOMPARE(q.recordCount(), 0);
    }

    void aColumnAddedByAnotherWorkstationIsRead()
    {
        Dataset q(*m_conn);
        const QString sql = "SELECT * FROM t_hasta_tanim WHERE TC_No='1'";
        QVERIFY(ExecuteSql(q, sql));
        const int columns = q.fieldCount();
        QCOMPARE(test::execSql(db(), "ALTER TABLE t_hasta_tanim ADD COLUMN NOTU TEXT DEFAULT 'x'"), QString());
        QVERIFY(ExecuteSql(q, sql));
        QCOMPARE(q.fieldCount(), columns + 1);
        QCOMPARE(q.fieldName(columns), QString("NOTU"));
        QCOMPARE(q.fieldAt(columns).asString(), QString("x"));
        QCOMPARE(q.field("Ad").asString(), QString("Ayşe"));
    }

    void aTableDroppedElsewhereIsAnErrorNotOldRows()
    {
        Dataset q(*m_conn);
        QVERIFY(ExecuteSql(q, "SELECT * FROM t_hasta_tanim"));
        QCOMPARE(q.recordCount(), 3);
        QCOMPARE(test::execSql(db(), "DROP TABLE t_hasta_tanim"), QString());
        q.setSql("SELECT * FROM t_hasta_tanim");
        QVERIFY_THROWS_EXCEPTION(DbError, q.open());
        QVERIFY(!q.isOpen());
    }

    void schemaWorkHereEmptiesTheCache()
    {
        Dataset q(*m_conn);
        QVERIFY(ExecuteSql(q, "SELECT * FROM t_hasta_tanim"));
        const int columns = q.fieldCount();
        QVERIFY(m_conn->cachedStatements() > 0);
        m_conn->executeEngineSql("CREATE TABLE t_gecici (ID INTEGER PRIMARY KEY)");
        QCOMPARE(m_conn->cachedStatements(), 0);
        QVERIFY(ExecuteSql(q, "SELECT * FROM t_hasta_tanim"));
        m_conn->executeEngineSql("ALTER TABLE t_hasta_tanim DROP COLUMN Tel2");
        QVERIFY(ExecuteSql(q, "SELECT * FROM t_hasta_tanim"));
        QCOMPARE(q.fieldCount(), columns - 1);
        QCOMPARE(q.fieldIndex("Tel2"), -1);
    }

    void aStatementInUseIsNeverLentAgain()
    {
        const QByteArray sql = "SELECT Ad FROM t_hasta_tanim ORDER BY TC_No";
        std::unique_ptr<engine::Cursor> first = m_conn->takeStatement(sql);
        QVERIFY(first);
        QCOMPARE(first->step(), engine::StepResult::Row);  // still stepping
        std::unique_ptr<engine::Cursor> second = m_conn->takeStatement(sql);
        QVERIFY(second && second != first);
        const engine::Cursor* secondCopy = second.get();
        QCOMPARE(second->step(), engine::StepResult::Row);
        QCOMPARE(QString::fromUtf8(second->cell(0).bytes), QString("Ayşe"));
        QCOMPARE(first->step(), engine::StepResult::Row);
        QCOMPARE(QString::fromUtf8(first->cell(0).bytes), QString("Işıl"));
        m_conn->giveBack(std::move(second));
        m_conn->giveBack(std::move(first));  // the text is kept once: this copy goes
        std::unique_ptr<engine::Cursor> again = m_conn->takeStatement(sql);
        QCOMPARE(again.get(), secondCopy);
        QCOMPARE(again->step(), engine::StepResult::Row);  // reset when given back: from the start
        QCOMPARE(QString::fromUtf8(again->cell(0).bytes), QString("Ayşe"));
        m_conn->giveBack(std::move(again));
    }

    void aWriteThroughAKeptStatementHolds()
    {
        Dataset q(*m_conn);
        for (int i = 0; i < 3; ++i)
            QVERIFY(ExecuteCommand(q, "UPDATE t_hasta_tanim SET Ad = :ad WHERE TC_No = :id",
                                   {{"ad", QString("Ad%1").arg(i)}, {"id", "2"}}));
        QCOMPARE(test::readRows(db(), "SELECT Ad FROM t_hasta_tanim WHERE TC_No='2'"), QStringList{"Ad2"});
        // No lock is left behind by a kept statement: another workstation can write.
        QCOMPARE(test::execSql(db(), "UPDATE t_hasta_tanim SET Ad='Başka' WHERE TC_No='2'"), QString());
        QVERIFY(ExecuteSql(q, "SELECT Ad FROM t_hasta_tanim WHERE TC_No='2'"));
        QCOMPARE(rows(q), QStringList{"Başka"});
    }

    void closingFinalizesEveryKeptStatement()
    {
        Dataset q(*m_conn);
        QVERIFY(ExecuteSql(q, "SELECT * FROM t_hasta_tanim"));
        QVERIFY(m_conn->cachedStatements() > 0);
        std::unique_ptr<engine::Cursor> lent = m_conn->takeStatement("SELECT TC_No FROM t_hasta_tanim");
        QVERIFY(lent);
        m_conn->close();
        QCOMPARE(m_conn->cachedStatements(), 0);
        m_conn->giveBack(std::move(lent));  // lent before the close: finalized, not kept
        QCOMPARE(m_conn->cachedStatements(), 0);
        m_conn->open();
        QVERIFY(ExecuteSql(q, "SELECT * FROM t_hasta_tanim"));
        QCOMPARE(q.recordCount(), 3);
    }

    void foldUtf8MatchesTheTextFold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("ascii") << "ISMAIL Kaya" << "ismail kaya";
        QTest::newRow("dotted capital I") << "İSMAİL" << "ismail";
        QTest::newRow("dotless small i") << "ışık" << "işik";
        QTest::newRow("dotless capital I") << "IŞIK" << "işik";
        QTest::newRow("ç ğ ö ş ü capitals") << "ÇAĞLAR ÖZGÜR ŞÜKRÜ" << "çağlar özgür şükrü";
        QTest::newRow("small letters stay") << "çğöşü" << "çğöşü";
        QTest::newRow("combining dot above") << QString("I\u0307pek") << QString("i\u0307pek");
        QTest::newRow("precomposed and combined Ü") << QString("U\u0308Ü") << QString("u\u0308ü");
        QTest::newRow("other alphabets") << "ÀÉÑ ΣΑΣ ДОМ" << "àéñ σασ дом";
        QTest::newRow("outside the BMP kept") << QString::fromUtf8("A\xF0\x9F\x98\x80Z") << QString::fromUtf8("a\xF0\x9F\x98\x80z");
        QTest::newRow("leading byte order mark kept") << QString("\uFEFFAli") << QString("\uFEFFali");
        QTest::newRow("a letter whose small form is longer") << QString("ȺxȺȺ") << QString("ⱥxⱥⱥ");
        QTest::newRow("digits and signs") << "12/B-Ç" << "12/b-ç";
        QTest::newRow("empty") << "" << "";
    }
    void foldUtf8MatchesTheTextFold()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QByteArray u = text.toUtf8();
        std::string out = "önce:";
        QVERIFY(turkish::foldUtf8(u.constData(), int(u.size()), out));
        QCOMPARE(QString::fromStdString(out), "önce:" + folded);
        QCOMPARE(turkish::fold(text), folded);
    }

    void foldUtf8LeavesMalformedTextToTheTextPath_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("lone continuation") << QByteArray("a\x80z");
        QTest::newRow("cut short") << QByteArray("ab\xC5");
        QTest::newRow("overlong") << QByteArray("\xC0\xAF");
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80");
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
    }
    void foldUtf8LeavesMalformedTextToTheTextPath()
    {
        QFETCH(QByteArray, bytes);
        std::string out = "x";
        QVERIFY(!turkish::foldUtf8(bytes.constData(), int(bytes.size()), out));
        QCOMPARE(out, std::string("x"));
    }

    // The search's folding in SQL gives the same matches for stored names in any case.
    void searchFoldsStoredTextInTheEngine_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("ı finds I, İ, i") << "ıŞ" << QStringList{"Işıl"};
        QTest::newRow("İ finds i") << "İP" << QStringList{"İpek"};
        QTest::newRow("ş in the middle") << "yşe" << QStringList{"Ayşe"};
        QTest::newRow("no match") << "ğ" << QStringList{};
    }
    void searchFoldsStoredTextInTheEngine()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        Dataset q(*m_conn);
        QVERIFY(ExecuteSql(q, "SELECT Ad FROM t_hasta_tanim WHERE Ad LIKE :s ORDER BY TC_No", {{"s", "%" + typed + "%"}}));
        QCOMPARE(rows(q), found);
    }
};

QTEST_GUILESS_MAIN(TstStatementCache)
#include "tst_statement_cache.moc"
