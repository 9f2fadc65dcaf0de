// The Jet-dialect front end: every statement the windows run translates and runs in a database
// built from the schema; names, case-insensitive Turkish matching, conversions, parameters,
// ordering and editable results behave as Jet's do.

#include "db_error.h"
#include "jet/translator.h"
#include "schema.h"
#include "sql_functions.h"
#include "turkish.h"
#include "values.h"
#include "jet_db.h"
#include "jet_statement_list.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QtTest>
#include <sqlite3.h>

using zev::DbError;
using zev::jet::Conversion;
using zev::jet::Options;
using zev::jet::Translation;
using zev::jet::translate;

namespace {

using zev::test::Db;
using zev::test::kClock;

int countMarkers(const QString& sql)
{
    int n = 0;
    QChar quote;
    for (QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            ++n;
        }
    }
    return n;
}

using zev::test::filled;
using zev::test::statementList;

QString slotsText(const Translation& tr)
{
    static const char* const names[] = {"None", "Date", "Number", "Integer", "YesNo", "Fold"};
    QStringList parts;
    for (const auto& s : tr.paramSlots)
        parts << tr.paramNames.value(s.nameIndex) + ':' + names[int(s.conversion)];
    return parts.join(u',');
}

const char* const kPatients[] = {
    "INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad, Yas) VALUES ('10000000001', 'İSMAİL', 'ÇAĞLAR', 100)",
    "INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad, Yas) VALUES ('10000000002', 'ismail', 'çağlar', 9)",
    "INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad, Yas) VALUES ('10000000003', 'Ismail', 'Çağlar', 10)",
    "INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad, Yas) VALUES ('10000000004', 'Irmak', 'Dal', 55)",
    "INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad, Yas) VALUES ('10000000005', 'Cem', 'Cevher', 60)",
};

}  // namespace

class TestJetTranslator : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void windowStatements_data()
    {
        QTest::addColumn<QString>("statement");
        const QStringList all = statementList();
        QVERIFY(all.size() > 100);
        int n = 0;
        for (const QString& s : all) {
            ++n;
            QStringList variants;
            if (s.contains(QLatin1String("{table}"))) {
                for (const auto& t : zev::schema::tables())
                    if (t.column(u"TC_NO"))
                        variants << filled(s, t.name);
            } else {
                variants << filled(s, {});
            }
            for (const QString& v : variants)
                QTest::addRow("%d: %s", n, qPrintable(v.simplified().left(70))) << v;
        }
    }
    void windowStatements()
    {
        QFETCH(QString, statement);
        const Translation tr = translate(statement);
        QCOMPARE(countMarkers(tr.sql), int(tr.paramSlots.size()));
        QVariantList params;
        for (int i = 0; i < tr.paramNames.size(); ++i)
            params << QStringLiteral("23.12.2026");
        for (const auto& s : tr.paramSlots)
            if (s.conversion == Conversion::None || s.conversion == Conversion::Fold)
                params[s.nameIndex] = QStringLiteral("12345678901");
        Db db;
        const Db::Result r = db.run(tr.sql, &tr, params);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error + "\n" + tr.sql));
    }

    void syntaxErrors_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("message");
        QTest::newRow("operand missing") << "SELECT * FROM t_il WHERE Plaka = = 3"
                                         << "Syntax error in query expression 'Plaka = = 3'.";
        QTest::newRow("operator missing") << "SELECT * FROM t_il WHERE Plaka 3 ORDER BY Plaka"
                                          << "Syntax error (missing operator) in query expression 'Plaka 3'.";
        QTest::newRow("item operator missing") << "SELECT sehirID, Plaka normalharf 'x' FROM t_il"
                                               << "Syntax error (missing operator) in query expression 'Plaka normalharf 'x''.";
        QTest::newRow("no table") << "SELECT * FROM" << "Syntax error in FROM clause.";
        QTest::newRow("trailing comma in FROM") << "SELECT * FROM t_il, WHERE Plaka=1" << "Syntax error in FROM clause.";
        QTest::newRow("join without ON") << "SELECT * FROM (t_hasta_takip ht LEFT JOIN t_tani_icd ti)"
                                         << "Syntax error in JOIN operation.";
        QTest::newRow("open list") << "SELECT * FROM t_il WHERE Plaka IN (1, 2"
                                   << "Missing ), ], or Item in query expression 'Plaka IN (1, 2'.";
        QTest::newRow("open text") << "SELECT * FROM t_il WHERE normalharf = 'Ank"
                                   << "Syntax error in string in query expression 'normalharf = 'Ank'.";
        QTest::newRow("open date") << "SELECT * FROM t_hasta_takip WHERE TARIH > #12/01/2026"
                                   << "Syntax error in date in query expression 'TARIH > #12/01/2026'.";
        QTest::newRow("bad date") << "SELECT * FROM t_hasta_takip WHERE TARIH = #31/31/2026#"
                                  << "Syntax error in date in query expression 'TARIH = #31/31/2026#'.";
        QTest::newRow("misspelled FROM") << "SELECT * FORM t_il"
                                         << "The SELECT statement includes a reserved word or an argument name that "
                                            "is misspelled or missing, or the punctuation is incorrect.";
        QTest::newRow("ORDER without BY") << "SELECT * FROM t_il ORDER Plaka" << "Syntax error in ORDER BY clause.";
        QTest::newRow("insert without values") << "INSERT INTO t_tani (ID) (1)" << "Syntax error in INSERT INTO statement.";
        QTest::newRow("insert open") << "INSERT INTO t_tani VALUES (1, 'a', '35', 1" << "Syntax error in INSERT INTO statement.";
        QTest::newRow("update without SET") << "UPDATE t_kur ACIKLAMA = NULL" << "Syntax error in UPDATE statement.";
        QTest::newRow("not a statement") << "DROP TABLE t_il"
                                         << "Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'.";
        QTest::newRow("two statements") << "SELECT * FROM t_il; SELECT * FROM t_il" << "Characters found after end of SQL statement.";
        QTest::newRow("several lines") << "SELECT *\nFROM t_il\nWHERE Plaka 3\n" << "Syntax error (missing operator) in query expression 'Plaka 3'.";
        QTest::newRow("unknown table") << "SELECT * FROM t_hasta_yok"
                                       << "The Microsoft Jet database engine cannot find the input table or query 't_hasta_yok'.";
        QTest::newRow("unknown table in sub-query") << "SELECT * FROM t_kur WHERE ID IN (SELECT ID FROM t_yok)"
                                                    << "The Microsoft Jet database engine cannot find the input table or query 't_yok'.";
        QTest::newRow("unknown function") << "SELECT Tarla(Plaka) FROM t_il" << "Undefined function 'Tarla' in expression.";
        QTest::newRow("argument count") << "SELECT Left(normalharf) FROM t_il"
                                        << "Wrong number of arguments used with function in query expression 'Left(normalharf)'.";
    }
    void syntaxErrors()
    {
        QFETCH(QString, statement);
        QFETCH(QString, message);
        try {
            translate(statement);
            QFAIL("no error");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), message);
            QCOMPARE(e.statement(), statement);
        }
    }

    void names_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::newRow("dotted capital I") << "SELECT p.patoloji FROM t_tani_patoloji p" << "PATOLOJİ" << "Adeno";
        QTest::newRow("dotless i written") << "SELECT KATABOLIZMA FROM t_ilac WHERE ILAC_ID = 1" << "KATABOLİZMA" << "hepatik";
        QTest::newRow("bracketed") << "SELECT [MG/ML_ALT] FROM t_ilac WHERE ILAC_ID = 1" << "MG/ML_ALT" << "0.5";
        QTest::newRow("table in other case") << "SELECT ilac_adi FROM T_ILAC WHERE ilac_id = 1" << "ILAC_ADI" << "Sisplatin";
        QTest::newRow("through a derived table") << "SELECT d.patoloji FROM (SELECT * FROM t_tani_patoloji) d"
                                                 << "PATOLOJİ" << "Adeno";
        QTest::newRow("outer name in sub-query")
            << "SELECT ILAC_ADI FROM t_ilac WHERE EXISTS (SELECT ID FROM t_tani_patoloji WHERE patoloji = KATABOLIZMA & '')"
            << "ILAC_ADI" << "Zeta";
        QTest::newRow("same name from two tables") << "SELECT t.ACIKLAMA, P.ACIKLAMA FROM t_tani_tanim t, t_plan p"
                                                   << "t.ACIKLAMA" << "Akciğer";
        QTest::newRow("alias case differs") << "SELECT P.ICD_ALT AS Kod FROM t_tani_patoloji p WHERE p.id = 1"
                                            << "Kod" << "C34";
    }
    void names()
    {
        QFETCH(QString, statement);
        QFETCH(QString, column);
        QFETCH(QString, value);
        Db db;
        QVERIFY(db.jet("INSERT INTO t_tani_patoloji (ID, ICD_ALT, [PATOLOJİ]) VALUES (1, 'C34', 'Adeno')").error.isEmpty());
        QVERIFY(db.jet("INSERT INTO t_ilac (ILAC_ID, ILAC_ADI, [KATABOLİZMA], [MG/ML_ALT]) VALUES (1, 'Sisplatin', 'hepatik', 0.5)")
                    .error.isEmpty());
        QVERIFY(db.jet("INSERT INTO t_ilac (ILAC_ID, ILAC_ADI, [KATABOLİZMA]) VALUES (2, 'Zeta', 'ADENO')").error.isEmpty());
        QVERIFY(db.jet("INSERT INTO t_tani_tanim (ID, ACIKLAMA) VALUES (1, 'Akciğer')").error.isEmpty());
        QVERIFY(db.jet("INSERT INTO t_plan (ID, ACIKLAMA) VALUES (1, 'Adjuvan')").error.isEmpty());
        const Db::Result r = db.jet(statement);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(r.columns.value(0), column);
        if (column.contains(u'.'))
            QCOMPARE(r.columns.value(1), QStringLiteral("P.ACIKLAMA"));
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(r.rows[0][0], value);
    }

    // A column the schema does not know is written as given and refused by the engine.
    void unknownColumn_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("bare") << "SELECT Plakalar FROM t_il";
        QTest::newRow("qualified") << "SELECT s.Plakalar FROM t_il s";
        QTest::newRow("in a condition") << "SELECT * FROM t_il WHERE Plakalar = 'x'";
        QTest::newRow("stored") << "UPDATE t_il SET Plakalar = 1";
        QTest::newRow("inserted") << "INSERT INTO t_il (Plakalar) VALUES (1)";
    }
    void unknownColumn()
    {
        QFETCH(QString, statement);
        const Translation tr = translate(statement);
        QVERIFY2(tr.sql.contains(QLatin1String("\"Plakalar\"")), qPrintable(tr.sql));
        Db db;
        const QString error = db.run(tr.sql).error;
        QVERIFY2(error.contains(QLatin1String("no such column")) || error.contains(QLatin1String("has no column named")),
                 qPrintable(error + "\n" + tr.sql));
    }

    void textMatching_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<int>("letterFree");
        QTest::addColumn<QString>("expected");
        const QVariantList none;
        QTest::newRow("= with I") << "Ad = 'ISMAIL'" << none << 0 << "1,2,3";
        QTest::newRow("= with i") << "Ad = 'ismail'" << none << 0 << "1,2,3";
        QTest::newRow("<>") << "Ad <> 'İsmail'" << none << 0 << "4,5";
        QTest::newRow("LIKE") << "Soyad LIKE '%AĞL%'" << none << 0 << "1,2,3";
        QTest::newRow("NOT LIKE") << "Soyad NOT LIKE 'ç%'" << none << 0 << "4,5";
        QTest::newRow("LIKE letter-free") << "TC_No LIKE '%0003'" << none << 0 << "3";
        QTest::newRow("IN") << "Ad IN ('ısmaıl', 'CEM')" << none << 0 << "1,2,3,5";
        QTest::newRow("NOT IN") << "Ad NOT IN ('ısmaıl', 'CEM')" << none << 0 << "4";
        QTest::newRow("joined text") << "Ad & ' ' & Soyad = 'ismail çağlar'" << none << 0 << "1,2,3";
        QTest::newRow("< in Turkish order") << "Soyad < 'D'" << none << 0 << "1,2,3,5";
        QTest::newRow(">= in Turkish order") << "Soyad >= 'ç'" << none << 0 << "1,2,3,4";
        QTest::newRow("BETWEEN") << "Ad BETWEEN 'I' AND 'İSMAİL'" << none << 0 << "1,2,3,4";
        QTest::newRow("parameter") << "Ad = :ad" << QVariantList{"ıSMAİL"} << 0 << "1,2,3";
        QTest::newRow("LIKE parameter") << "Soyad LIKE :s" << QVariantList{"%AĞ%"} << 0 << "1,2,3";
        QTest::newRow("letter-free parameter") << "TC_No = :tc" << QVariantList{"10000000004"} << 1 << "4";
        QTest::newRow("number against text") << "Soyad <> 5 AND TC_No = 10000000005" << none << 0 << "5";
    }
    void textMatching()
    {
        QFETCH(QString, where);
        QFETCH(QVariantList, params);
        QFETCH(int, letterFree);
        QFETCH(QString, expected);
        Db db;
        for (const char* s : kPatients)
            QVERIFY(db.jet(QString::fromUtf8(s)).error.isEmpty());
        Options o;
        o.letterFreeParams = std::uint64_t(letterFree);
        const Db::Result r = db.jet("SELECT TC_No FROM t_hasta_tanim WHERE " + where + " ORDER BY TC_No", params, o);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QStringList got;
        for (const QStringList& row : r.rows)
            got << row[0].right(1);
        QCOMPARE(got.join(u','), expected);
    }

    // Comparisons that need no case folding stay plain, so the engine can use its indexes.
    void indexUse_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("letterFree");
        QTest::addColumn<bool>("indexed");
        QTest::newRow("digits") << "SELECT * FROM t_hasta_lab WHERE TC_NO='12345678901'" << 0 << true;
        QTest::newRow("letter-free parameter") << "SELECT * FROM t_hasta_lab WHERE TC_NO=:tc" << 1 << true;
        QTest::newRow("parameter with letters") << "SELECT * FROM t_hasta_lab WHERE TC_NO=:tc" << 0 << false;
        QTest::newRow("text with letters") << "SELECT * FROM t_hasta_lab WHERE TC_NO='ABC'" << 0 << false;
        QTest::newRow("IN of digits") << "SELECT * FROM t_hasta_lab WHERE TC_NO IN ('1', '2')" << 0 << true;
        QTest::newRow("text column and number") << "SELECT * FROM t_tani WHERE TUR=35" << 0 << true;
        QTest::newRow("same day as today") << "SELECT * FROM t_hasta_kur_uygulama b WHERE Format(b.TARIH,'DD.MM.YYYY')=Format(Now,'DD.MM.YYYY')"
                                           << 0 << true;
        QTest::newRow("key join") << "SELECT u.ID FROM t_hasta_kur k, t_hasta_kur_uygulama u WHERE k.Id = 3 AND u.TC_No = k.TC_No"
                                  << 0 << true;
    }
    void indexUse()
    {
        QFETCH(QString, statement);
        QFETCH(int, letterFree);
        QFETCH(bool, indexed);
        Options o;
        o.letterFreeParams = std::uint64_t(letterFree);
        const Translation tr = translate(statement, o);
        Db db;
        const Db::Result plan = db.run("EXPLAIN QUERY PLAN " + tr.sql, &tr, {"1"});
        QVERIFY2(plan.error.isEmpty(), qPrintable(plan.error));
        QStringList details;
        for (const QStringList& row : plan.rows)
            details << row.last();
        const QString all = details.join(u';');
        QCOMPARE(all.contains(QLatin1String("USING INDEX")) || all.contains(QLatin1String("USING COVERING INDEX")), indexed);
    }

    void conversions_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        const QString course = "INSERT INTO t_hasta_kur (Id, TC_No, Tarih) VALUES (1, '1', '23.12.2026 14:00')";
        const QString app = "INSERT INTO t_hasta_kur_uygulama (ID, HASTA_KUR_ID, TARIH, ONAY_TARIHI) VALUES (1, 1, #12/23/2026#, '23.12.2026 08:00:00')";
        const QString row = "INSERT INTO t_hasta_kur_detay VALUES (1, 2, '%1', '%2', 'mg', 'mg', 'iv', 1, '', '', '', '', '', '', '', '', %3)";
        const QString date = "SELECT TARIH FROM t_hasta_kur_uygulama";
        const QString count = "SELECT COUNT(*) FROM t_hasta_kur_uygulama WHERE ";
        QTest::newRow("regional date stored") << QStringList{"INSERT INTO t_hasta_kur_uygulama (TARIH) VALUES ('23.12.2026')"} << date << "2026-12-23";
        QTest::newRow("empty date stored") << QStringList{app, "UPDATE t_hasta_kur_uygulama SET TARIH='30.01.1899'"} << date << "1899-01-30";
        QTest::newRow("Format of Now stored") << QStringList{app, "UPDATE t_hasta_kur_uygulama SET TARIH=Format(Now,'DD.MM.YYYY')"} << date << "2026-03-15";
        QTest::newRow("Now stored") << QStringList{app, "UPDATE t_hasta_kur_uygulama SET TARIH=NOW()"} << date << "2026-03-15 10:20:30";
        QTest::newRow("Format of a date column stored") << QStringList{course, "UPDATE t_hasta_kur SET KUR_TARIHI=Format(Tarih,'DD.MM.YYYY')"}
                                                        << "SELECT KUR_TARIHI FROM t_hasta_kur" << "2026-12-23";
        QTest::newRow("joined text stored as date") << QStringList{course, "UPDATE t_hasta_kur SET KUR_TARIHI='23.12.' & '2026'"}
                                                    << "SELECT KUR_TARIHI FROM t_hasta_kur" << "2026-12-23";
        QTest::newRow("date stored as text") << QStringList{course, "UPDATE t_hasta_kur SET Isim=Tarih"}
                                             << "SELECT Isim FROM t_hasta_kur" << "23.12.2026 14:00:00";
        const QStringList days{"INSERT INTO t_hasta_kur_uygulama (TARIH) VALUES ('15.03.2026')",
                               "INSERT INTO t_hasta_kur_uygulama (TARIH) VALUES ('15.03.2026 23:59:59')",
                               "INSERT INTO t_hasta_kur_uygulama (TARIH) VALUES ('14.03.2026 12:00')",
                               "INSERT INTO t_hasta_kur_uygulama (TARIH) VALUES ('16.03.2026')"};
        QTest::newRow("same day as today") << days << count + "Format(TARIH,'DD.MM.YYYY')=Format(Now,'DD.MM.YYYY')" << "2";
        QTest::newRow("not the same day") << days << count + "Format(TARIH,'DD.MM.YYYY')<>Format(Now(),'dd.mm.yyyy')" << "2";
        QTest::newRow("fraction stored as text") << QStringList{course, "UPDATE t_hasta_kur SET Vya = 1.85", "UPDATE t_hasta_kur SET Isim = Vya"}
                                                 << "SELECT Isim FROM t_hasta_kur" << "1,85";
        QTest::newRow("date compared") << QStringList{app} << count + "TARIH = '23.12.2026'" << "1";
        QTest::newRow("date BETWEEN") << QStringList{app} << count + "TARIH BETWEEN '01.12.2026' AND '31.12.2026'" << "1";
        QTest::newRow("date IN") << QStringList{app} << count + "TARIH IN ('22.12.2026', '23.12.2026')" << "1";
        QTest::newRow("date of a time") << QStringList{app} << count + "TARIH = Format(ONAY_TARIHI, 'DD.MM.YYYY')" << "1";
        QTest::newRow("Jet date literal") << QStringList{app} << count + "TARIH < #12/24/2026# AND TARIH > #12/22/2026 23:00#" << "1";
        QTest::newRow("date parameter") << QStringList{app} << count + "TARIH >= :t1 AND TARIH <= :t2" << "1";
        QTest::newRow("regional number stored") << QStringList{row.arg("144,5", "", "1")} << "SELECT DOZ, HESAP_DOZ FROM t_hasta_kur_detay" << "144.5|<null>";
        QTest::newRow("half to even") << QStringList{row.arg("1", "1", "'2,5'"), row.arg("1", "1", "'3,5'")}
                                      << "SELECT SIRA_NO FROM t_hasta_kur_detay ORDER BY SIRA_NO" << "2;4";
        QTest::newRow("numbers by SET") << QStringList{course, "UPDATE t_hasta_kur SET Kilo='72', Vya='1,85'"}
                                        << "SELECT Kilo, Vya FROM t_hasta_kur" << "72|1.85";
        QTest::newRow("number compared") << QStringList{row.arg("144,5", "1", "1")} << "SELECT COUNT(*) FROM t_hasta_kur_detay WHERE DOZ = '144,5'" << "1";
        QTest::newRow("yes/no") << QStringList{"INSERT INTO t_hasta_tanim (TC_No, PORT, Sigara_Drm) VALUES ('1', True, -1)"}
                                << "SELECT PORT, Sigara_Drm, (SELECT COUNT(*) FROM t_hasta_tanim WHERE PORT = -1 AND Sigara_Drm = True) FROM t_hasta_tanim"
                                << "1|1|1";
        QTest::newRow("Round of a date") << QStringList{course} << "SELECT ROUND(Tarih) FROM t_hasta_kur"
                                         << QString::number(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 24)));
    }
    void conversions()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, query);
        QFETCH(QString, expected);
        Db db;
        for (const QString& s : setup) {
            const Db::Result r = db.jet(s);
            QVERIFY2(r.error.isEmpty(), qPrintable(s + ": " + r.error));
        }
        const Db::Result r = db.jet(query, {"23.12.2026", "23.12.2026"});
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QStringList rows;
        for (const QStringList& row : r.rows)
            rows << row.join(u'|');
        QCOMPARE(rows.join(u';'), expected);
    }

    void mismatch_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("date compared") << "SELECT * FROM t_hasta_kur_uygulama WHERE TARIH = 'yarın'";
        QTest::newRow("date in BETWEEN") << "SELECT * FROM t_hasta_kur_uygulama WHERE TARIH BETWEEN '1.1.2026' AND 'sonra'";
        QTest::newRow("date stored") << "UPDATE t_hasta_kur SET KUR_TARIHI = '32.01.2026'";
        QTest::newRow("number stored") << "UPDATE t_hasta_kur SET Kilo = 'çok'";
        QTest::newRow("number in IN") << "SELECT * FROM t_kur_detay WHERE DOZ IN (1, 'iki')";
        QTest::newRow("positional number")
            << "INSERT INTO t_hasta_kur_detay VALUES (1, 2, 'abc', '1', 'mg', 'mg', 'iv', 1, '', '', '', '', '', '', '', '', 1)";
        QTest::newRow("yes/no stored") << "UPDATE t_hasta_tanim SET PORT = 'belki'";
    }
    void mismatch()
    {
        QFETCH(QString, statement);
        try {
            translate(statement);
            QFAIL("no error");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("Data type mismatch in criteria expression."));
            QCOMPARE(e.statement(), statement);
        }
    }

    // Positional inserts bind by the table's column order: a count that differs must fail.
    void positionalInsert_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("t_tani exact") << "INSERT INTO t_tani VALUES (1, 'P', 35, 1)" << true;
        QTest::newRow("t_tani short") << "INSERT INTO t_tani VALUES (1, 'P', 35)" << false;
        QTest::newRow("t_tani long") << "INSERT INTO t_tani VALUES (1, 'P', 35, 1, 1)" << false;
        QTest::newRow("T_LOG short") << "INSERT INTO T_LOG VALUES (1, 'a', '', NOW(), 'x')" << false;
        QTest::newRow("t_kur_detay short") << "INSERT INTO t_kur_detay VALUES (1, 2, 'İlaç', 1, 'mg', 'mg', 'iv', 1)" << false;
    }
    void positionalInsert()
    {
        QFETCH(QString, statement);
        QFETCH(bool, accepted);
        const Translation tr = translate(statement);
        Db db;
        const Db::Result r = db.run(tr.sql);
        QCOMPARE(r.error.isEmpty(), accepted);
        if (!accepted)
            QVERIFY2(r.error.contains(QLatin1String("values were supplied")), qPrintable(r.error));
    }

    void paramSlots_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("letterFree");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("conversions");
        QTest::newRow("dates") << "SELECT * FROM t_hasta_kur_uygulama B WHERE B.TARIH>=:tarih1 and B.TARIH<=:tarih2"
                               << 0 << "tarih1,tarih2" << "tarih1:Date,tarih2:Date";
        QTest::newRow("same name, other case") << "SELECT * FROM t_hasta_kur WHERE TC_No = :Hasta_Id OR Isim = :HASTA_ID"
                                               << 0 << "Hasta_Id" << "Hasta_Id:Fold,Hasta_Id:Fold";
        QTest::newRow("letter-free") << "SELECT * FROM t_hasta_kur WHERE TC_No = :Hasta_Id" << 1 << "Hasta_Id" << "Hasta_Id:None";
        QTest::newRow("stored") << "UPDATE t_hasta_kur SET Kilo = :k, Vya = :v, PORT = :p, Isim = :i, KUR_TARIHI = :TARIH WHERE Id = :id"
                                << 0 << "k,v,p,i,TARIH,id" << "k:Integer,v:Number,p:YesNo,i:None,TARIH:Date,id:Number";
        QTest::newRow("inserted") << "INSERT INTO T_LOG VALUES (:n, :u, '', '', :t, 'x')" << 0 << "n,u,t" << "n:Integer,u:None,t:Date";
        QTest::newRow("in order of the output") << "SELECT :a AS A, * FROM (SELECT * FROM t_kur WHERE ID = :b) WHERE GUN_SAYI > :a"
                                                << 0 << "a,b" << "a:None,b:Number,a:Number";
        QTest::newRow("IN list, letter-free") << "SELECT * FROM t_kur_detay WHERE ILAC IN (:x, :y)" << 3 << "x,y" << "x:None,y:None";
        QTest::newRow("IN list, one with letters") << "SELECT * FROM t_kur_detay WHERE ILAC IN (:x, :y)" << 1 << "x,y" << "x:Fold,y:Fold";
    }
    void paramSlots()
    {
        QFETCH(QString, statement);
        QFETCH(int, letterFree);
        QFETCH(QString, names);
        QFETCH(QString, conversions);
        Options o;
        o.letterFreeParams = std::uint64_t(letterFree);
        const Translation tr = translate(statement, o);
        QCOMPARE(tr.paramNames.join(u','), names);
        QCOMPARE(slotsText(tr), conversions);
        QCOMPARE(countMarkers(tr.sql), int(tr.paramSlots.size()));
        Db db;
        const Db::Result r = db.run(tr.sql);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    }

    void ordering_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("withRowId");
        QTest::addColumn<QString>("expected");
        const QString up = "cevher,Çelik,Dal,ışık,İnce,Uz,Üzüm";
        QTest::newRow("column") << "SELECT Soyad FROM t_hasta_tanim ORDER BY Soyad" << false << up;
        QTest::newRow("descending") << "SELECT Soyad FROM t_hasta_tanim ORDER BY Soyad DESC" << false << "Üzüm,Uz,İnce,ışık,Dal,Çelik,cevher";
        QTest::newRow("by number") << "SELECT Soyad FROM t_hasta_tanim ORDER BY 1" << false << up;
        QTest::newRow("alias of joined text") << "SELECT Soyad & '' AS S FROM t_hasta_tanim ORDER BY S" << false << up;
        QTest::newRow("qualified") << "SELECT k.Soyad FROM t_hasta_tanim k ORDER BY k.Soyad" << false << up;
        QTest::newRow("union") << "SELECT Soyad FROM t_hasta_tanim WHERE Yas < 50 UNION SELECT Soyad FROM t_hasta_tanim WHERE Yas >= 50 ORDER BY Soyad"
                               << false << up;
        QTest::newRow("by number after the row id") << "SELECT * FROM t_hasta_tanim ORDER BY 3" << true << up;
        QTest::newRow("numbers") << "SELECT Soyad FROM t_hasta_tanim ORDER BY Yas" << false << "Dal,Uz,cevher,Çelik,ışık,İnce,Üzüm";
    }
    void ordering()
    {
        QFETCH(QString, statement);
        QFETCH(bool, withRowId);
        QFETCH(QString, expected);
        Db db;
        int age = 9;
        const QStringList names{"Dal", "Uz", "cevher", "Çelik", "ışık", "İnce", "Üzüm"};
        for (const QString& n : names) {
            const Db::Result r = db.jet(QStringLiteral("INSERT INTO t_hasta_tanim (TC_No, Soyad, Yas) VALUES ('%1', '%2', %3)")
                                            .arg(age).arg(n).arg(age));
            QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
            age = age * 2 + 1;
        }
        Options o;
        o.withRowId = withRowId;
        const Db::Result r = db.jet(statement, {}, o);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        const int col = r.columns.indexOf(QStringLiteral("Soyad")) >= 0 ? int(r.columns.indexOf(QStringLiteral("Soyad"))) : 0;
        QStringList got;
        for (const QStringList& row : r.rows)
            got << row[col];
        QCOMPARE(got.join(u','), expected);
    }

    // Only text terms are compared by the Turkish collation; numbers and dates sort as stored.
    void orderCollation_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("orderBy");
        QTest::newRow("numbers and dates") << "SELECT * FROM t_hasta_kur_uygulama ORDER BY TARIH, ID DESC"
                                           << "ORDER BY \"TARIH\", \"ID\" DESC";
        QTest::newRow("text and number") << "SELECT BIRIM_1, COUNT(*) FROM t_kur_detay GROUP BY BIRIM_1 order by BIRIM_1, 2"
                                         << "ORDER BY \"BIRIM_1\" COLLATE jet_tr, 2";
        QTest::newRow("alias of a number") << "SELECT COUNT(*) AS SAYI, Cinsiyet FROM t_hasta_tanim GROUP BY Cinsiyet ORDER BY SAYI DESC, 2"
                                           << "ORDER BY \"SAYI\" DESC, 2 COLLATE jet_tr";
        QTest::newRow("column over alias") << "SELECT h.Seri_No & k.K_ADI AS ACIKLAMA FROM t_hasta_kur h, t_kur k ORDER BY ACIKLAMA"
                                           << "ORDER BY \"k\".\"ACIKLAMA\" COLLATE jet_tr";
    }
    void orderCollation()
    {
        QFETCH(QString, statement);
        QFETCH(QString, orderBy);
        const Translation tr = translate(statement);
        QCOMPARE(tr.sql.mid(tr.sql.lastIndexOf(QLatin1String("ORDER BY"))), orderBy);
        Db db;
        QVERIFY2(db.run(tr.sql).error.isEmpty(), qPrintable(tr.sql));
    }

    void editable_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("table");
        QTest::newRow("whole table") << "SELECT * FROM t_hasta_tanim" << "t_hasta_tanim";
        QTest::newRow("alias, filter, order") << "select * from T_HASTA_KUR k where tc_no ='1' ORDER BY ID DESC" << "t_hasta_kur";
        QTest::newRow("alias star") << "SELECT k.*  FROM t_hasta_kur k where Isim like '%a%'" << "t_hasta_kur";
        QTest::newRow("columns") << "SELECT ID, K_ADI FROM t_kur" << "";
        QTest::newRow("star and more") << "SELECT t_tani_icd.*, ICD_GENEL & ' ' & ACIKLAMA AS DEGER FROM t_tani_icd" << "";
        QTest::newRow("two tables") << "SELECT * FROM t_kur k, t_tani t WHERE k.PROTOKOL_ID = t.ID" << "";
        QTest::newRow("join") << "SELECT * FROM t_kur k LEFT JOIN t_tani t ON k.PROTOKOL_ID = t.ID" << "";
        QTest::newRow("distinct") << "SELECT DISTINCT * FROM t_kur" << "";
        QTest::newRow("grouped") << "SELECT * FROM t_kur GROUP BY ID" << "";
        QTest::newRow("derived table") << "SELECT * FROM (SELECT * FROM t_kur)" << "";
        QTest::newRow("top") << "SELECT TOP 1 * FROM t_kur" << "";
        QTest::newRow("union") << "SELECT * FROM t_plan UNION SELECT * FROM t_plan" << "";
    }
    void editable()
    {
        QFETCH(QString, statement);
        QFETCH(QString, table);
        Db db;
        QVERIFY(db.jet("INSERT INTO t_hasta_tanim (TC_No, Ad) VALUES ('1', 'Ali')").error.isEmpty());
        QVERIFY(db.jet("INSERT INTO t_hasta_kur (Id, TC_No, Isim) VALUES (4, '1', 'Ali')").error.isEmpty());
        for (bool withRowId : {false, true}) {
            Options o;
            o.withRowId = withRowId;
            const Translation tr = translate(statement, o);
            QCOMPARE(tr.editableTable, table);
            const Db::Result r = db.run(tr.sql);
            QVERIFY2(r.error.isEmpty(), qPrintable(r.error + "\n" + tr.sql));
            const bool rowId = r.columns.value(0) == QLatin1String("__rowid");
            QCOMPARE(rowId, withRowId && !table.isEmpty());
            if (rowId) {
                const zev::schema::Table* t = zev::schema::findTable(table);
                QCOMPARE(r.columns.size(), int(t->columns.size()) + 1);
                const QString check = QStringLiteral("SELECT rowid FROM \"%1\"").arg(table);
                QCOMPARE(r.rows.value(0).value(0), db.run(check).rows.value(0).value(0));
            }
        }
    }

    // Forms of the dialect beyond the statements above: they run with Jet's results.
    void grammar_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("expected");
        QTest::newRow("TOP with ORDER BY") << QStringList{"SELECT TOP 2 Plaka FROM t_il ORDER BY Plaka DESC"} << "35;34";
        QTest::newRow("nested inner joins")
            << QStringList{"SELECT i.ilce FROM ((t_il s INNER JOIN t_ilce i ON s.sehirID = i.sehirID) INNER JOIN t_il s2 "
                           "ON s2.sehirID = s.sehirID) WHERE s.Plaka = 34 ORDER BY i.ilce"}
            << "Kadıköy;Üsküdar";
        QTest::newRow("join on the right") << QStringList{"SELECT s.normalharf, i.ilce FROM t_ilce i RIGHT JOIN t_il s ON s.sehirID = i.sehirID "
                                                          "WHERE i.ilce IS NULL"}
                                           << "İzmir|<null>";
        QTest::newRow("join in parentheses on the right")
            << QStringList{"SELECT COUNT(*) FROM t_il a LEFT JOIN (t_ilce i INNER JOIN t_il s ON s.sehirID = i.sehirID) ON a.sehirID = s.sehirID"}
            << "4";
        QTest::newRow("union all") << QStringList{"SELECT normalharf FROM t_il WHERE Plaka = 6 UNION ALL SELECT ilce FROM t_ilce WHERE ilceID = 3"}
                                   << "Ankara;Çankaya";
        QTest::newRow("exists") << QStringList{"SELECT normalharf FROM t_il s WHERE NOT EXISTS (SELECT * FROM t_ilce WHERE sehirID = s.sehirID)"}
                                << "İzmir";
        QTest::newRow("having") << QStringList{"SELECT sehirID, COUNT(*) AS N FROM t_ilce GROUP BY sehirID HAVING COUNT(*) > 1"} << "1|2";
        QTest::newRow("distinct") << QStringList{"SELECT DISTINCT sehirID FROM t_ilce ORDER BY sehirID"} << "1;2";
        QTest::newRow("sub-query without alias") << QStringList{"SELECT MAX(Plaka) FROM (SELECT Plaka FROM t_il WHERE Plaka < 35)"} << "34";
        QTest::newRow("insert from select")
            << QStringList{"INSERT INTO t_plan (ACIKLAMA, STATU) SELECT normalharf, '1' FROM t_il WHERE Plaka > 30;",
                           "SELECT ACIKLAMA, STATU FROM t_plan ORDER BY ACIKLAMA"}
            << "İstanbul|1;İzmir|1";
        QTest::newRow("update with alias") << QStringList{"UPDATE t_il AS s SET s.Plaka = s.Plaka + 100 WHERE s.normalharf = 'ankara'",
                                                          "SELECT Plaka FROM t_il ORDER BY Plaka"}
                                           << "34;35;106";
        QTest::newRow("delete star") << QStringList{"DELETE * FROM t_ilce WHERE ilce LIKE 'ü%'", "DELETE t_ilce.* FROM t_ilce WHERE ilceID = 1",
                                                    "SELECT ilce FROM t_ilce"}
                                     << "Çankaya";
    }
    void grammar()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, expected);
        Db db;
        for (const char* s : {"INSERT INTO t_il VALUES (1, 34, 'İstanbul')", "INSERT INTO t_il VALUES (2, 6, 'Ankara')",
                              "INSERT INTO t_il VALUES (3, 35, 'İzmir')", "INSERT INTO t_ilce VALUES (1, 1, 'Kadıköy')",
                              "INSERT INTO t_ilce VALUES (2, 1, 'Üsküdar')", "INSERT INTO t_ilce VALUES (3, 2, 'Çankaya')"})
            QVERIFY(db.jet(QString::fromUtf8(s)).error.isEmpty());
        Db::Result r;
        for (const QString& s : statements) {
            r = db.jet(s);
            QVERIFY2(r.error.isEmpty(), qPrintable(r.error + "\n" + translate(s).sql));
        }
        QStringList rows;
        for (const QStringList& row : r.rows)
            rows << row.join(u'|');
        QCOMPARE(rows.join(u';'), expected);
    }

    void functions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("value");
        QTest::newRow("& with null and number") << "normalharf & NULL & Plaka & ' ' & 2.5" << "İstanbul34 2,5";
        QTest::newRow("& with a date") << "'Tarih: ' & #12/23/2026#" << "Tarih: 23.12.2026";
        QTest::newRow("+ adds") << "Plaka + 1" << "35";
        QTest::newRow("/ divides") << "7 / 2" << "3.5";
        QTest::newRow("\\ rounds then divides") << "7.6 \\ 2" << "4";
        QTest::newRow("Mod") << "Plaka Mod 5" << "4";
        QTest::newRow("precedence") << "-2 * 3 + 10 Mod 4 & 'x'" << "-4x";
        QTest::newRow("IIF") << "IIF(Plaka > 10, 'büyük', 'küçük')" << "büyük";
        QTest::newRow("IIF IS NULL") << "IIF(normalharf IS NOT NULL, normalharf & ' ili', '')" << "İstanbul ili";
        QTest::newRow("Nz") << "Nz(NULL, 'yok')" << "yok";
        QTest::newRow("Round halves to even") << "ROUND(2.5) & ROUND(3.5) & ' ' & ROUND(2.345, 2)" << "24 2,34";
        QTest::newRow("Len") << "Len(normalharf)" << "8";
        QTest::newRow("Left") << "Left(normalharf, 3)" << "İst";
        QTest::newRow("Right") << "Right(normalharf, 4) & '|' & Right('ab', 5) & '|' & Right('ab', 0)" << "nbul|ab|";
        QTest::newRow("Mid") << "Mid(normalharf, 2, 3) & Mid('abcdef', 5)" << "staef";
        QTest::newRow("Trim") << "'[' & Trim('  a  ') & ']'" << "[a]";
        QTest::newRow("Year Month Day") << "Year(#12/23/2026#) & '-' & Month(#12/23/2026#) & '-' & Day('23.12.2026')" << "2026-12-23";
        QTest::newRow("Format") << "Format(#12/23/2026 14:05#, 'DD.MM.YYYY')" << "23.12.2026";
        QTest::newRow("Now") << "Now" << "2026-03-15 10:20:30";
        QTest::newRow("Date()") << "Date()" << "2026-03-15";
        QTest::newRow("date plus days") << "#12/31/2026# + 1" << "2027-01-01";
        QTest::newRow("CInt of text") << "CInt('2,5') + CLng('3,5')" << "6";
        QTest::newRow("CDbl of text") << "CDbl('144,5') * 2" << "289.0";
        QTest::newRow("CStr") << "CStr(2.5)" << "2,5";
        QTest::newRow("Val") << "Val('12abc')" << "12.0";
        QTest::newRow("Int and Fix") << "Int(-2.5) & ' ' & Fix(-2.5)" << "-3 -2";
        QTest::newRow("InStr ignores case") << "InStr(normalharf, 'TAN')" << "3";
        QTest::newRow("True") << "True" << "1";
        QTest::newRow("scalar sub-query") << "(SELECT MAX(Plaka) FROM t_il) + 1" << "35";
        QTest::newRow("double quotes are text") << "\"a\"\"b\"" << "a\"b";
    }
    void functions()
    {
        QFETCH(QString, expression);
        QFETCH(QString, value);
        Db db;
        QVERIFY(db.jet("INSERT INTO t_il (sehirID, Plaka, normalharf) VALUES (1, 34, 'İstanbul')").error.isEmpty());
        const Db::Result r = db.jet("SELECT " + expression + " AS V FROM t_il");
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error + "\n" + translate("SELECT " + expression + " AS V FROM t_il").sql));
        QCOMPARE(r.rows.value(0).value(0), value);
    }
};

QTEST_GUILESS_MAIN(TestJetTranslator)
#include "tst_jet_translator.moc"
