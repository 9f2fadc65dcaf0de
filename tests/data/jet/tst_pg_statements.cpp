// The front end's server SQL: every statement the windows run is accepted by the server and
// runs there, and a table of statements covering Jet's meanings gives the same rows and column
// names on the server as on a database file holding the same rows.

#include "pg_test_env.h"
#include "db_error.h"
#include "jet_db.h"
#include "jet_statement_list.h"
#include "pg_test_db.h"
#include "schema_postgres.h"

#include <QtTest>

using zev::jet::Conversion;
using zev::jet::Options;
using zev::jet::Translation;
using zev::jet::translate;
using zev::test::Db;
using zev::test::kClock;
using zev::test::PgTestDb;

namespace {

Options serverOptions()
{
    Options o;
    o.dialect = zev::engine::Dialect::Postgres;
    return o;
}

// The values bound to a translation's slots, as the data layer converts them; the clock slots
// read the fixed clock.
QVariantList slotValues(const Translation& tr, const QVariantList& params)
{
    QVariantList out;
    for (const auto& slot : tr.paramSlots) {
        if (slot.conversion == Conversion::Now)
            out << zev::values::toStorage(kClock);
        else if (slot.conversion == Conversion::Today)
            out << zev::values::toStorage(kClock.date());
        else
            out << zev::test::converted(params.value(slot.nameIndex), slot.conversion);
    }
    return out;
}

// Rows as texts, numbers compared by value (the file gives 3, the server 3.0 for a double 3).
QString cellText(const QVariant& v)
{
    if (!v.isValid())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong) {
        const double d = v.toDouble();
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

QString fileCell(const QString& s)
{
    if (s == QLatin1String("<null>"))
        return s;
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (ok && !s.trimmed().isEmpty() && !s.startsWith(u'0') && s == s.trimmed())
        return QString::number(d, 'g', 15);
    return s;
}

// The same small set of rows in both databases.
const char* const kFixture[] = {
    "INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad, Yas, Kilo, Cinsiyet, Tani_Id, Tani_Tarihi, DOGUM_TARIHI, Sigara_Drm) "
    "VALUES ('10000000001', 'İSMAİL', 'ÇAĞLAR', 61, 70, 'E', 1, '23.12.2026', '01.02.1960', True)",
    "INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad, Yas, Kilo, Cinsiyet, Tani_Id, Tani_Tarihi, Sigara_Drm) "
    "VALUES ('10000000002', 'ismail', 'çağlar', 9, 30, 'e', 2, '2026-03-15 08:00:00', False)",
    "INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad, Yas, Kilo, Cinsiyet, Tani_Id) "
    "VALUES ('10000000003', 'Işık', 'Öztürk', 10, 31, 'K', 1)",
    "INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad, Yas, Cinsiyet, Tani_Id, Tani_Tarihi) "
    "VALUES ('10000000004', 'Irmak', 'Dal', 55, 'k', 3, '14.03.2026')",
    "INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad, Yas, Tani_Id) VALUES ('10000000005', 'Cem', NULL, 60, NULL)",
    "INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad, Yas) VALUES ('10000000006', 'Kâmil', 'Şen', 45)",
    "INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad, Yas) VALUES ('10000000007', 'Zeynep', 'Uç', 33)",
    "INSERT INTO t_hasta_kur (TC_No, Tani_Id, Kur_Id, Kilo, Tarih) VALUES ('10000000001', 1, 1, 70, '15.03.2026')",
    "INSERT INTO t_hasta_kur (TC_No, Tani_Id, Kur_Id, Kilo, Tarih) VALUES ('10000000001', 1, 2, 71, '16.03.2026')",
    "INSERT INTO t_hasta_kur (TC_No, Tani_Id, Kur_Id, Kilo, Tarih) VALUES ('10000000003', 1, 1, 31, '01.01.2026')",
    "INSERT INTO t_tani_icd (ICD_ALT, ICD_GENEL, ACIKLAMA) VALUES ('C50', 'C50', 'Meme')",
    "INSERT INTO t_tani_icd (ICD_ALT, ICD_GENEL, ACIKLAMA) VALUES ('C34', 'C34', 'akciğer')",
    "INSERT INTO t_tani_icd (ICD_ALT, ICD_GENEL, ACIKLAMA) VALUES ('C18', NULL, 'İnce bağırsak')",
    "INSERT INTO t_kur_detay (KUR_ID, ILAC, DOZ, BIRIM_1, BIRIM_2) VALUES (1, 'Sisplatin', 75, 'mg/m2', 'MG')",
    "INSERT INTO t_kur_detay (KUR_ID, ILAC, DOZ, BIRIM_1, BIRIM_2) VALUES (1, 'Etoposid', '144,5', 'MG/M2', 'mg')",
    "INSERT INTO t_kur_detay (KUR_ID, ILAC, DOZ, BIRIM_1, BIRIM_2) VALUES (2, 'Irinotekan', 2.5, 'mg/kg', NULL)",
    "INSERT INTO t_kur_detay (KUR_ID, ILAC, DOZ, BIRIM_1, BIRIM_2) VALUES (2, 'ıfosfamid', 3.5, NULL, 'ünite')",
};

}  // namespace

class TestPgStatements : public QObject {
    Q_OBJECT

    std::unique_ptr<PgTestDb> m_pg;
    std::unique_ptr<Db> m_file;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        if (!PgTestDb::unavailableReason().isEmpty())
            return;  // the tests of the server SQL's text still run
        m_pg = std::make_unique<PgTestDb>();
        QVERIFY2(m_pg->isValid(), qPrintable(m_pg->error()));
        QVERIFY2(m_pg->execute(zev::schema::postgresCreateStatements()), qPrintable(m_pg->error()));
        m_file = std::make_unique<Db>();
        for (const char* jet : kFixture) {
            const QString s = QString::fromUtf8(jet);
            const Db::Result f = m_file->jet(s);
            QVERIFY2(f.error.isEmpty(), qPrintable(f.error + "\n" + s));
            const Translation tr = translate(s, serverOptions());
            const auto r = m_pg->run(tr.sql, slotValues(tr, {}));
            QVERIFY2(r.error.isEmpty(), qPrintable(r.error + "\n" + tr.sql));
        }
    }

    void windowStatements_data()
    {
        QTest::addColumn<QString>("statement");
        const QStringList all = zev::test::statementList();
        QVERIFY(all.size() > 100);
        int n = 0;
        for (const QString& s : all) {
            ++n;
            QStringList variants;
            if (s.contains(QLatin1String("{table}"))) {
                for (const auto& t : zev::schema::tables())
                    if (t.column(u"TC_NO"))
                        variants << zev::test::filled(s, t.name);
            } else {
                variants << zev::test::filled(s, {});
            }
            for (const QString& v : variants)
                QTest::addRow("%d: %s", n, qPrintable(v.simplified().left(70))) << v;
        }
    }
    // Accepted (prepared) and run, with values bound, inside a transaction rolled back after.
    void windowStatements()
    {
        if (!m_pg)
            ZEV_PG_SKIP(qPrintable(PgTestDb::unavailableReason()));
        QFETCH(QString, statement);
        const Translation tr = translate(statement, serverOptions());
        const QString prepared = m_pg->prepare(tr.sql);
        QVERIFY2(prepared.isEmpty(), qPrintable(prepared + "\n" + tr.sql));
        QVariantList params;
        for (int i = 0; i < tr.paramNames.size(); ++i)
            params << QStringLiteral("23.12.2026");
        for (const auto& s : tr.paramSlots)
            if (s.nameIndex >= 0 && (s.conversion == Conversion::None || s.conversion == Conversion::Fold))
                params[s.nameIndex] = QStringLiteral("12345678901");
        QVERIFY(m_pg->execute({QStringLiteral("BEGIN")}));
        const auto r = m_pg->run(tr.sql, slotValues(tr, params));
        m_pg->execute({QStringLiteral("ROLLBACK")});
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error + "\n" + tr.sql));
    }

    // The clock is bound by the connection: Now and Date() are slots without a parameter, each
    // cast to text (the stored date form); every other parameter is cast to its conversion's type.
    void clockSlots()
    {
        const Translation tr = translate(QStringLiteral("SELECT Id FROM t_hasta_kur WHERE Tarih < Now AND Tarih >= Date() AND TC_No = :tc AND Kilo > :k"),
                                         serverOptions());
        QVERIFY2(!tr.sql.contains(QLatin1String("jet_now")) && !tr.sql.contains(QLatin1String("jet_today")), qPrintable(tr.sql));
        QCOMPARE(int(tr.paramSlots.size()), 4);
        QCOMPARE(tr.paramSlots[0].nameIndex, -1);
        QCOMPARE(tr.paramSlots[0].conversion, Conversion::Now);
        QCOMPARE(tr.paramSlots[1].nameIndex, -1);
        QCOMPARE(tr.paramSlots[1].conversion, Conversion::Today);
        QCOMPARE(tr.paramNames, QStringList({QStringLiteral("tc"), QStringLiteral("k")}));
        QCOMPARE(tr.sql.count(QLatin1String("CAST(? AS text)")), 3);
        QCOMPARE(tr.sql.count(QLatin1String("CAST(? AS double precision)")), 1);
        QCOMPARE(tr.sql.count(u'?'), 4);
        // The file reads its own clock.
        const Translation file = translate(QStringLiteral("SELECT Id FROM t_hasta_kur WHERE Tarih < Now AND Tarih >= Date()"));
        QVERIFY(file.paramSlots.empty());
        QVERIFY(file.sql.contains(QLatin1String("jet_now()")) && file.sql.contains(QLatin1String("jet_today()")));
    }

    // The server has no row ids: a table's numbered key stands for them; a table without one is
    // refused with a clear error.
    void rowIds()
    {
        Options o = serverOptions();
        o.withRowId = true;
        const Translation tr = translate(QStringLiteral("SELECT * FROM t_plan p ORDER BY ACIKLAMA"), o);
        QVERIFY2(tr.sql.startsWith(QLatin1String("SELECT \"p\".\"ID\" AS \"__rowid\", *")), qPrintable(tr.sql));
        QCOMPARE(tr.editableTable, QStringLiteral("t_plan"));
        try {
            translate(QStringLiteral("SELECT * FROM t_hasta_tanim"), o);
            QFAIL("a table keyed by a text was given row ids");
        } catch (const zev::DbError& e) {
            QVERIFY2(e.message().contains(QLatin1String("t_hasta_tanim")), qPrintable(e.message()));
        }
        if (!m_pg)
            ZEV_PG_SKIP(qPrintable(PgTestDb::unavailableReason()));
        const auto r = m_pg->run(tr.sql);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(r.columns.value(0), QStringLiteral("__rowid"));
    }

    // Bytes stored through a parameter keep their type on the server.
    void storedBytes()
    {
        if (!m_pg)
            ZEV_PG_SKIP(qPrintable(PgTestDb::unavailableReason()));
        const Translation tr = translate(QStringLiteral("INSERT INTO t_kaynak (KUR_ID, RES) VALUES (:k, :r)"), serverOptions());
        QVERIFY(m_pg->execute({QStringLiteral("BEGIN")}));
        const auto ins = m_pg->run(tr.sql, {qint64(9), QStringLiteral("\\x00ff10")});
        const auto r = m_pg->run(QStringLiteral("SELECT length(\"RES\") FROM \"t_kaynak\" WHERE \"KUR_ID\" = 9"));
        m_pg->execute({QStringLiteral("ROLLBACK")});
        QVERIFY2(ins.error.isEmpty(), qPrintable(ins.error + "\n" + tr.sql));
        QCOMPARE(r.rows.value(0).value(0).toLongLong(), 3);
    }

    void sameRows_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QVariantList>("params");
        // Texts that differ only in case are one group: which row's text stands for the group is
        // left to the engine, so those rows are compared folded.
        QTest::addColumn<bool>("folded");
        using L = QVariantList;
        auto row = [](const char* name, const char* sql, const L& params = {}, bool folded = false) {
            QTest::newRow(name) << QString::fromUtf8(sql) << params << folded;
        };
        row("& with nulls and numbers", "SELECT TC_No, Ad & ' ' & Soyad & '/' & Yas & '/' & Kilo AS ISIM FROM t_hasta_tanim ORDER BY TC_No");
        row("& with a fraction and a date", "SELECT ILAC & ': ' & DOZ AS D FROM t_kur_detay ORDER BY ID");
        row("& with a date", "SELECT Ad & ' ' & Tani_Tarihi AS T FROM t_hasta_tanim ORDER BY TC_No");
        row("+ stays arithmetic", "SELECT Yas + Kilo AS S, Yas / 2 AS H, Yas \\ 2 AS Q, Yas Mod 7 AS R FROM t_hasta_tanim ORDER BY TC_No");
        row("IS NULL", "SELECT TC_No FROM t_hasta_tanim WHERE Soyad IS NULL OR Tani_Id IS NULL ORDER BY TC_No");
        row("IIF", "SELECT TC_No, IIF(Yas > 50, 'yaşlı', 'genç') AS G, IIF(Kilo IS NULL, 0, Kilo) AS K FROM t_hasta_tanim ORDER BY TC_No");
        row("IIF of a yes/no column", "SELECT TC_No, IIF(Sigara_Drm, 'evet', 'hayır') AS S FROM t_hasta_tanim ORDER BY TC_No");
        row("NOT of a yes/no column", "SELECT TC_No FROM t_hasta_tanim WHERE NOT Sigara_Drm ORDER BY TC_No");
        row("a yes/no column as a condition", "SELECT TC_No FROM t_hasta_tanim WHERE Sigara_Drm ORDER BY TC_No");
        row("a comparison as a value", "SELECT TC_No, (Yas > 50) AS OLD FROM t_hasta_tanim ORDER BY TC_No");
        row("ROUND halves to even", "SELECT ROUND(DOZ) AS R0, ROUND(DOZ, 1) AS R1, ROUND(DOZ / 10, 1) AS R2, CInt(DOZ) AS C FROM t_kur_detay ORDER BY ID");
        row("Format of dates", "SELECT TC_No, Format(Tani_Tarihi, 'DD.MM.YYYY') AS F, Format(Tani_Tarihi, 'yyyy-mm-dd hh:nn') AS G FROM t_hasta_tanim ORDER BY TC_No");
        row("Format of numbers", "SELECT Format(DOZ, '0.00') AS F, Format(DOZ, 'Fixed') AS G, Format(DOZ) AS H FROM t_kur_detay ORDER BY ID");
        row("a date given as text", "SELECT TC_No FROM t_hasta_tanim WHERE Tani_Tarihi = '23.12.2026'");
        row("a date parameter", "SELECT TC_No FROM t_hasta_tanim WHERE Tani_Tarihi >= :d ORDER BY TC_No", L{QStringLiteral("14.03.2026")});
        row("Format(date) of a day", "SELECT TC_No FROM t_hasta_tanim WHERE Format(Tani_Tarihi, 'DD.MM.YYYY') = Format(:d, 'DD.MM.YYYY')", L{QStringLiteral("15.03.2026")});
        row("a regional number stored", "SELECT DOZ FROM t_kur_detay WHERE ILAC = 'Etoposid'");
        row("a regional number compared", "SELECT ILAC FROM t_kur_detay WHERE DOZ = :d", L{QStringLiteral("144,5")});
        row("a number parameter in arithmetic", "SELECT ILAC, DOZ * :f AS X FROM t_kur_detay ORDER BY ID", L{QStringLiteral("2")});
        row("= ignores case, Turkish letters", "SELECT TC_No FROM t_hasta_tanim WHERE Ad = 'ISMAIL' ORDER BY TC_No");
        row("= with a parameter", "SELECT TC_No FROM t_hasta_tanim WHERE Soyad = :s ORDER BY TC_No", L{QStringLiteral("ÇAĞLAR")});
        row("LIKE ignores case", "SELECT TC_No FROM t_hasta_tanim WHERE Ad LIKE '%ışı%' ORDER BY TC_No");
        row("LIKE with i and İ", "SELECT TC_No FROM t_hasta_tanim WHERE Ad LIKE 'İs%' ORDER BY TC_No");
        row("LIKE with a parameter", "SELECT TC_No FROM t_hasta_tanim WHERE Ad LIKE :p ORDER BY TC_No", L{QStringLiteral("%IRM%")});
        row("LIKE with a backslash", "SELECT TC_No FROM t_hasta_tanim WHERE Ad LIKE '%\\%'");
        row("LIKE on a number", "SELECT TC_No FROM t_hasta_tanim WHERE Yas LIKE '6%' ORDER BY TC_No");
        row("IN ignores case", "SELECT TC_No FROM t_hasta_tanim WHERE Cinsiyet IN ('E', 'x') ORDER BY TC_No");
        row("IN of numbers", "SELECT TC_No FROM t_hasta_tanim WHERE Tani_Id IN (1, 3) ORDER BY TC_No");
        row("IN of a sub-query", "SELECT ICD_ALT FROM t_tani_icd WHERE ACIKLAMA IN (SELECT 'MEME' FROM t_tani_icd) ORDER BY ICD_ALT");
        row("a text column against a number", "SELECT Ad FROM t_hasta_tanim WHERE TC_No = 10000000003");
        row("ordering comparison in Turkish order", "SELECT Ad FROM t_hasta_tanim WHERE Ad < 'D' ORDER BY Ad");
        row("BETWEEN in Turkish order", "SELECT Ad FROM t_hasta_tanim WHERE Soyad BETWEEN 'ç' AND 'p' ORDER BY Ad");
        row("ORDER BY in Turkish order", "SELECT Ad, Soyad FROM t_hasta_tanim ORDER BY Soyad, Ad");
        row("ORDER BY descending, nulls", "SELECT Soyad FROM t_hasta_tanim ORDER BY Soyad DESC");
        row("ORDER BY a number, nulls first", "SELECT TC_No, Kilo FROM t_hasta_tanim ORDER BY Kilo, TC_No");
        row("ORDER BY a column number", "SELECT TC_No, Ad FROM t_hasta_tanim ORDER BY 2");
        row("ORDER BY an alias", "SELECT TC_No, Ad & Soyad AS N FROM t_hasta_tanim ORDER BY N");
        row("GROUP BY without case", "SELECT COUNT(*) AS SAYI, jet_x FROM (SELECT Cinsiyet AS jet_x FROM t_hasta_tanim) GROUP BY jet_x ORDER BY jet_x", {}, true);
        row("GROUP BY two columns", "SELECT BIRIM_2, KUR_ID, COUNT(*) AS N FROM t_kur_detay GROUP BY KUR_ID, BIRIM_2 ORDER BY BIRIM_2 DESC, KUR_ID", {}, true);
        row("UNION without case", "SELECT Cinsiyet AS X, 1 AS N FROM t_hasta_tanim WHERE Cinsiyet IS NOT NULL UNION SELECT BIRIM_2, 1 FROM t_kur_detay WHERE BIRIM_2 IS NOT NULL ORDER BY X", {}, true);
        row("UNION sorted by a text", "SELECT Ad AS X FROM t_hasta_tanim UNION ALL SELECT ACIKLAMA FROM t_tani_icd ORDER BY X");
        row("GROUP BY a text column", "SELECT BIRIM_1 FROM t_kur_detay GROUP BY BIRIM_1 ORDER BY BIRIM_1", {}, true);
        row("COUNT and GROUP BY", "SELECT COUNT(*) AS SAYI, Cinsiyet FROM t_hasta_tanim GROUP BY Cinsiyet ORDER BY Cinsiyet", {}, true);
        row("COUNT of a column", "SELECT COUNT(Soyad) AS N, COUNT(*) AS M FROM t_hasta_tanim");
        row("MAX and MIN of text", "SELECT MAX(Ad) AS A, MIN(Soyad) AS B, MAX(Yas) AS C FROM t_hasta_tanim");
        row("unnamed expressions", "SELECT MAX(ID), MAX(DOZ), COUNT(*) FROM t_kur_detay");
        row("DISTINCT without case", "SELECT DISTINCT Cinsiyet FROM t_hasta_tanim WHERE Cinsiyet IS NOT NULL ORDER BY Cinsiyet", {}, true);
        row("DISTINCT of several columns", "SELECT DISTINCT KUR_ID, BIRIM_2 FROM t_kur_detay ORDER BY BIRIM_2, KUR_ID", {}, true);
        row("sub-query without alias", "SELECT COUNT(*) AS SAYI FROM (SELECT TC_No FROM t_hasta_kur GROUP BY TC_No)");
        row("sub-query with alias", "SELECT q.TC_No, q.N FROM (SELECT TC_No, COUNT(*) AS N FROM t_hasta_kur GROUP BY TC_No) AS q ORDER BY q.TC_No");
        row("scalar sub-query", "SELECT TC_No, (SELECT COUNT(*) FROM t_hasta_kur k WHERE k.TC_No = h.TC_No) AS N FROM t_hasta_tanim h ORDER BY TC_No");
        row("EXISTS", "SELECT TC_No FROM t_hasta_tanim h WHERE EXISTS (SELECT * FROM t_hasta_kur k WHERE k.TC_No = h.TC_No) ORDER BY TC_No");
        row("joins in parentheses", "SELECT h.Ad, k.Kur_Id, i.ACIKLAMA FROM (t_hasta_tanim h INNER JOIN t_hasta_kur k ON h.TC_No = k.TC_No) LEFT JOIN t_tani_icd i ON k.Kur_Id = i.ID ORDER BY k.Id");
        row("columns of the same name", "SELECT h.Tani_Id, k.Tani_Id FROM t_hasta_tanim h, t_hasta_kur k WHERE h.TC_No = k.TC_No ORDER BY k.Id");
        row("TOP", "SELECT TOP 2 Ad FROM t_hasta_tanim ORDER BY Ad");
        row("the clock: Now", "SELECT TC_No FROM t_hasta_kur WHERE Tarih < Now ORDER BY TC_No, Tarih");
        row("the clock: Date()", "SELECT TC_No, Date() AS D, Now() AS N FROM t_hasta_kur WHERE Tarih >= Date() ORDER BY Id");
        row("the clock: Format(Now)", "SELECT TC_No FROM t_hasta_kur WHERE Format(Tarih, 'DD.MM.YYYY') = Format(Now, 'DD.MM.YYYY')");
        row("date arithmetic", "SELECT TC_No FROM t_hasta_kur WHERE Tarih > Now - 30 ORDER BY Id");
        row("Year and Month", "SELECT Year(Tarih) AS Y, Month(Tarih) AS M, Day(Tarih) AS D FROM t_hasta_kur ORDER BY Id");
        row("text functions", "SELECT UCase(Ad) AS U, LCase(Ad) AS L, Len(Ad) AS N, Left(Ad, 2) AS A, Right(Ad, 2) AS B, Mid(Ad, 2, 2) AS C, InStr(Ad, 'ş') AS I FROM t_hasta_tanim ORDER BY TC_No");
        row("Nz and CStr", "SELECT Nz(Kilo) AS K, Nz(Soyad) AS S, CStr(Yas) AS Y FROM t_hasta_tanim ORDER BY TC_No");
        row("positional insert, then read", "SELECT * FROM t_tani_icd ORDER BY ID");
    }
    void sameRows()
    {
        if (!m_pg)
            ZEV_PG_SKIP(qPrintable(PgTestDb::unavailableReason()));
        QFETCH(QString, statement);
        QFETCH(QVariantList, params);
        QFETCH(bool, folded);
        const Db::Result file = m_file->jet(statement, params);
        QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
        const Translation tr = translate(statement, serverOptions());
        const auto server = m_pg->run(tr.sql, slotValues(tr, params));
        QVERIFY2(server.error.isEmpty(), qPrintable(server.error + "\n" + tr.sql));
        QCOMPARE(server.columns, file.columns);
        QStringList fileRows, serverRows;
        for (const QStringList& r : file.rows) {
            QStringList cells;
            for (const QString& c : r)
                cells << fileCell(c);
            fileRows << cells.join(u'|');
        }
        for (const QVariantList& r : server.rows) {
            QStringList cells;
            for (const QVariant& c : r)
                cells << cellText(c);
            serverRows << cells.join(u'|');
        }
        if (folded) {
            for (QString& r : fileRows)
                r = zev::turkish::fold(r);
            for (QString& r : serverRows)
                r = zev::turkish::fold(r);
        }
        QCOMPARE(serverRows, fileRows);
    }
};

QTEST_GUILESS_MAIN(TestPgStatements)
#include "tst_pg_statements.moc"
