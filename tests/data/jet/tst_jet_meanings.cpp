// Jet's meanings where dates, case and numbers meet: statements run against a small fixture of
// patients and doctors and give the rows Jet gives.

#include "db_error.h"
#include "jet_db.h"

#include <QLocale>
#include <QtTest>

using zev::DbError;
using zev::test::Db;

namespace {

// Five patients: three spellings of one first name, birthdays either side of 01.01.1990, one
// with a time of day.
const char* const kFixture[] = {
    "INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad, DOGUM_TARIHI, Kilo) VALUES ('10000000001', 'İsmail', 'Çağlar', '15.06.1985', 70)",
    "INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad, DOGUM_TARIHI, Kilo) VALUES ('10000000002', 'ismail', 'ÇAĞLAR', '01.01.1990', 71)",
    "INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad, DOGUM_TARIHI, Kilo) VALUES ('10000000003', 'ISMAIL', 'çağlar', '10.03.1992 14:30', 72)",
    "INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad, DOGUM_TARIHI, Kilo) VALUES ('10000000004', 'Ayşe', 'Işık', '31.12.1989', 73)",
    "INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad, DOGUM_TARIHI, Kilo) VALUES ('10000000005', 'Cem', 'Dal', '04.07.2001', 74)",
    "INSERT INTO t_doktor_tanim (ID, AD, SOYAD) VALUES (1, 'AYŞE', 'IŞIK')",
    "INSERT INTO t_doktor_tanim (ID, AD, SOYAD) VALUES (2, 'Mehmet', 'Kaya')",
    "INSERT INTO t_hasta_takip (ID, TC_NO, ISIM, TARIH) VALUES (1, '10000000001', 'İSMAİL ÇAĞLAR', '02.11.2026 09:00')",
    "INSERT INTO t_hasta_takip (ID, TC_NO, ISIM, TARIH) VALUES (2, '10000000004', 'ayşe ışık', '01.10.2026')",
};

void load(const Db& db)
{
    for (const char* s : kFixture) {
        const Db::Result r = db.jet(QString::fromUtf8(s));
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    }
}

// The rows joined: columns by '|', rows by ';'.
QString joined(const Db::Result& r)
{
    QStringList rows;
    for (const QStringList& row : r.rows)
        rows << row.join(u'|');
    return rows.join(u';');
}

}  // namespace

class TestJetMeanings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    // Patients (last digit of TC_No) whose birthday meets the condition.
    void dates_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("expected");
        const QVariantList none;
        const QString f = "Format(DOGUM_TARIHI,'DD.MM.YYYY')";
        QTest::newRow("Format >=") << f + " >= '01.01.1990'" << none << "2,3,5";
        QTest::newRow("Format <") << f + " < '01.01.1990'" << none << "1,4";
        QTest::newRow("Format <=") << f + " <= '31.12.1989'" << none << "1,4";
        QTest::newRow("Format >") << "Format(DOGUM_TARIHI,'dd.mm.yyyy') > '10.03.1992'" << none << "5";
        QTest::newRow("Format = ignores the time") << f + " = '10.03.1992'" << none << "3";
        QTest::newRow("Format <>") << f + " <> '10.03.1992'" << none << "1,2,4,5";
        QTest::newRow("Format BETWEEN") << f + " BETWEEN '01.01.1989' AND '31.12.1990'" << none << "2,4";
        QTest::newRow("Format NOT BETWEEN") << f + " NOT BETWEEN '01.01.1989' AND '31.12.1990'" << none << "1,3,5";
        QTest::newRow("Format IN") << f + " IN ('15.06.1985', '04.07.2001')" << none << "1,5";
        QTest::newRow("text on the left") << "'01.01.1990' <= " + f << none << "2,3,5";
        QTest::newRow("Format and a parameter") << f + " >= :d" << QVariantList{"01.01.1990"} << "2,3,5";
        QTest::newRow("Format BETWEEN parameters") << f + " BETWEEN :a AND :b" << QVariantList{"01.01.1989", "31.12.1990"} << "2,4";
        // 32000 is 11.08.1987, 33000 is 07.05.1990.
        QTest::newRow("day number") << "DOGUM_TARIHI > 32000" << none << "2,3,4,5";
        QTest::newRow("day number on the left") << "32000 >= DOGUM_TARIHI" << none << "1";
        QTest::newRow("day number with a fraction") << "DOGUM_TARIHI < 32000.5" << none << "1";
        QTest::newRow("day numbers BETWEEN") << "DOGUM_TARIHI BETWEEN 32000 AND 33000" << none << "2,4";
        QTest::newRow("day numbers IN") << "DOGUM_TARIHI IN (32874, 37076)" << none << "2,5";
        QTest::newRow("parameter plus days") << "DOGUM_TARIHI > :d + 1" << QVariantList{"31.12.1989"} << "3,5";
        QTest::newRow("parameter minus days") << "DOGUM_TARIHI >= :d - 1" << QVariantList{"01.01.1990"} << "2,3,4,5";
        QTest::newRow("days plus parameter") << "DOGUM_TARIHI < 1 + :d" << QVariantList{"31.12.1989"} << "1,4";
        QTest::newRow("text plus days") << "DOGUM_TARIHI <= '30.12.1989' + 1" << none << "1,4";
        QTest::newRow("date plus a parameter of days") << "DOGUM_TARIHI + :n >= #1/1/1990#" << QVariantList{"1"} << "2,3,4,5";
    }
    void dates()
    {
        QFETCH(QString, where);
        QFETCH(QVariantList, params);
        QFETCH(QString, expected);
        Db db;
        load(db);
        const QString sql = "SELECT TC_No FROM t_hasta_tanim WHERE " + where + " ORDER BY TC_No";
        const Db::Result r = db.jet(sql, params);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error + "\n" + zev::jet::translate(sql).sql));
        QStringList got;
        for (const QStringList& row : r.rows)
            got << row[0].right(1);
        QCOMPARE(got.join(u','), expected);
    }

    // Texts that differ only in case (Turkish letters included) are the same text everywhere.
    void caseless_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        QTest::newRow("GROUP BY") << "SELECT COUNT(*) FROM t_hasta_tanim GROUP BY Ad ORDER BY 1" << "1;1;3";
        QTest::newRow("GROUP BY two texts") << "SELECT COUNT(*) FROM t_hasta_tanim GROUP BY Ad, Soyad ORDER BY 1" << "1;1;3";
        QTest::newRow("GROUP BY joined text") << "SELECT COUNT(*) FROM t_hasta_tanim GROUP BY Ad & ' ' & Soyad ORDER BY 1" << "1;1;3";
        QTest::newRow("DISTINCT") << "SELECT COUNT(*) FROM (SELECT DISTINCT Soyad FROM t_hasta_tanim)" << "3";
        QTest::newRow("DISTINCT keeps the name") << "SELECT DISTINCT Ad FROM t_hasta_tanim WHERE TC_No = '10000000004'" << "Ayşe";
        QTest::newRow("DISTINCT of numbers") << "SELECT COUNT(*) FROM (SELECT DISTINCT Kilo FROM t_hasta_tanim)" << "5";
        QTest::newRow("UNION") << "SELECT COUNT(*) FROM (SELECT Ad FROM t_hasta_tanim UNION SELECT AD FROM t_doktor_tanim)" << "4";
        QTest::newRow("UNION, doctors first") << "SELECT COUNT(*) FROM (SELECT AD FROM t_doktor_tanim UNION SELECT Ad FROM t_hasta_tanim)" << "4";
        QTest::newRow("UNION ALL keeps all") << "SELECT COUNT(*) FROM (SELECT Ad FROM t_hasta_tanim UNION ALL SELECT AD FROM t_doktor_tanim)" << "7";
        QTest::newRow("IN (SELECT)") << "SELECT TC_No FROM t_hasta_tanim WHERE Ad IN (SELECT AD FROM t_doktor_tanim)" << "10000000004";
        QTest::newRow("NOT IN (SELECT)") << "SELECT COUNT(*) FROM t_hasta_tanim WHERE Soyad NOT IN (SELECT SOYAD FROM t_doktor_tanim)" << "4";
        QTest::newRow("EXISTS") << "SELECT h.TC_No FROM t_hasta_tanim h WHERE EXISTS "
                                   "(SELECT * FROM t_doktor_tanim d WHERE d.AD = h.Ad AND d.SOYAD = h.Soyad)"
                                << "10000000004";
        QTest::newRow("column = column") << "SELECT h.TC_No, d.ID FROM t_hasta_tanim h, t_doktor_tanim d WHERE h.Ad = d.AD" << "10000000004|1";
        QTest::newRow("column <> column") << "SELECT COUNT(*) FROM t_hasta_tanim h, t_doktor_tanim d WHERE d.ID = 1 AND h.Soyad <> d.SOYAD" << "4";
        QTest::newRow("joined text = column") << "SELECT t.ID FROM t_hasta_takip t, t_hasta_tanim h WHERE h.TC_No = t.TC_NO AND t.ISIM = h.Ad & ' ' & h.Soyad ORDER BY t.ID"
                                              << "1;2";
        QTest::newRow("join by identity number") << "SELECT COUNT(*) FROM t_hasta_takip t INNER JOIN t_hasta_tanim h ON h.TC_No = t.TC_NO" << "2";
        QTest::newRow("UCASE") << "SELECT UCASE('çiğdem ılık') & '|' & UCASE(Ad) FROM t_hasta_tanim WHERE TC_No = '10000000002'" << "ÇİĞDEM ILIK|İSMAİL";
        QTest::newRow("LCASE") << "SELECT LCASE('IŞIK İNCE') & '|' & LCASE(Soyad) FROM t_hasta_tanim WHERE TC_No = '10000000002'" << "ışık ince|çağlar";
        QTest::newRow("UCASE of null") << "SELECT UCASE(Tel1) IS NULL FROM t_hasta_tanim WHERE TC_No = '10000000002'" << "1";
    }
    void caseless()
    {
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        Db db;
        load(db);
        const Db::Result r = db.jet(statement);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error + "\n" + zev::jet::translate(statement).sql));
        QCOMPARE(joined(r), expected);
    }

    // The collation of grouping and duplicate removal: equal exactly when the folded texts are,
    // ordered as the Turkish alphabet orders the folded texts.
    void caselessCollation_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("dotted and dotless") << "İsmail" << "ismail" << 0;
        QTest::newRow("all capitals") << "ISMAIL" << "ısmaıl" << 0;
        QTest::newRow("Turkish capitals") << "AYŞE IŞIK" << "ayşe ışık" << 0;
        QTest::newRow("ç after c") << "Çelik" << "celik" << 1;
        QTest::newRow("ç before d") << "çelik" << "Dal" << -1;
        QTest::newRow("z after ş") << "Zeki" << "şahin" << 1;
        QTest::newRow("prefix") << "Ali" << "ALİ VELİ" << -1;
        QTest::newRow("ASCII then Turkish") << "Ali Çağ" << "ALİ ÇAĞ" << 0;
        QTest::newRow("ASCII then Turkish, differing") << "Ali Çağ" << "ali cağ" << 1;
        QTest::newRow("space and tab") << "a b" << "a\tb" << 1;
        QTest::newRow("digits before letters") << "9" << "a" << -1;
        QTest::newRow("outside the BMP") << QString::fromUtf8("a\U0001F600") << QString::fromUtf8("a\U0001F601") << -1;
    }
    void caselessCollation()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
        auto sgn = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
        QCOMPARE(sgn(zev::turkish::compareFoldedUtf8(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()))), sign);
        QCOMPARE(sgn(zev::turkish::compareFoldedUtf8(ub.constData(), int(ub.size()), ua.constData(), int(ua.size()))), -sign);
        QCOMPARE(sgn(zev::turkish::compare(zev::turkish::fold(a), zev::turkish::fold(b))), sign);
        // The engine groups by it.
        Db db;
        QVERIFY(db.jet("INSERT INTO t_plan (ID, ACIKLAMA) VALUES (1, :a)", {a}).error.isEmpty());
        QVERIFY(db.jet("INSERT INTO t_plan (ID, ACIKLAMA) VALUES (2, :b)", {b}).error.isEmpty());
        QCOMPARE(joined(db.jet("SELECT COUNT(*) FROM t_plan GROUP BY ACIKLAMA")), sign == 0 ? QStringLiteral("2") : QStringLiteral("1;1"));
    }

    // Identity numbers stay plain in joins and sub-queries, so that their indexes serve.
    void identityIndexes_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("join") << "SELECT * FROM t_hasta_takip t INNER JOIN t_hasta_tanim h ON h.TC_No = t.TC_NO WHERE t.ID = 1";
        QTest::newRow("IN (SELECT)") << "SELECT * FROM t_hasta_lab WHERE TC_NO IN (SELECT TC_No FROM t_hasta_tanim WHERE Ad = 'Cem')";
    }
    void identityIndexes()
    {
        QFETCH(QString, statement);
        Db db;
        const zev::jet::Translation tr = zev::jet::translate(statement);
        const Db::Result plan = db.run("EXPLAIN QUERY PLAN " + tr.sql);
        QVERIFY2(plan.error.isEmpty(), qPrintable(plan.error));
        QStringList details;
        for (const QStringList& row : plan.rows)
            details << row.last();
        QVERIFY2(details.join(u';').contains(QLatin1String("USING INDEX")), qPrintable(details.join(u';')));
    }

    // Numbers and dates that do not fit are refused, or match nothing where compared.
    void outOfRange_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("expected");  // rows, or "error: " and the message's start
        const QVariantList none;
        QTest::newRow("Now plus 1e30") << "SELECT Now() + 1E30 FROM t_il" << none << "error: Overflow";
        QTest::newRow("CDate of 1e10") << "SELECT CDate(1E10) FROM t_il" << none << "error: Overflow";
        QTest::newRow("CDate of a huge text") << "SELECT CDate(Plaka * 1E10) FROM t_il" << none << "error: Overflow";
        QTest::newRow("before the year 100") << "SELECT CDate(-657434) - 1 FROM t_il" << none << "error: Overflow";
        QTest::newRow("the year 100") << "SELECT Year(CDate(-657434)) & '.' & Month(CDate(-657434)) FROM t_il" << none << "100.1";
        QTest::newRow("after the year 9999") << "SELECT #12/31/9999# + 1 FROM t_il" << none << "error: Overflow";
        QTest::newRow("day number far out") << "SELECT COUNT(*) FROM t_hasta_tanim WHERE DOGUM_TARIHI > 1E10" << none << "error: Overflow";
        QTest::newRow("date text before the year 100") << "UPDATE t_hasta_tanim SET DOGUM_TARIHI = '01.01.0099'" << none << "error: Overflow";
        QTest::newRow("date parameter plus 1e30") << "SELECT COUNT(*) FROM t_hasta_tanim WHERE DOGUM_TARIHI > :d + 1E30"
                                                  << QVariantList{"01.01.2000"} << "error: Overflow";
        QTest::newRow("fraction compared") << "SELECT COUNT(*) FROM t_il WHERE Plaka = 34.5" << none << "0";
        QTest::newRow("fraction text compared") << "SELECT COUNT(*) FROM t_il WHERE Plaka = '34,5'" << none << "0";
        QTest::newRow("fraction parameter compared") << "SELECT COUNT(*) FROM t_il WHERE Plaka = :p" << QVariantList{"34,5"} << "0";
        QTest::newRow("fraction parameter in IN") << "SELECT COUNT(*) FROM t_il WHERE Plaka IN (:p)" << QVariantList{"33,5"} << "0";
        QTest::newRow("whole parameter compared") << "SELECT COUNT(*) FROM t_il WHERE Plaka = :p" << QVariantList{"34"} << "1";
        QTest::newRow("huge number compared") << "SELECT COUNT(*) FROM t_il WHERE Plaka < 1E30 AND Plaka <> 99999999999999999999" << none << "1";
        QTest::newRow("huge number stored") << "UPDATE t_il SET Plaka = 1E30" << none << "error: Overflow";
        QTest::newRow("huge text stored") << "UPDATE t_il SET Plaka = '99999999999'" << none << "error: Overflow";
        QTest::newRow("huge number inserted") << "INSERT INTO t_il (sehirID, Plaka) VALUES (2, -3000000000)" << none << "error: Overflow";
        QTest::newRow("CInt beyond its range") << "SELECT CInt(Plaka * 1000) FROM t_il" << none << "error: Overflow";
        QTest::newRow("CByte beyond its range") << "SELECT CByte(256) FROM t_il" << none << "error: Overflow";
        QTest::newRow("CLng beyond its range") << "SELECT CLng(1E10) FROM t_il" << none << "error: Overflow";
        QTest::newRow("CInt, CLng, CByte within") << "SELECT CInt('2,5') & CLng(-3.5) & CByte(255) FROM t_il" << none << "2-4255";
        QTest::newRow("ORDER BY a column that is not there") << "SELECT Plaka FROM t_il ORDER BY 2147483647" << none << "error: The ORDER BY";
        QTest::newRow("ORDER BY a column number too large") << "SELECT Plaka FROM t_il ORDER BY 99999999999" << none << "error: The ORDER BY";
        QTest::newRow("ORDER BY 0") << "SELECT Plaka FROM t_il ORDER BY 0" << none << "error: The ORDER BY";
        QTest::newRow("TOP too large") << "SELECT TOP 99999999999999999999 Plaka FROM t_il" << none << "error: Overflow";
        QTest::newRow("TOP large") << "SELECT TOP 9999999999 Plaka FROM t_il" << none << "34";
    }
    void outOfRange()
    {
        QFETCH(QString, statement);
        QFETCH(QVariantList, params);
        QFETCH(QString, expected);
        Db db;
        QVERIFY(db.jet("INSERT INTO t_il (sehirID, Plaka, normalharf) VALUES (1, 34, 'İstanbul')").error.isEmpty());
        QVERIFY(db.jet("INSERT INTO t_hasta_tanim (TC_No, DOGUM_TARIHI) VALUES ('1', '01.01.2000')").error.isEmpty());
        QString got;
        try {
            const Db::Result r = db.jet(statement, params);
            got = r.error.isEmpty() ? joined(r) : "error: " + r.error;
        } catch (const DbError& e) {
            got = "error: " + e.message();
            QCOMPARE(e.statement(), statement);
        }
        QVERIFY2(expected.startsWith(QLatin1String("error: ")) ? got.startsWith(expected) : got == expected,
                 qPrintable(got));
        // Nothing out of range was stored.
        QCOMPARE(joined(db.run("SELECT Plaka FROM t_il")), QStringLiteral("34"));
        QCOMPARE(joined(db.run("SELECT DOGUM_TARIHI FROM t_hasta_tanim")), QStringLiteral("2000-01-01"));
    }

    // A text that starts with U+FEFF keeps it in the engine functions.
    void byteOrderMark_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        QTest::newRow("compared") << "SELECT COUNT(*) FROM t_hasta_tanim WHERE Ek_Bilgi = :v" << "1";
        QTest::newRow("matched") << "SELECT COUNT(*) FROM t_hasta_tanim WHERE Ek_Bilgi LIKE :v & '%'" << "1";
        QTest::newRow("joined") << "SELECT Ek_Bilgi & '|' FROM t_hasta_tanim" << QString(QChar(0xFEFF)) + "Not: İlaç|";
        QTest::newRow("upper case") << "SELECT UCASE(Ek_Bilgi) FROM t_hasta_tanim" << QString(QChar(0xFEFF)) + "NOT: İLAÇ";
        QTest::newRow("length after folding") << "SELECT Len(Ek_Bilgi & '') FROM t_hasta_tanim" << "10";
    }
    void byteOrderMark()
    {
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        Db db;
        const QString note = QString(QChar(0xFEFF)) + "Not: İlaç";
        const zev::jet::Translation ins = zev::jet::translate("INSERT INTO t_hasta_tanim (TC_No, Ek_Bilgi) VALUES ('1', :v)");
        QVERIFY(db.run(ins.sql, &ins, {note}).error.isEmpty());
        const zev::jet::Translation tr = zev::jet::translate(statement);
        const Db::Result r = db.run(tr.sql, &tr, {note});
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(joined(r), expected);
    }
};

QTEST_GUILESS_MAIN(TestJetMeanings)
#include "tst_jet_meanings.moc"
