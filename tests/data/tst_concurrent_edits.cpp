// Two workstations editing the same row, each with its own connection to one database: a save
// overwrites nothing the other workstation changed since the row was read. A column both changed
// is refused with the conflict message and nothing written; columns only the other one changed
// keep its values. Run on the file and on the server.

#include "connection.h"
#include "dataset.h"
#include "db_error.h"
#include "plain_sql.h"
#include "server_sql.h"
#include "sql_exec.h"
#include "temp_program_dir.h"
#include "turkish_locale.h"

#include <QTest>
#include <cmath>
#include <memory>

using namespace zev;

namespace {

const QDateTime kNow(QDate(2026, 12, 23), QTime(10, 30, 0));
const int kRow = 900001;  // past the delivered rows' keys
const QString kHeading = QStringLiteral(
    "Kayıt başka bir iş istasyonunda değiştirilmiş ya da silinmiş; kaydedilmedi. Kaydı yeniden açıp tekrar deneyiniz.");

QString keyOf(const QString& table)
{
    return table == QLatin1String("t_kaynak") ? QStringLiteral("ID") : QStringLiteral("Id");
}

// A column of the same row that the kind under test is not.
QString otherOf(const QString& table)
{
    return table == QLatin1String("t_kaynak") ? QStringLiteral("KAYNAK") : QStringLiteral("Isim");
}

QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Exactly equal: reals to the last bit, texts to the last space and letter case.
bool same(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double)
        return a.toDouble() == b.toDouble();
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime();
    if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return a.toString() == b.toString();
}

QString describe(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QByteArray: return QStringLiteral("0x") + QString::fromLatin1(v.toByteArray().toHex());
    case QMetaType::QDateTime: return v.toDateTime().toString(Qt::ISODate);
    default: return QLatin1Char('"') + v.toString() + QLatin1Char('"');
    }
}

}  // namespace

#define COMPARE_VALUE(actual, expected)                                                                     \
    do {                                                                                                    \
        const QVariant a_ = (actual), e_ = (expected);                                                      \
        QVERIFY2(same(a_, e_), qPrintable(QStringLiteral("%1 is %2, expected %3").arg(#actual, describe(a_), describe(e_)))); \
    } while (false)

// A save that must succeed; a refusal fails the test with the engine's words and the statement.
#define SAVE(dataset)                                                                                      \
    do {                                                                                                   \
        try {                                                                                              \
            (dataset).post();                                                                              \
        } catch (const DbError& e_) {                                                                      \
            QFAIL(qPrintable(QStringLiteral("the save was refused: %1\n%2").arg(e_.message(), e_.statement()))); \
        }                                                                                                  \
    } while (false)

#define EXPECT_CONFLICT(dataset)                                                                           \
    do {                                                                                                   \
        expectConflict(dataset);                                                                           \
        if (QTest::currentTestFailed())                                                                    \
            return;                                                                                        \
    } while (false)

// Plain statements of the other workstation, bound; an error fails the test.
#define RUN(sql, values)                                                                                   \
    do {                                                                                                   \
        try {                                                                                              \
            ExecuteCommand(*m_bq, (sql), (values), SqlErrors::Throw);                                      \
        } catch (const DbError& e_) {                                                                      \
            QFAIL(qPrintable(e_.message() + u'\n' + e_.statement()));                                      \
        }                                                                                                  \
    } while (false)

class TstConcurrentEdits : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempProgramDir> m_dir;
    std::unique_ptr<Connection> m_a;  // this workstation
    std::unique_ptr<Connection> m_b;  // the other one
    std::unique_ptr<Dataset> m_bq;

    std::unique_ptr<Connection> workstation()
    {
        auto c = std::make_unique<Connection>();
        test::useDatabase(*c, *m_dir);
        c->setClock([] { return kNow; });
        c->open();
        return c;
    }

    // The other workstation's write, bound: what it stores is exactly the value given.
    void theirs(const QString& table, const QString& column, const QVariant& value)
    {
        const QString sql = QStringLiteral("UPDATE %1 SET %2 = :V WHERE %3 = %4").arg(table, column, keyOf(table)).arg(kRow);
        RUN(sql, SqlValues({{QStringLiteral("V"), value}}));
    }

    void seed(const QString& table, const QString& column, const QVariant& start)
    {
        const QString sql = table == QLatin1String("t_kaynak")
                                ? QStringLiteral("INSERT INTO t_kaynak (ID, KUR_ID, KAYNAK) VALUES (%1, 1, 'Kaynak metni')")
                                : QStringLiteral("INSERT INTO t_hasta_kur (Id, TC_No, Isim) VALUES (%1, '11111111111', 'Ayşe Yılmaz')");
        RUN(sql.arg(kRow), SqlValues());
        theirs(table, column, start);
    }

    // The row as stored now, read afresh by the other workstation.
    QVariant stored(const QString& table, const QString& column)
    {
        Dataset q(*m_b);
        q.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(table, keyOf(table)).arg(kRow));
        q.open();
        return q.isEmpty() ? QVariant(QStringLiteral("<no row>")) : q.field(column).value();
    }

    void openRow(Dataset& d, const QString& table)
    {
        d.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(table, keyOf(table)).arg(kRow));
        d.open();
        QCOMPARE(d.recordCount(), 1);
    }

    // A post that must be refused as a conflict, the record staying as typed.
    void expectConflict(Dataset& d)
    {
        try {
            d.post();
        } catch (const DbError& e) {
            QCOMPARE(e.message(), RecordWriter::conflictMessage());
            QVERIFY2(errorBoxText(e.message(), e.statement()).startsWith(kHeading + u'\n'),
                     qPrintable(errorBoxText(e.message(), e.statement())));
            QCOMPARE(d.state(), Dataset::State::Edit);
            return;
        }
        QFAIL("the save overwrote a change another workstation made");
    }

    // Every kind of stored value: what the row starts with, the other workstation's value and
    // this one's.
    static void kinds()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("start");
        QTest::addColumn<QVariant>("theirs");
        QTest::addColumn<QVariant>("mine");
        const QString kur = QStringLiteral("t_hasta_kur");
        const auto row = [&](const char* name, const QString& table, const char* column, QVariant s, QVariant t, QVariant m) {
            QTest::newRow(name) << table << QString::fromLatin1(column) << s << t << m;
        };
        row("text with Turkish letters", kur, "KT_DEGISIM_SEBEBI", QStringLiteral("Şeker düşüklüğü"),
            QStringLiteral("Şeker yüksekliği"), QStringLiteral("Böbrek işlevi"));
        row("text, letter case only", kur, "KT_DEGISIM_SEBEBI", QStringLiteral("ılık"), QStringLiteral("ILIK"),
            QStringLiteral("Ilık"));
        row("text, a trailing space", kur, "KAN_GRUBU", QStringLiteral("A Rh+"), QStringLiteral("A Rh+ "),
            QStringLiteral("0 Rh-"));
        row("long text", kur, "EMEZIS_TEDAVISI", QStringLiteral("Ondansetron 8 mg"), QStringLiteral("Ondansetron 16 mg"),
            QStringLiteral("Granisetron 1 mg"));
        row("integer", kur, "Kilo", qint64(70), qint64(71), qint64(72));
        row("real", kur, "Vya", 1.7, std::nextafter(1.7, 2.0), 1.8);
        row("real past the shown digits", kur, "Kreatinin", 0.1 + 0.2, 0.3, 0.9);
        row("date", kur, "Tarih", at(2026, 3, 15), at(2026, 3, 16), at(2026, 3, 17));
        row("date and time", kur, "KUR_ONAY_TARIHI", at(2026, 3, 15), at(2026, 3, 15, 10, 30), at(2026, 3, 20));
        row("null to a value", kur, "Gfr", QVariant(), 95.5, 90.0);
        row("a value to null", kur, "Gfr", 95.5, QVariant(), 90.0);
        row("yes/no from null", kur, "PORT", QVariant(), false, true);
        row("blob", QStringLiteral("t_kaynak"), "RES", QByteArray("\x01\x02\x00\x03", 4), QByteArray("\x01\x02\x00\x04", 4),
            QByteArray("\xff\xd8", 2));
    }

private slots:
    void initTestCase() { test::useTurkishLocale(); }

    void init()
    {
        m_dir = std::make_unique<test::TempProgramDir>();
        QVERIFY2(m_dir->isValid(), qPrintable(m_dir->error()));
        m_a = workstation();
        m_b = workstation();
        m_bq = std::make_unique<Dataset>(*m_b, QStringLiteral("qTmp"));
    }

    void cleanup()
    {
        m_bq.reset();
        m_b.reset();
        m_a.reset();
        m_dir.reset();
    }

    // Both change the same column: the later save is refused and writes nothing, not even its
    // other changes; read again, the row saves.
    void aColumnBothChangedIsAConflict_data() { kinds(); }
    void aColumnBothChangedIsAConflict()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, start);
        QFETCH(QVariant, theirs);
        QFETCH(QVariant, mine);
        seed(table, column, start);
        const QString other = otherOf(table);
        const QVariant otherBefore = stored(table, other);

        Dataset a(*m_a, QStringLiteral("qA"));
        openRow(a, table);
        COMPARE_VALUE(a.field(column).value(), start);
        this->theirs(table, column, theirs);

        a.edit();
        a.setField(column, mine);
        a.setField(other, QStringLiteral("Bu iş istasyonu"));
        EXPECT_CONFLICT(a);
        COMPARE_VALUE(a.field(column).value(), mine);  // the typed values stay
        COMPARE_VALUE(stored(table, column), theirs);
        COMPARE_VALUE(stored(table, other), otherBefore);

        // Read again, the other workstation's value is the one changed from.
        a.cancel();
        a.refresh();
        COMPARE_VALUE(a.field(column).value(), theirs);
        a.edit();
        a.setField(column, mine);
        SAVE(a);
        COMPARE_VALUE(stored(table, column), mine);
    }

    // Each changes a column of its own: both changes stay, whatever the stored values are. The
    // same workstation then saves again (what it wrote is what it changes from), until the other
    // one changes that column too.
    void changesToOtherColumnsAreKept_data() { kinds(); }
    void changesToOtherColumnsAreKept()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, start);
        QFETCH(QVariant, theirs);
        QFETCH(QVariant, mine);
        seed(table, column, start);
        const QString other = otherOf(table);

        Dataset a(*m_a, QStringLiteral("qA"));
        openRow(a, table);
        this->theirs(table, other, QStringLiteral("Başka iş istasyonu"));
        a.edit();
        a.setField(column, mine);
        SAVE(a);
        COMPARE_VALUE(stored(table, column), mine);
        COMPARE_VALUE(stored(table, other), QStringLiteral("Başka iş istasyonu"));

        a.edit();
        a.setField(column, theirs);
        SAVE(a);
        COMPARE_VALUE(stored(table, column), theirs);
        a.edit();
        a.setField(column, start);  // back to where it began
        SAVE(a);
        COMPARE_VALUE(stored(table, column), start);

        // The other one changes the column this one changes: from its own last save on.
        this->theirs(table, column, mine);
        a.edit();
        a.setField(column, theirs);
        EXPECT_CONFLICT(a);
        COMPARE_VALUE(stored(table, column), mine);
    }

    // The other workstation changes the column; this one changes another one only.
    void aColumnOnlyTheOtherChangedKeepsItsValue_data() { kinds(); }
    void aColumnOnlyTheOtherChangedKeepsItsValue()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, start);
        QFETCH(QVariant, theirs);
        seed(table, column, start);
        const QString other = otherOf(table);

        Dataset a(*m_a, QStringLiteral("qA"));
        openRow(a, table);
        this->theirs(table, column, theirs);
        a.edit();
        a.setField(other, QStringLiteral("Bu iş istasyonu"));
        SAVE(a);
        COMPARE_VALUE(stored(table, column), theirs);
        COMPARE_VALUE(stored(table, other), QStringLiteral("Bu iş istasyonu"));
        COMPARE_VALUE(a.field(column).value(), theirs);  // read back with the save
    }

    // A row added here and edited before it is read again: the key the engine gave it and the
    // values read back after the insert are what the edit changes from.
    void aRowAddedHereIsEditedFromWhatWasStored_data() { kinds(); }
    void aRowAddedHereIsEditedFromWhatWasStored()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, start);
        QFETCH(QVariant, theirs);
        QFETCH(QVariant, mine);
        const QString key = keyOf(table);

        Dataset a(*m_a, QStringLiteral("qA"));
        a.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 < 0").arg(table, key));
        a.open();
        a.append();
        if (table == QLatin1String("t_kaynak"))
            a.setField(QStringLiteral("KUR_ID"), 1);
        else
            a.setField(QStringLiteral("TC_No"), QStringLiteral("11111111111"));
        a.setField(column, start);
        SAVE(a);
        const QVariant id = a.field(key).value();
        QVERIFY(!id.isNull());
        const auto storedHere = [&](const QString& c) {
            Dataset q(*m_b);
            q.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(table, key, id.toString()));
            q.open();
            return q.field(c).value();
        };

        a.edit();
        a.setField(column, mine);
        SAVE(a);
        COMPARE_VALUE(storedHere(column), mine);

        RUN(QStringLiteral("UPDATE %1 SET %2 = :V WHERE %3 = %4").arg(table, column, key, id.toString()),
            SqlValues({{QStringLiteral("V"), theirs}}));
        a.edit();
        a.setField(column, start);
        EXPECT_CONFLICT(a);
        COMPARE_VALUE(storedHere(column), theirs);
    }

    // Cancelled after a conflict, the record shows what the other workstation stored, and the
    // next edit changes from that; a row it deleted stays as it was read.
    void aCancelAfterAConflictShowsWhatIsStoredNow_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("changed") << false;
        QTest::newRow("deleted") << true;
    }
    void aCancelAfterAConflictShowsWhatIsStoredNow()
    {
        QFETCH(bool, deleted);
        const QString kur = QStringLiteral("t_hasta_kur");
        seed(kur, QStringLiteral("Kilo"), qint64(70));
        Dataset a(*m_a, QStringLiteral("qA"));
        openRow(a, kur);
        if (deleted)
            RUN(QStringLiteral("DELETE FROM t_hasta_kur WHERE Id = %1").arg(kRow), SqlValues());
        else
            theirs(kur, QStringLiteral("Kilo"), qint64(71));
        a.edit();
        a.setField(QStringLiteral("Kilo"), 72);
        EXPECT_CONFLICT(a);
        a.cancel();
        QCOMPARE(a.state(), Dataset::State::Browse);
        QCOMPARE(a.recordCount(), 1);
        COMPARE_VALUE(a.field(QStringLiteral("Kilo")).value(), qint64(deleted ? 70 : 71));
        a.edit();
        a.setField(QStringLiteral("Kilo"), 73);
        if (deleted) {
            EXPECT_CONFLICT(a);
            return;
        }
        SAVE(a);
        COMPARE_VALUE(stored(kur, QStringLiteral("Kilo")), qint64(73));
    }

    // A column typed and typed back to what was read is no change: the other workstation's
    // value stays.
    void aColumnChangedBackIsNotWritten()
    {
        seed(QStringLiteral("t_hasta_kur"), QStringLiteral("Kilo"), qint64(70));
        Dataset a(*m_a, QStringLiteral("qA"));
        openRow(a, QStringLiteral("t_hasta_kur"));
        theirs(QStringLiteral("t_hasta_kur"), QStringLiteral("Kilo"), qint64(68));
        a.edit();
        a.setField(QStringLiteral("Kilo"), 75);
        a.setField(QStringLiteral("Kilo"), QStringLiteral("70"));
        a.setField(QStringLiteral("Isim"), QStringLiteral("Ayşe Yılmaz Öz"));
        SAVE(a);
        COMPARE_VALUE(stored(QStringLiteral("t_hasta_kur"), QStringLiteral("Kilo")), qint64(68));
        COMPARE_VALUE(stored(QStringLiteral("t_hasta_kur"), QStringLiteral("Isim")), QStringLiteral("Ayşe Yılmaz Öz"));
    }

    // A date stored in the longer of the file's two forms is matched as stored.
    void aDateIsComparedInTheFormItIsStoredIn()
    {
        seed(QStringLiteral("t_hasta_kur"), QStringLiteral("Isim"), QStringLiteral("Ayşe Yılmaz"));
        const QString set = QStringLiteral("UPDATE t_hasta_kur SET Tarih = '%1' WHERE Id = %2");
        QCOMPARE(test::execSql(m_dir->databasePath(), set.arg("2026-03-15 00:00:00").arg(kRow)), QString());

        Dataset a(*m_a, QStringLiteral("qA"));
        openRow(a, QStringLiteral("t_hasta_kur"));
        a.edit();
        a.setField(QStringLiteral("Tarih"), QStringLiteral("16.03.2026"));
        SAVE(a);
        QCOMPARE(test::readRows(m_dir->databasePath(), QStringLiteral("SELECT Tarih FROM t_hasta_kur WHERE Id = %1").arg(kRow)),
                 QStringList{QStringLiteral("2026-03-16")});

        // A later change by the other workstation, written in the longer form, is seen.
        QCOMPARE(test::execSql(m_dir->databasePath(), set.arg("2026-03-18 00:00:00").arg(kRow)), QString());
        a.edit();
        a.setField(QStringLiteral("Tarih"), QStringLiteral("17.03.2026"));
        EXPECT_CONFLICT(a);
        QCOMPARE(test::readRows(m_dir->databasePath(), QStringLiteral("SELECT Tarih FROM t_hasta_kur WHERE Id = %1").arg(kRow)),
                 QStringList{QStringLiteral("2026-03-18 00:00:00")});
    }

    // A trigger changes a column when another is saved: the record changes from what the
    // trigger left, which the save read back.
    void whatATriggerWroteIsWhatTheNextSaveChangesFrom()
    {
        seed(QStringLiteral("t_hasta_kur"), QStringLiteral("KAN_GRUBU"), QStringLiteral("0 Rh+"));
        QString error;
        if (test::onServer()) {
            test::serverCommand(m_dir->databasePath(),
                                QStringLiteral("CREATE FUNCTION test_blood_group() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                               "UPDATE \"t_hasta_kur\" SET \"KAN_GRUBU\" = 'AB Rh-' WHERE \"Id\" = NEW.\"Id\"; "
                                               "RETURN NULL; END $$; "
                                               "CREATE TRIGGER test_blood_group AFTER UPDATE OF \"Isim\" ON \"t_hasta_kur\" "
                                               "FOR EACH ROW EXECUTE FUNCTION test_blood_group()"),
                                &error);
        } else {
            error = test::execSql(m_dir->databasePath(),
                                  QStringLiteral("CREATE TRIGGER test_blood_group AFTER UPDATE OF Isim ON t_hasta_kur BEGIN "
                                                 "UPDATE t_hasta_kur SET KAN_GRUBU = 'AB Rh-' WHERE Id = NEW.Id; END"));
        }
        QVERIFY2(error.isEmpty(), qPrintable(error));

        Dataset a(*m_a, QStringLiteral("qA"));
        openRow(a, QStringLiteral("t_hasta_kur"));
        a.edit();
        a.setField(QStringLiteral("Isim"), QStringLiteral("Ayşe Yılmaz Öz"));
        SAVE(a);
        QCOMPARE(a.field(QStringLiteral("KAN_GRUBU")).asString(), QStringLiteral("AB Rh-"));
        a.edit();
        a.setField(QStringLiteral("KAN_GRUBU"), QStringLiteral("B Rh+"));
        SAVE(a);
        COMPARE_VALUE(stored(QStringLiteral("t_hasta_kur"), QStringLiteral("KAN_GRUBU")), QStringLiteral("B Rh+"));
    }

    // A save undone by its transaction's rollback is made again from the row as it was; a change
    // the other workstation made after the rollback is seen.
    void aRolledBackSaveIsMadeAgainFromTheRowAsItWas_data()
    {
        QTest::addColumn<bool>("changedMeanwhile");
        QTest::newRow("nobody else wrote") << false;
        QTest::newRow("the other one changed the column") << true;
    }
    void aRolledBackSaveIsMadeAgainFromTheRowAsItWas()
    {
        QFETCH(bool, changedMeanwhile);
        const QString kur = QStringLiteral("t_hasta_kur");
        seed(kur, QStringLiteral("Vya"), 1.7);
        Dataset a(*m_a, QStringLiteral("qA"));
        openRow(a, kur);
        {
            Transaction t(*m_a);
            a.edit();
            a.setField(QStringLiteral("Vya"), 1.8);
            SAVE(a);
            a.edit();
            a.setField(QStringLiteral("Vya"), 1.9);
            SAVE(a);
        }  // rolled back
        QCOMPARE(a.state(), Dataset::State::Edit);
        COMPARE_VALUE(a.field(QStringLiteral("Vya")).value(), 1.9);
        COMPARE_VALUE(stored(kur, QStringLiteral("Vya")), 1.7);
        if (changedMeanwhile) {
            theirs(kur, QStringLiteral("Vya"), 1.75);
            EXPECT_CONFLICT(a);
            COMPARE_VALUE(stored(kur, QStringLiteral("Vya")), 1.75);
        } else {
            SAVE(a);
            COMPARE_VALUE(stored(kur, QStringLiteral("Vya")), 1.9);
        }
    }

    // A deleted row is still a conflict for an edit; a delete goes by the key alone.
    void aDeletedRowIsAConflictAndADeleteGoesByTheKey()
    {
        const QString kur = QStringLiteral("t_hasta_kur");
        seed(kur, QStringLiteral("Kilo"), qint64(70));
        Dataset a(*m_a, QStringLiteral("qA"));
        openRow(a, kur);
        theirs(kur, QStringLiteral("Kilo"), qint64(71));
        a.deleteCurrent();
        QCOMPARE(stored(kur, QStringLiteral("Kilo")).toString(), QStringLiteral("<no row>"));

        seed(kur, QStringLiteral("Kilo"), qint64(70));
        openRow(a, kur);
        RUN(QStringLiteral("DELETE FROM t_hasta_kur WHERE Id = %1").arg(kRow), SqlValues());
        a.edit();
        a.setField(QStringLiteral("Kilo"), 72);
        EXPECT_CONFLICT(a);
    }
};

QTEST_GUILESS_MAIN(TstConcurrentEdits)
#include "tst_concurrent_edits.moc"
