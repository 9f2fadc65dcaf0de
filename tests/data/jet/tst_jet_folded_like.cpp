// LIKE on a text that ignores case is matched in one call on the file's engine (jet_flike). It
// must give what folding the text and handing it to the engine's own LIKE gives, for every text
// and pattern: Turkish letters, wildcards, capitals left in the pattern, empty and missing
// values, numbers, bytes, a zero byte inside a text and bytes that are no UTF-8.

#include "jet_db.h"
#include "sql_quote.h"

#include <QTest>

using namespace zev::test;

namespace {

// Texts as SQL expressions, so that numbers, bytes and malformed text can stand beside words.
const QStringList kTexts{
    "'Öztürk'", "'ÖZTÜRK'", "'öztürkoğlu'", "'Küçüköztürk'", "'Ozturk'", "'Çiğdem'", "'ÇİĞDEM'", "'çiğdem'",
    "'Çigdem'", "'Işık'", "'IŞIK'", "'ışık'", "'İsmail'", "'ISMAIL'", "'ismail'", "'Ismail'", "'Şahin'",
    "'ŞAHİN'", "'Ahmet Ali'", "'AHMET_ALİ'", "'100%'", "''", "' '", "NULL", "42", "4.5", "x'414243'",
    "CAST(x'4B41C3964141' AS TEXT)",   // KAÖAA
    "CAST(x'C3964100C396' AS TEXT)",   // Ö, A, a zero byte, Ö
    "CAST(x'4B61FF7961' AS TEXT)",     // a byte that is no UTF-8
    "CAST(x'C3' AS TEXT)",             // a cut character
    "'ǅemal'", "'Straße'", "'𝐀hmet'", "'Ünal'", "'ünal'", "'ÜNAL'",
};

const QStringList kPatterns{
    "'%öztürk%'", "'%ÖZTÜRK%'", "'%Öztürk%'", "'öztürk%'", "'%öztürk'", "'öztürk'", "'%ozturk%'",
    "'%iğde%'", "'%İĞDE%'", "'çiğdem'", "'%işik%'", "'%ışık%'", "'%IŞIK%'", "'ismail'", "'%smai%'",
    "'%SMAI%'", "'i%'", "'%'", "'%%'", "''", "'_'", "'%_%'", "'ş_hin'", "'%a%i%'", "'%t a%'", "'%t_a%'",
    "'100%'", "'%0%'", "'4%'", "'%.5'", "'%ab%'", "'%AB%'", "'%c396%'", "'%ö%'", "'ö%'", "'%aö%'",
    "'k%'", "'%ya%'", "NULL", "42", "CAST(x'25C325' AS TEXT)", "'%ǆ%'", "'%ß%'", "'%𝐀%'", "'%ünal%'",
    "'%Ü%'", "'%ü%'",
};

qint64 scalar(sqlite3* h, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        qWarning("%s: %s", qPrintable(sql), sqlite3_errmsg(h));
        return -1;
    }
    qint64 v = -1;
    if (sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

}  // namespace

class TstJetFoldedLike : public QObject {
    Q_OBJECT
private slots:
    void sameAsTheFoldedTextsLike_data()
    {
        QTest::addColumn<QString>("text");
        for (const QString& t : kTexts)
            QTest::newRow(qPrintable(t)) << t;
    }
    void sameAsTheFoldedTextsLike()
    {
        QFETCH(QString, text);
        Db db;
        for (const QString& p : kPatterns) {
            const qint64 plain = scalar(db.h, QStringLiteral("SELECT coalesce(jet_fold(%1) LIKE %2, -1)").arg(text, p));
            const qint64 fast = scalar(db.h, QStringLiteral("SELECT coalesce(jet_flike(%1, %2), -1)").arg(text, p));
            QVERIFY2(plain != -1 || (text == "NULL" || p == "NULL"), qPrintable(p));
            QVERIFY2(plain == fast, qPrintable(QStringLiteral("%1 LIKE %2: %3, one call %4").arg(text, p).arg(plain).arg(fast)));
        }
    }

    // The folded search finds what the user means: the pairs that match are the expected ones,
    // so the comparison above does not pass on two functions that both never match.
    void findsTurkishTextsWhateverTheirCase_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<qint64>("matches");
        QTest::newRow("surname fragment as typed in capitals") << "'%ÖZTÜRK%'" << qint64(4);
        QTest::newRow("dotted and dotless i alike") << "'%işik%'" << qint64(3);
        QTest::newRow("first name fragment") << "'%İĞDE%'" << qint64(3);
        QTest::newRow("beginning") << "'i%'" << qint64(7);
        QTest::newRow("one letter wildcard") << "'ş_hin'" << qint64(2);
    }
    void findsTurkishTextsWhateverTheirCase()
    {
        QFETCH(QString, pattern);
        QFETCH(qint64, matches);
        Db db;
        QCOMPARE(sqlite3_exec(db.h, "CREATE TABLE w(x)", nullptr, nullptr, nullptr), SQLITE_OK);
        for (const QString& t : kTexts)
            QCOMPARE(sqlite3_exec(db.h, QStringLiteral("INSERT INTO w VALUES (%1)").arg(t).toUtf8().constData(), nullptr,
                                  nullptr, nullptr),
                     SQLITE_OK);
        const QString folded = zev::sql::quote(zev::turkish::fold(pattern.mid(1, pattern.size() - 2)));
        QCOMPARE(scalar(db.h, "SELECT count(*) FROM w WHERE jet_flike(x, " + folded + ")"), matches);
        QCOMPARE(scalar(db.h, "SELECT count(*) FROM w WHERE jet_flike(x, " + folded + ")=0"),
                 scalar(db.h, "SELECT count(*) FROM w WHERE x IS NOT NULL") - matches);
    }

    // Through the front end: LIKE and NOT LIKE on a column, with a missing value that neither
    // selects (as Jet and the engine's LIKE have it).
    void likeAndNotLikeThroughTheFrontEnd_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("names");
        QTest::newRow("contains") << "Soyad LIKE '%IŞ%'" << "Işık,ışıklı";
        QTest::newRow("does not contain") << "Soyad NOT LIKE '%IŞ%'" << "Öztürk,Şahin";
        QTest::newRow("not, within and") << "NOT Soyad LIKE 'ö%' AND Soyad LIKE '%ı%'" << "Işık,ışıklı,Şahin";
        QTest::newRow("or with not like") << "Soyad NOT LIKE '%k%' OR Ad LIKE 'z%'" << "Şahin,Zeynep";
    }
    void likeAndNotLikeThroughTheFrontEnd()
    {
        QFETCH(QString, condition);
        QFETCH(QString, names);
        Db db;
        const char* rows =
            "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('1','Ali','Işık'),('2','Veli','ışıklı'),"
            "('3','Can','Öztürk'),('4','Ece','Şahin'),('5','Zeynep',NULL)";
        QCOMPARE(sqlite3_exec(db.h, rows, nullptr, nullptr, nullptr), SQLITE_OK);
        const Translation t = translate("SELECT Soyad, Ad FROM t_hasta_tanim WHERE " + condition + " ORDER BY TC_No");
        sqlite3_stmt* st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db.h, t.sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK);
        QStringList got;
        while (sqlite3_step(st) == SQLITE_ROW)
            got << (text(st, 0) == "<null>" ? text(st, 1) : text(st, 0));
        sqlite3_finalize(st);
        QCOMPARE(got.join(','), names);
    }
};

QTEST_MAIN(TstJetFoldedLike)
#include "tst_jet_folded_like.moc"
