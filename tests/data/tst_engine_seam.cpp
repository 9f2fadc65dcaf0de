// The engine under a connection: which engine a path names, the file's settings, statements
// lent across a reopening, the lock wait kept across one, and the clock slots of a translated
// statement bound from the connection's clock.

#include "connection.h"
#include "db_error.h"
#include "engine.h"
#include "engine_values.h"
#include "temp_program_dir.h"
#include "turkish_locale.h"

#include <QElapsedTimer>
#include <QTest>
#include <memory>

using namespace zev;

namespace {

const QDateTime kNow(QDate(2026, 12, 23), QTime(14, 5, 30));

QString text(const engine::Cell& c)
{
    return c.kind == engine::Cell::Text ? QString::fromUtf8(c.bytes) : QStringLiteral("<not a text>");
}

}  // namespace

class TstEngineSeam : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempProgramDir> m_dir;
    std::unique_ptr<Connection> m_conn;
    QDateTime m_now = kNow;

private slots:
    void initTestCase() { test::useTurkishLocale(); }

    void init()
    {
        m_dir = std::make_unique<test::TempProgramDir>();
        QVERIFY(m_dir->isValid());
        m_now = kNow;
        m_conn = std::make_unique<Connection>();
        m_conn->setDatabasePath(m_dir->databasePath());
        m_conn->setClock([this] { return m_now; });
        m_conn->open();
    }

    void cleanup()
    {
        m_conn.reset();
        m_dir.reset();
    }

    void serverAddresses_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("server");
        QTest::newRow("postgresql") << "postgresql://db.klinik.local/zev" << true;
        QTest::newRow("postgres") << "postgres://db.klinik.local:5433/zev" << true;
        QTest::newRow("capitals") << "PostgreSQL://DB/ZEV" << true;
        QTest::newRow("socket only") << "postgresql:///zev?host=/run/postgresql" << true;
        QTest::newRow("file") << "/home/klinik/ZEV/zev_vt.mde" << false;
        QTest::newRow("windows file") << "C:\\ZEV\\zev_vt.mde" << false;
        QTest::newRow("file named postgres") << "postgres.mde" << false;
        QTest::newRow("one slash") << "postgresql:/db/zev" << false;
        QTest::newRow("scheme inside") << "x-postgresql://db/zev" << false;
        QTest::newRow("empty") << "" << false;
    }
    void serverAddresses()
    {
        QFETCH(QString, target);
        QFETCH(bool, server);
        QCOMPARE(engine::isServerAddress(target), server);
        if (!server) {
            const std::unique_ptr<engine::Engine> e = engine::createEngine(target);
            QVERIFY(e);
            QCOMPARE(e->dialect(), engine::Dialect::Sqlite);
            QVERIFY(!e->isOpen());
            return;
        }
        // A build without the server engine refuses the address; one with it gives that engine.
        try {
            const std::unique_ptr<engine::Engine> e = engine::createEngine(target);
            QVERIFY(e);
            QCOMPARE(e->dialect(), engine::Dialect::Postgres);
        } catch (const DbError& e) {
            QVERIFY(!e.message().isEmpty());
        }
    }

    // A server address is never looked for as a file, and its login's password is not shown.
    void aServerAddressIsNotAFile()
    {
        Connection c;
        c.setDatabasePath("postgresql:///zev?host=/nonexistent-zev-socket-folder&connect_timeout=2");
        c.setPassword("Gizli-Parola-42");
        try {
            c.open();
            QFAIL("opened a server that is not there");
        } catch (const DbError& e) {
            QVERIFY2(!e.message().startsWith("Could not find file"), qPrintable(e.message()));
            QVERIFY(!e.message().contains("Gizli-Parola-42"));
            QVERIFY(!e.statement().contains("Gizli-Parola-42"));
        }
        QVERIFY(!c.isOpen());
    }

    void theFileIsOpenedWithItsSettings_data()
    {
        QTest::addColumn<QString>("pragma");
        QTest::addColumn<QString>("value");
        QTest::newRow("rollback journal") << "PRAGMA journal_mode" << "delete";
        QTest::newRow("full sync") << "PRAGMA synchronous" << "2";
        QTest::newRow("32 MiB cache") << "PRAGMA cache_size" << "-32768";
        QTest::newRow("functions registered") << "SELECT jet_fold('IŞIK')" << "işik";
    }
    void theFileIsOpenedWithItsSettings()
    {
        QFETCH(QString, pragma);
        QFETCH(QString, value);
        QCOMPARE(m_conn->engineValue(pragma).toString(), value);
    }

    void aDoubleQuotedUnknownNameIsAnError()
    {
        QVERIFY_THROWS_EXCEPTION(DbError, m_conn->engineValue("SELECT \"no_such_column\" FROM t_il"));
        QCOMPARE(m_conn->engineValue("SELECT 'kept' WHERE 1 = 2"), QVariant());
    }

    void aStatementLentBeforeAReopeningIsNotKept()
    {
        const QByteArray sql = "SELECT COUNT(*) FROM t_il";
        std::unique_ptr<engine::Cursor> lent = m_conn->takeStatement(sql);
        QVERIFY(lent);
        QCOMPARE(lent->step(), engine::StepResult::Row);
        m_conn->close();
        m_conn->open();
        m_conn->giveBack(std::move(lent));
        QCOMPARE(m_conn->cachedStatements(), 0);
        // One of this opening is kept, and runs from the start.
        std::unique_ptr<engine::Cursor> fresh = m_conn->takeStatement(sql);
        QVERIFY(fresh);
        const engine::Cursor* copy = fresh.get();
        QCOMPARE(fresh->step(), engine::StepResult::Row);
        const qint64 count = fresh->cell(0).integer;
        QVERIFY(count > 0);
        m_conn->giveBack(std::move(fresh));
        QCOMPARE(m_conn->cachedStatements(), 1);
        std::unique_ptr<engine::Cursor> again = m_conn->takeStatement(sql);
        QCOMPARE(again.get(), copy);
        QCOMPARE(again->step(), engine::StepResult::Row);
        QCOMPARE(again->cell(0).integer, count);
        m_conn->giveBack(std::move(again));
    }

    // A short lock wait set by the program holds after a reopening: a locked file is reported
    // at once, not after the engine's default wait.
    void theLockWaitIsKeptAcrossAReopening()
    {
        m_conn->setBusyTimeout(50);
        m_conn->close();
        m_conn->open();
        Connection other;
        other.setDatabasePath(m_dir->databasePath());
        other.open();
        other.begin();
        QElapsedTimer t;
        t.start();
        try {
            m_conn->begin();
            QFAIL("took the write lock another connection holds");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains("locked"), qPrintable(e.message()));
        }
        QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(m_conn->transactionDepth(), 0);
        other.rollback();
        m_conn->begin();  // free again
        m_conn->rollback();
    }

    void clockSlotsTakeTheConnectionsClock_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("conversion");
        QTest::addColumn<QString>("bound");
        const int nowSlot = int(jet::Conversion::Now), todaySlot = int(jet::Conversion::Today);
        QTest::newRow("now") << kNow << nowSlot << "2026-12-23 14:05:30";
        QTest::newRow("now at midnight") << QDateTime(QDate(2027, 1, 1), QTime(0, 0)) << nowSlot << "2027-01-01";
        QTest::newRow("today") << kNow << todaySlot << "2026-12-23";
        QTest::newRow("today just before midnight") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)) << todaySlot
                                                    << "2026-12-31";
    }
    void clockSlotsTakeTheConnectionsClock()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, conversion);
        QFETCH(QString, bound);
        // A translation as the server's emitter writes it: the clock as a slot beside a parameter.
        jet::Translation tr;
        tr.sql = "SELECT ?, ?";
        tr.paramNames = QStringList{"TARIH"};
        tr.paramSlots = {{-1, jet::Conversion(conversion)}, {0, jet::Conversion::Date}};
        const auto paramOf = [](int index) { return index == 0 ? QVariant(QString("01.02.2027")) : QVariant(); };
        std::unique_ptr<engine::Cursor> cursor = m_conn->takeStatement(tr.sql.toUtf8());
        QVERIFY(cursor);
        m_now = now;
        engine::bindSlots(*cursor, tr, paramOf, *m_conn);
        QCOMPARE(cursor->step(), engine::StepResult::Row);
        QCOMPARE(text(cursor->cell(0)), bound);
        QCOMPARE(text(cursor->cell(1)), QString("2027-02-01"));
        // Bound again after the clock moved: the new time, read when bound.
        cursor->reset();
        m_now = now.addDays(1);
        engine::bindSlots(*cursor, tr, paramOf, *m_conn);
        QCOMPARE(cursor->step(), engine::StepResult::Row);
        QCOMPARE(text(cursor->cell(0)).left(10), now.addDays(1).date().toString("yyyy-MM-dd"));
        m_conn->giveBack(std::move(cursor));
    }
};

QTEST_MAIN(TstEngineSeam)
#include "tst_engine_seam.moc"
