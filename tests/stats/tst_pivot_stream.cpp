// Reading a result row by row (Dataset::stream) and the pivot's records built from the streamed
// rows: the same fields, kinds, distinct values and positions as built from an open dataset, for
// typed and untyped columns, empty, blank and repeated values, stored, written and numeric dates;
// a reading stopped by its sink; a read-only connection that refuses writes.

#include "connection.h"
#include "dataset.h"
#include "db_error.h"
#include "pivot_model.h"
#include "plain_sql.h"
#include "temp_program_dir.h"
#include "turkish_locale.h"

#include <QTest>

using namespace zev;
using namespace zev::stats;
using namespace zev::test;

namespace {

// Courses whose values repeat from one row to the next and come back later, with empty, blank
// and odd values among them.
const char* const kSeed[] = {
    "INSERT INTO t_hasta_kur (Id,TC_No,Isim,Cinsiyet,Boy,Kilo,Yas,Vya,Tarih,Doktor_Id) VALUES"
    " (1,'1','Şule Ak','K',160,60,50,1.62,'2026-12-01 14:30:00',1),"
    " (2,'2','Şule Ak','K',160,60,50,1.62,'2026-12-01 14:30:00',1),"
    " (3,'3','Çağrı Öz','E',181,80,40,NULL,'2026-12-01',2),"
    " (4,'4','  ',NULL,NULL,NULL,NULL,2.01,NULL,NULL),"
    " (5,'5','ali veli','E',170,70,30,1.8,'2026-02-28',3),"
    " (6,'6','Ali Veli','E',170,70,30,1.8,'2026-12-01 08:00:00',3),"
    " (7,'7',NULL,'K',150,50,61,1.5,'2026-12-02 00:00:00',1),"
    " (8,'8','İlker Işık','E',175,90,45,2.2,'2025-01-31 23:59:59',2),"
    " (9,'9','Şule Ak','K',160,60,50,1.62,'2026-12-01 09:00:00',1),"
    " (10,'10','','K',160,61,50,1.63,'2026-12-01',1)",
};

std::vector<QVariantList> streamedValues(Dataset& q, int* fields)
{
    struct Sink : RowSink {
        std::vector<QVariantList> rows;
        int fields = -1;
        void columns(const RowView& r) override { fields = r.size(); }
        bool row(const RowView& r) override
        {
            QVariantList values;
            for (int i = 0; i < r.size(); ++i)
                values << r.value(i);
            rows.push_back(values);
            return true;
        }
    } sink;
    if (!q.stream(sink))
        qFatal("the reading stopped by itself");
    *fields = sink.fields;
    return sink.rows;
}

QString describe(const PivotData& d, int field, int record)
{
    const QVariant v = d.value(field, d.position(record, field));
    return d.fieldName(field) + "[" + QString::number(record) + "]=" + v.toString();
}

}  // namespace

class TstPivotStream : public QObject {
    Q_OBJECT

    TempProgramDir m_dir;
    Connection m_conn;

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        QVERIFY(m_dir.isValid());
        for (const char* sql : kSeed)
            QCOMPARE(execSql(m_dir.databasePath(), QString::fromUtf8(sql)), QString());
        zev::test::useDatabase(m_conn, m_dir);
        m_conn.open();
    }

    void sameRecordsAsFromAnOpenDataset_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("dateFields");
        QTest::addColumn<QList<int>>("kinds");  // PivotData::Kind per field
        const int text = int(PivotData::Kind::Text), number = int(PivotData::Kind::Number),
                  date = int(PivotData::Kind::Date);
        QTest::newRow("table columns") << "SELECT Isim, Cinsiyet, Boy, Vya, Tarih FROM t_hasta_kur ORDER BY Id"
                                       << QStringList{} << QList<int>{text, text, number, number, date};
        QTest::newRow("expressions") << "SELECT Boy*1.5 AS X, Isim&'-'&Cinsiyet AS Y, Yas+0 AS Z FROM t_hasta_kur ORDER BY Id"
                                     << QStringList{} << QList<int>{number, text, number};
        QTest::newRow("numeric day as a date")
            << "SELECT Year(Tarih)*10000+Month(Tarih)*100+Day(Tarih) AS GUN FROM t_hasta_kur ORDER BY Id"
            << QStringList{"gun"} << QList<int>{date};
        QTest::newRow("written day as a date") << "SELECT Format(Tarih,'dd.mm.yyyy') AS GUN FROM t_hasta_kur ORDER BY Id"
                                               << QStringList{"GUN"} << QList<int>{date};
        QTest::newRow("stored date named a date") << "SELECT Tarih AS GUN, Isim FROM t_hasta_kur ORDER BY Id DESC"
                                                  << QStringList{"GUN"} << QList<int>{date, text};
        QTest::newRow("empty result") << "SELECT Isim, Boy FROM t_hasta_kur WHERE Id<0" << QStringList{}
                                      << QList<int>{text, number};
    }

    void sameRecordsAsFromAnOpenDataset()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, dateFields);
        QFETCH(QList<int>, kinds);

        Dataset opened(m_conn);
        opened.setSql(sql);
        opened.open();
        const auto expected = PivotData::fromDataset(opened, dateFields);

        Dataset streamed(m_conn);
        streamed.setSql(sql);
        PivotDataReader reader(dateFields);
        QVERIFY(streamed.stream(reader));
        QVERIFY(!streamed.isOpen());
        const auto got = reader.finish();

        QCOMPARE(got->fieldCount(), expected->fieldCount());
        QCOMPARE(got->recordCount(), expected->recordCount());
        for (int f = 0; f < got->fieldCount(); ++f) {
            QCOMPARE(got->fieldName(f), expected->fieldName(f));
            QCOMPARE(int(got->kind(f)), kinds.value(f));
            // Without a value an open dataset cannot tell a number; the streamed rows know it
            // from the column's type.
            if (expected->recordCount() > 0)
                QCOMPARE(int(expected->kind(f)), kinds.value(f));
            QCOMPARE(got->valueCount(f), expected->valueCount(f));
            for (int p = 0; p < got->valueCount(f); ++p)
                QCOMPARE(got->value(f, p), expected->value(f, p));
            for (int r = 0; r < got->recordCount(); ++r)
                QCOMPARE(describe(*got, f, r), describe(*expected, f, r));
        }
        // Each row's values are those an open dataset gives.
        int fields = 0;
        const std::vector<QVariantList> rows = streamedValues(streamed, &fields);
        QCOMPARE(fields, opened.fieldCount());
        QCOMPARE(int(rows.size()), opened.recordCount());
        for (int r = 0; r < opened.recordCount(); ++r)
            for (int f = 0; f < fields; ++f)
                QCOMPARE(rows[size_t(r)].value(f), opened.valueAt(r, f));
    }

    // What the streamed path decides on its own: the day of a stored date without its time,
    // blank names as the empty value, texts ordered the Turkish way.
    void valuesOfTheStreamedRecords()
    {
        Dataset q(m_conn);
        q.setSql(QStringLiteral("SELECT Tarih, Isim FROM t_hasta_kur ORDER BY Id"));
        PivotDataReader reader;
        QVERIFY(q.stream(reader));
        const auto d = reader.finish();
        QCOMPARE(d->recordCount(), 10);
        auto shown = [&](int field, int record) { return d->value(field, d->position(record, field)); };
        QCOMPARE(shown(0, 0), QVariant(QDate(2026, 12, 1)));   // 14:30 is still the 1st
        QCOMPARE(shown(0, 7), QVariant(QDate(2025, 1, 31)));   // a second before midnight
        QCOMPARE(shown(0, 3), QVariant());                     // no date
        QCOMPARE(d->position(0, 0), d->position(8, 0));        // the same day, another time
        QCOMPARE(shown(1, 3), QVariant());                     // a blank name
        QCOMPARE(shown(1, 9), QVariant());                     // an empty one
        QCOMPARE(d->position(3, 1), d->position(6, 1));        // both are the empty value
        QStringList names;
        for (int p = 0; p < d->valueCount(1); ++p)
            names << d->value(1, p).toString();
        QCOMPARE(names, (QStringList{"", "ali veli", "Ali Veli", "Çağrı Öz", "İlker Işık", "Şule Ak"}));
    }

    void theSinkStopsTheReading()
    {
        struct Stopper : RowSink {
            int seen = 0;
            bool row(const RowView&) override { return ++seen < 3; }
        } sink;
        Dataset q(m_conn);
        q.setSql(QStringLiteral("SELECT Id FROM t_hasta_kur"));
        QVERIFY(!q.stream(sink));
        QCOMPARE(sink.seen, 3);
        // The connection is free for the next statement.
        q.open();
        QCOMPARE(q.recordCount(), 10);
    }

    void aStreamThatFailsThrows()
    {
        struct Sink : RowSink {
            bool row(const RowView&) override { return true; }
        } sink;
        Dataset q(m_conn);
        q.setSql(QStringLiteral("SELECT Yok FROM t_hasta_kur"));
        QVERIFY_THROWS_EXCEPTION(DbError, q.stream(sink));
    }

    void aReadOnlyConnectionReadsAndRefusesWrites()
    {
        Connection reader;
        zev::test::useDatabase(reader, m_dir);
        reader.setReadOnly(true);
        reader.open();
        Dataset q(reader);
        q.setSql(QStringLiteral("SELECT Count(*) AS N FROM t_hasta_kur"));
        q.open();
        QCOMPARE(q.value(QStringLiteral("N")).toInt(), 10);
        q.setSql(QStringLiteral("DELETE FROM t_hasta_kur"));
        try {
            q.execute();
            QFAIL("a read-only connection wrote");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(zev::test::onServer() ? QStringLiteral("read-only") : QStringLiteral("readonly")),
                     qPrintable(e.message()));
        }
        QCOMPARE(readRows(m_dir.databasePath(), QStringLiteral("SELECT Count(*) FROM t_hasta_kur")), QStringList{"10"});
    }
};

QTEST_MAIN(TstPivotStream)
#include "tst_pivot_stream.moc"
