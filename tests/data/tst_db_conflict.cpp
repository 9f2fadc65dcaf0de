// Writes refused because of another workstation, told apart from the engines' own messages.

#include "db_conflict.h"
#include "record_writer.h"
#include "sql_exec.h"

#include <QTest>

using namespace zev;

Q_DECLARE_METATYPE(zev::WriteConflict)

namespace {
const QString kBusy = QStringLiteral(
    "Veritabanı başka bir iş istasyonunda kullanılıyor; kayıt yapılamadı. Biraz sonra tekrar deneyiniz.");
const QString kChanged = QStringLiteral(
    "Kayıt başka bir iş istasyonunda değiştirilmiş ya da silinmiş; kaydedilmedi. Kaydı yeniden açıp tekrar deneyiniz.");
}  // namespace

class TestDbConflict : public QObject {
    Q_OBJECT

private slots:
    void engineTexts_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<WriteConflict>("conflict");
        // SQLite
        QTest::newRow("file busy") << "database is locked" << WriteConflict::Busy;
        QTest::newRow("table locked") << "database table is locked: t_hasta_kur" << WriteConflict::Busy;
        QTest::newRow("schema locked") << "database schema is locked: main" << WriteConflict::Busy;
        // PostgreSQL, as libpq words them (with its severity prefix and detail lines)
        QTest::newRow("lock timeout") << "ERROR:  canceling statement due to lock timeout\nCONTEXT:  while locking tuple (0,5)"
                                      << WriteConflict::Busy;
        QTest::newRow("nowait") << "ERROR:  could not obtain lock on row in relation \"t_kur\"" << WriteConflict::Busy;
        QTest::newRow("serialization") << "ERROR:  could not serialize access due to concurrent update"
                                       << WriteConflict::Busy;
        QTest::newRow("serializable") << "ERROR:  could not serialize access due to read/write dependencies among transactions"
                                      << WriteConflict::Busy;
        QTest::newRow("deadlock") << "ERROR:  deadlock detected\nDETAIL:  Process 4711 waits for ShareLock on transaction 99"
                                  << WriteConflict::Busy;
        // The data layer: a row written back by its key found changed or gone
        QTest::newRow("row changed") << RecordWriter::conflictMessage() << WriteConflict::Changed;
        // Not conflicts: another workstation plays no part, trying again would not help
        QTest::newRow("duplicate key") << "UNIQUE constraint failed: t_tani.ID" << WriteConflict::None;
        QTest::newRow("pg duplicate key") << "ERROR:  duplicate key value violates unique constraint \"t_tani_pkey\""
                                          << WriteConflict::None;
        QTest::newRow("statement timeout") << "ERROR:  canceling statement due to statement timeout" << WriteConflict::None;
        QTest::newRow("read-only") << "attempt to write a readonly database" << WriteConflict::None;
        QTest::newRow("unreachable") << "could not connect to server: Connection refused" << WriteConflict::None;
        QTest::newRow("empty") << "" << WriteConflict::None;
    }
    void engineTexts()
    {
        QFETCH(QString, message);
        QFETCH(WriteConflict, conflict);
        QCOMPARE(writeConflict(message), conflict);
        // The box: the Turkish line first, then the engine's own text and the statement.
        const QString box = errorBoxText(message, QStringLiteral("UPDATE t_kur SET K_ADI='X' WHERE ID=5"));
        const QStringList lines = box.split(u'\n');
        if (conflict == WriteConflict::Busy)
            QCOMPARE(lines.first(), kBusy);
        else if (conflict == WriteConflict::Changed)
            QCOMPARE(lines.first(), kChanged);
        else
            QVERIFY(lines.first() != kBusy && lines.first() != kChanged);
        QVERIFY(box.contains(message));
        QVERIFY(box.endsWith(QStringLiteral("UPDATE t_kur SET K_ADI='X' WHERE ID=5")));
    }
};

QTEST_MAIN(TestDbConflict)
#include "tst_db_conflict.moc"
