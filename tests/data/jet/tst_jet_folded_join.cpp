// A join of two tables on text columns compared without regard to case folds each row's text once
// and lets the engine look the other table's rows up by it, instead of folding both texts for
// every pair of rows. The rows (Turkish pairs whose folded forms change length, nulls, trailing
// spaces), their order, the column names and the columns' tables stay what they were; a join
// that a condition of its own narrows keeps the plan it had.

#include "connection.h"
#include "dataset.h"
#include "jet_db.h"
#include "schema.h"
#include "sql_exec.h"
#include "temp_program_dir.h"
#include "turkish.h"

#include <QLocale>
#include <QtTest>

using zev::test::Db;

namespace {

const QDateTime kNow(QDate(2026, 3, 15), QTime(10, 20, 30));

// Codes of histopathologies and of diagnoses; null where nullptr.
struct Pair {
    const char* code;
    const char* text;
};
const Pair kPathologies[] = {
    {"İSTANBUL", "İnce"}, {"ISPARTA", "ılık"}, {"ılık", "Işık"},  {"Çağ", "çiğ"}, {"c50", "Meme"},
    {"C50 ", "meme"},     {nullptr, "Boş"},    {"X1", nullptr},   {"İLİK", "ŞİŞ"}, {"C50", "MEME"},
};
const Pair kDiagnoses[] = {
    {"istanbul", "ince"}, {"ısparta", "ILIK"}, {"isparta", "ılık"}, {"ÇAĞ", "ÇİĞ"}, {"ILIK", "ışık"},
    {"İLIK", "IŞIK"},     {"x1", "x"},         {nullptr, "boş"},    {"ilik", "şiş"}, {"C50", "meme"},
};

QString literal(const char* s)
{
    return s ? '\'' + QString::fromUtf8(s) + '\'' : QStringLiteral("NULL");
}

// The rows of a join: the first column (the outer table's key) in the order it comes, and the
// rows as a whole, whose pairs for one outer row may come in another order.
struct Joined {
    QString columns;
    QStringList outer;
    QStringList rows;
};
Joined joined(const Db::Result& r)
{
    Joined j{r.columns.join(u'|'), {}, {}};
    for (const QStringList& row : r.rows) {
        j.outer << row.value(0);
        j.rows << row.join(u'|');
    }
    j.outer.removeDuplicates();
    j.rows.sort();
    return j;
}

}  // namespace

class TestJetFoldedJoin : public QObject {
    Q_OBJECT

    // The pairs in a database built from the schema, with the program's SQL functions.
    static void load(const Db& db)
    {
        for (const Pair& p : kPathologies) {
            const Db::Result r = db.run(QStringLiteral("INSERT INTO t_tani_patoloji (ICD_ALT, \"PATOLOJİ\") VALUES (%1, %2)")
                                            .arg(literal(p.code), literal(p.text)));
            QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        }
        for (const Pair& d : kDiagnoses) {
            const Db::Result r = db.run(QStringLiteral("INSERT INTO t_tani_icd (ICD_ALT, ICD_GENEL, ACIKLAMA) VALUES (%1, %1, %2)")
                                            .arg(literal(d.code), literal(d.text)));
            QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        }
        const char* patients[] = {
            "INSERT INTO t_hasta_tanim (TC_No, Ad) VALUES ('10000000001', 'İsmail')",
            "INSERT INTO t_hasta_tanim (TC_No, Ad) VALUES ('10000000002', 'Işık')",
            "INSERT INTO t_hasta_ekhastalik (TC_NO, ICD_KOD) VALUES ('10000000001', 'ISMAIL')",
            "INSERT INTO t_hasta_ekhastalik (TC_NO, ICD_KOD) VALUES ('10000000001', 'ışık')",
            "INSERT INTO t_hasta_ekhastalik (TC_NO, ICD_KOD) VALUES ('10000000002', 'IŞIK')",
        };
        for (const char* s : patients) {
            const Db::Result r = db.run(QString::fromUtf8(s));
            QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        }
    }

    // The engine's plan of a translated statement, its steps joined with ';'.
    static QString plan(const Db& db, const QString& sql)
    {
        const Db::Result r = db.run("EXPLAIN QUERY PLAN " + sql);
        QStringList steps;
        for (const QStringList& row : r.rows)
            steps << row.last();
        return r.error.isEmpty() ? steps.join(u';') : r.error;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    // The window's histopathologies through the data layer, on the delivered catalogue with the
    // Turkish pairs added: every pair whose folded codes are equal, nulls meeting nothing, in the
    // order of the histopathologies and then of the diagnoses (the file keeps that order; the
    // server's is its own), with the tables' column names and types.
    void windowStatementThroughTheDataLayer()
    {
        zev::test::TempProgramDir dir;
        QVERIFY2(dir.isValid(), qPrintable(dir.error()));
        zev::Connection conn;
        zev::test::useDatabase(conn, dir);
        conn.setClock([] { return kNow; });
        QStringList boxes;
        conn.setErrorReporter([&](const QString& title, const QString& t) { boxes << title + '|' + t; });
        conn.open();
        zev::Dataset q(conn, QStringLiteral("qPatoloji"));
        for (const Pair& p : kPathologies)
            QVERIFY2(zev::ExecuteCommand(q, QString::fromUtf8("INSERT INTO t_tani_patoloji (ICD_ALT, PATOLOJİ) VALUES (%1, %2)")
                                                 .arg(literal(p.code), literal(p.text))),
                     qPrintable(boxes.join(u'\n')));
        for (const Pair& d : kDiagnoses)
            QVERIFY2(zev::ExecuteCommand(q, QStringLiteral("INSERT INTO t_tani_icd (ICD_ALT, ICD_GENEL) VALUES (%1, %1)")
                                                 .arg(literal(d.code))),
                     qPrintable(boxes.join(u'\n')));

        struct Read {
            QVariant code;
            QStringList cells;
        };
        auto readAll = [&](const QString& sql, const QStringList& fields) {
            std::vector<Read> out;
            if (!zev::ExecuteSql(q, sql))
                return out;
            for (q.first(); !q.eof(); q.next()) {
                Read r{q.value(QStringLiteral("ICD_ALT")), {}};
                for (const QString& f : fields)
                    r.cells << q.field(f).asString();
                out.push_back(r);
            }
            return out;
        };
        const auto pathologies = readAll(QStringLiteral("SELECT * FROM t_tani_patoloji ORDER BY ID"),
                                         {QStringLiteral("ID"), QStringLiteral("ICD_ALT"), QString::fromUtf8("PATOLOJİ")});
        const auto diagnoses = readAll(QStringLiteral("SELECT * FROM t_tani_icd ORDER BY ID"),
                                       {QStringLiteral("ICD_GENEL"), QStringLiteral("ID")});
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(u'\n')));
        QVERIFY(pathologies.size() > std::size(kPathologies) && diagnoses.size() > std::size(kDiagnoses));
        QStringList expected;
        for (const Read& p : pathologies)
            for (const Read& d : diagnoses)
                if (!p.code.isNull() && !d.code.isNull()
                    && zev::turkish::fold(p.code.toString()) == zev::turkish::fold(d.code.toString()))
                    expected << (p.cells + d.cells).join(u'|');
        int lengthChanging = 0;
        for (const QString& e : expected)
            lengthChanging += e.contains(QString::fromUtf8("|İSTANBUL|")) && e.contains(QLatin1String("|istanbul|"));
        QCOMPARE(lengthChanging, 1);

        QVERIFY2(zev::ExecuteSql(q, QStringLiteral("SELECT P.*,D.ICD_GENEL,D.ID AS ICD_ID FROM t_tani_patoloji P,"
                                                   "t_tani_icd D WHERE p.ICD_ALT=D.ICD_ALT")),
                 qPrintable(boxes.join(u'\n')));
        QStringList names;
        std::vector<zev::schema::ColType> types;
        for (int i = 0; i < q.fieldCount(); ++i) {
            names << q.fieldName(i);
            types.push_back(q.fieldType(i));
        }
        QCOMPARE(names.join(u','), QString::fromUtf8("ID,ICD_ALT,PATOLOJİ,ICD_GENEL,ICD_ID"));
        const auto* p = zev::schema::findTable(u"t_tani_patoloji");
        const auto* d = zev::schema::findTable(u"t_tani_icd");
        QVERIFY(p && d);
        const std::vector<zev::schema::ColType> tableTypes{p->column(u"ID")->type, p->column(u"ICD_ALT")->type,
                                                           p->column(QString::fromUtf8("PATOLOJİ"))->type,
                                                           d->column(u"ICD_GENEL")->type, d->column(u"ID")->type};
        QVERIFY(types == tableTypes);
        QStringList rows;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.fieldAt(i).asString();
            rows << cells.join(u'|');
        }
        if (zev::test::onServer()) {
            rows.sort();
            expected.sort();
        }
        QCOMPARE(rows.size(), expected.size());
        QCOMPARE(rows.join(u'\n'), expected.join(u'\n'));
    }

    void joinShapes_data()
    {
        QTest::addColumn<QString>("statement");
        // The same meaning written out for the engine: both sides folded, compared pair by pair,
        // the first table the outer one.
        QTest::addColumn<QString>("reference");
        const QString fold = QStringLiteral("jet_fold(P.ICD_ALT) = jet_fold(D.ICD_ALT)");
        auto row = [](const char* name, const char* statement, const QString& reference) {
            QTest::newRow(name) << QString::fromUtf8(statement) << reference;
        };
        row("the window's histopathologies",
            "SELECT P.*,D.ICD_GENEL,D.ID AS ICD_ID FROM t_tani_patoloji P,t_tani_icd D WHERE p.ICD_ALT=D.ICD_ALT",
            "SELECT P.*, D.ICD_GENEL, D.ID AS ICD_ID FROM t_tani_patoloji P CROSS JOIN t_tani_icd D WHERE " + fold);
        row("operands the other way round",
            "SELECT P.ID, D.ID AS ICD_ID FROM t_tani_patoloji P, t_tani_icd D WHERE D.ICD_ALT = P.ICD_ALT",
            "SELECT P.ID, D.ID AS ICD_ID FROM t_tani_patoloji P CROSS JOIN t_tani_icd D WHERE " + fold);
        row("tables the other way round",
            "SELECT D.ID AS ICD_ID, P.ID FROM t_tani_icd D, t_tani_patoloji P WHERE P.ICD_ALT = D.ICD_ALT",
            "SELECT D.ID AS ICD_ID, P.ID FROM t_tani_icd D CROSS JOIN t_tani_patoloji P WHERE " + fold);
        row("INNER JOIN",
            "SELECT P.ID, D.ID AS ICD_ID FROM t_tani_patoloji P INNER JOIN t_tani_icd D ON P.ICD_ALT = D.ICD_ALT",
            "SELECT P.ID, D.ID AS ICD_ID FROM t_tani_patoloji P CROSS JOIN t_tani_icd D WHERE " + fold);
        row("LEFT JOIN keeps the rows without a pair",
            "SELECT P.ID, P.ICD_ALT, D.ID AS ICD_ID, D.ACIKLAMA FROM t_tani_patoloji P LEFT JOIN t_tani_icd D ON P.ICD_ALT = D.ICD_ALT",
            "SELECT P.ID, P.ICD_ALT, D.ID AS ICD_ID, D.ACIKLAMA FROM t_tani_patoloji P LEFT JOIN t_tani_icd D ON " + fold);
        row("every column",
            "SELECT * FROM t_tani_patoloji P, t_tani_icd D WHERE P.ICD_ALT = D.ICD_ALT",
            "SELECT * FROM t_tani_patoloji P CROSS JOIN t_tani_icd D WHERE " + fold);
        row("every column of the looked-up table",
            "SELECT P.ID AS PID, D.* FROM t_tani_patoloji P, t_tani_icd D WHERE P.ICD_ALT = D.ICD_ALT",
            "SELECT P.ID AS PID, D.* FROM t_tani_patoloji P CROSS JOIN t_tani_icd D WHERE " + fold);
        row("tables without aliases",
            "SELECT t_tani_patoloji.ID AS PID, t_tani_icd.ID AS DID FROM t_tani_patoloji, t_tani_icd "
            "WHERE t_tani_patoloji.ICD_ALT = t_tani_icd.ICD_ALT",
            "SELECT P.ID AS PID, D.ID AS DID FROM t_tani_patoloji P CROSS JOIN t_tani_icd D WHERE " + fold);
        row("two texts of each pair",
            "SELECT P.ID, D.ID AS ICD_ID FROM t_tani_patoloji P, t_tani_icd D WHERE P.ICD_ALT = D.ICD_ALT AND P.PATOLOJİ = D.ACIKLAMA",
            "SELECT P.ID, D.ID AS ICD_ID FROM t_tani_patoloji P CROSS JOIN t_tani_icd D WHERE " + fold
                + QString::fromUtf8(" AND jet_fold(P.\"PATOLOJİ\") = jet_fold(D.ACIKLAMA)"));
        row("a table joined with itself",
            "SELECT A.ID AS X, B.ID AS Y FROM t_tani_icd A, t_tani_icd B WHERE A.ICD_ALT = B.ICD_ALT",
            "SELECT A.ID AS X, B.ID AS Y FROM t_tani_icd A CROSS JOIN t_tani_icd B WHERE jet_fold(A.ICD_ALT) = jet_fold(B.ICD_ALT)");
        row("inside a derived table",
            "SELECT q.ID, q.ICD_ID FROM (SELECT P.ID, D.ID AS ICD_ID FROM t_tani_patoloji P, t_tani_icd D WHERE P.ICD_ALT = D.ICD_ALT) AS q",
            "SELECT P.ID, D.ID AS ICD_ID FROM t_tani_patoloji P CROSS JOIN t_tani_icd D WHERE " + fold);
    }
    // The same columns and rows in the same order, and the engine looks the rows up by an index it
    // makes instead of pairing every row with every row.
    void joinShapes()
    {
        if (zev::test::onServer())
            QSKIP("the file's SQL and plan; the window's statement is checked on the server above");
        QFETCH(QString, statement);
        QFETCH(QString, reference);
        Db db;
        load(db);
        if (QTest::currentTestFailed())
            return;
        const zev::jet::Translation tr = zev::jet::translate(statement);
        const Db::Result got = db.run(tr.sql);
        QVERIFY2(got.error.isEmpty(), qPrintable(got.error + '\n' + tr.sql));
        const Db::Result want = db.run(reference);
        QVERIFY2(want.error.isEmpty(), qPrintable(want.error));
        QVERIFY(want.rows.size() >= 5);
        const Joined g = joined(got), w = joined(want);
        QCOMPARE(g.columns, w.columns);
        QCOMPARE(g.outer.join(u' '), w.outer.join(u' '));
        QCOMPARE(g.rows.join(u'\n'), w.rows.join(u'\n'));
        const QString steps = plan(db, tr.sql);
        QVERIFY2(steps.contains(QLatin1String("USING AUTOMATIC")), qPrintable(steps + '\n' + tr.sql));
    }

    void narrowedJoinKeepsItsPlan_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("index");  // as the plan names its use
        QTest::newRow("a key of its own")
            << "SELECT P.ID, D.ID AS ICD_ID FROM t_tani_patoloji P, t_tani_icd D WHERE P.ICD_ALT = D.ICD_ALT AND D.ID = 6"
            << "SELECT P.ID, D.ID AS ICD_ID FROM t_tani_patoloji P CROSS JOIN t_tani_icd D WHERE jet_fold(P.ICD_ALT) = "
               "jet_fold(D.ICD_ALT) AND D.ID = 6"
            << "SEARCH D USING INTEGER PRIMARY KEY";
        QTest::newRow("joined by identity numbers as well")
            << "SELECT e.ID, h.TC_No FROM t_hasta_ekhastalik e, t_hasta_tanim h WHERE e.TC_NO = h.TC_No AND e.ICD_KOD = h.Ad"
            << "SELECT e.ID, h.TC_No FROM t_hasta_ekhastalik e CROSS JOIN t_hasta_tanim h WHERE e.TC_NO = h.TC_No AND "
               "jet_fold(e.ICD_KOD) = jet_fold(h.Ad)"
            << "SEARCH h USING INDEX sqlite_autoindex_t_hasta_tanim_1";
        // Each row of the other table is met once: nothing to gain from reading it twice.
        QTest::newRow("the other table narrowed to one row by its key")
            << "SELECT P.ID, D.ID AS ICD_ID FROM t_tani_patoloji P, t_tani_icd D WHERE P.ID = 2 AND P.ICD_ALT = D.ICD_ALT"
            << "SELECT P.ID, D.ID AS ICD_ID FROM t_tani_patoloji P CROSS JOIN t_tani_icd D WHERE P.ID = 2 AND "
               "jet_fold(P.ICD_ALT) = jet_fold(D.ICD_ALT)"
            << "SEARCH P USING INTEGER PRIMARY KEY";
    }
    void narrowedJoinKeepsItsPlan()
    {
        if (zev::test::onServer())
            QSKIP("the file's plan");
        QFETCH(QString, statement);
        QFETCH(QString, reference);
        QFETCH(QString, index);
        Db db;
        load(db);
        if (QTest::currentTestFailed())
            return;
        const zev::jet::Translation tr = zev::jet::translate(statement);
        const Db::Result got = db.run(tr.sql);
        QVERIFY2(got.error.isEmpty(), qPrintable(got.error + '\n' + tr.sql));
        const Db::Result want = db.run(reference);
        QVERIFY2(want.error.isEmpty(), qPrintable(want.error));
        QVERIFY(!want.rows.isEmpty());
        const Joined g = joined(got), w = joined(want);
        QCOMPARE(g.columns, w.columns);
        QCOMPARE(g.rows.join(u'\n'), w.rows.join(u'\n'));
        const QString steps = plan(db, tr.sql);
        QVERIFY2(steps.contains(index), qPrintable(steps + '\n' + tr.sql));
        QVERIFY2(!steps.contains(QLatin1String("MATERIALIZE")), qPrintable(steps + '\n' + tr.sql));
    }
};

QTEST_GUILESS_MAIN(TestJetFoldedJoin)
#include "tst_jet_folded_join.moc"
