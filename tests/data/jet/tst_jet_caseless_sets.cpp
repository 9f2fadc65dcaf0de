// Texts equal but for Turkish case (İ/i, I/ı, Ş/ş, also where folding changes their byte length)
// are one for every construct that matches: "=", <>, IN, GROUP BY, DISTINCT and UNION. Every
// construct that orders text follows one order, the Turkish alphabet of turkish::compare (ı and I
// before i and İ): ORDER BY, <, <=, >, >=, BETWEEN, MIN and MAX, against texts without letters too.
// Texts that differ in a trailing space, empty text and nulls stay apart, as they do for "=". Runs
// on the file and on the server.

#include "connection.h"
#include "dataset.h"
#include "db_error.h"
#include "sql_quote.h"
#include "temp_program_dir.h"
#include "turkish.h"

#include <QLocale>
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>

using namespace zev;

namespace {

const QDateTime kNow(QDate(2026, 12, 23), QTime(10, 30, 0));

// One patient per spelling (nullopt: no name). The spellings of a group are spread out, so that
// no group's representative is simply its first or last row.
const std::optional<QString> kNames[] = {
    u"ismail"_qs, u"İsmail"_qs, u"ISMAIL"_qs, u"ısmaıl"_qs, u"Işık"_qs, u"Ismail"_qs, u"İSMAİL"_qs,
    u"IŞIK"_qs, u"işik"_qs, u"Şen"_qs, u"ŞEN"_qs, u"şen"_qs, u"Sen"_qs, u"C50"_qs, u"c50"_qs,
    u"C50 "_qs, u""_qs, std::nullopt, u"İpek"_qs, u"Irmak"_qs, u"ılık"_qs, std::nullopt, u"İLİK"_qs,
    u"Zeynep"_qs, u"ÇAĞ"_qs, u" "_qs, u"çağ"_qs, u"ismail"_qs, u"ipek"_qs, u"IRMAK"_qs, u":"_qs, u"5"_qs,
    u"-5"_qs,
};
constexpr int kRows = int(std::size(kNames));

const QString kNull = QStringLiteral("<null>");

QString key(int row)
{
    return QStringLiteral("9%1").arg(row, 10, 10, QLatin1Char('0'));
}

// The fixture's patients only.
const char kMine[] = "TC_No LIKE '9%'";

QString spelling(int row)
{
    return kNames[row] ? *kNames[row] : kNull;
}

using Keys = QSet<QString>;

}  // namespace

class TestJetCaselessSets : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempProgramDir> m_dir;
    std::unique_ptr<Connection> m_conn;
    // The rows "=" finds equal to each row's name (empty for a null name).
    std::vector<Keys> m_equal;
    Keys m_named;  // the rows with a name

    // The first column of every row ("<null>" for a null); a database error fails the test.
    QStringList column(const QString& sql, const QVariantMap& params = {}, int col = 0)
    {
        QStringList out;
        try {
            Dataset q(*m_conn, QStringLiteral("qTmp"));
            q.setSql(sql);
            for (auto it = params.begin(); it != params.end(); ++it)
                q.setParam(it.key(), it.value());
            q.open();
            for (q.first(); !q.eof(); q.next()) {
                const Field f = q.fieldAt(col);
                out << (f.isNull() ? kNull : f.value().toString());
            }
        } catch (const DbError& e) {
            QTest::qFail(qPrintable(e.message() + u'\n' + sql), __FILE__, __LINE__);
        }
        return out;
    }

    // The fixture rows meeting a condition on Ad.
    Keys where(const QString& condition, const QVariantMap& params = {})
    {
        const QStringList k = column(QStringLiteral("SELECT TC_No FROM t_hasta_tanim WHERE ") + QLatin1String(kMine)
                                         + QStringLiteral(" AND (") + condition + u')',
                                     params);
        return Keys(k.begin(), k.end());
    }

    // The groups of "=": one set of rows per distinct group, nulls apart.
    std::vector<Keys> groups() const
    {
        std::vector<Keys> out;
        for (int r = 0; r < kRows; ++r)
            if (kNames[r] && std::find(out.begin(), out.end(), m_equal[size_t(r)]) == out.end())
                out.push_back(m_equal[size_t(r)]);
        return out;
    }

    int rowOf(const QString& k) const { return k.mid(1).toInt(); }

    // The spelling a group shows: the first of its spellings in character-code order.
    QString representative(const Keys& group) const
    {
        QByteArray best;
        for (const QString& k : group) {
            const QByteArray u = spelling(rowOf(k)).toUtf8();
            if (best.isNull() || u < best)
                best = u;
        }
        return QString::fromUtf8(best);
    }

    // The number of the group (in groups()) holding a row named `text`; -1 for none.
    int groupOf(const QString& text) const
    {
        const std::vector<Keys> all = groups();
        for (int r = 0; r < kRows; ++r)
            if (kNames[r] && *kNames[r] == text)
                return int(std::find(all.begin(), all.end(), m_equal[size_t(r)]) - all.begin());
        return -1;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_dir = std::make_unique<test::TempProgramDir>();
        QVERIFY2(m_dir->isValid(), qPrintable(m_dir->error()));
        m_conn = std::make_unique<Connection>();
        test::useDatabase(*m_conn, *m_dir);
        m_conn->setClock([] { return kNow; });
        m_conn->open();
        Dataset q(*m_conn, QStringLiteral("qTmp"));
        q.setSql(QStringLiteral("INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad) VALUES (:k, :a, 'x')"));
        for (int r = 0; r < kRows; ++r) {
            q.setParam(QStringLiteral("k"), key(r));
            q.setParam(QStringLiteral("a"), kNames[r] ? QVariant(*kNames[r]) : QVariant());
            QCOMPARE(q.execute(), 1);
        }
        for (int r = 0; r < kRows; ++r) {
            m_equal.push_back(kNames[r] ? where(QStringLiteral("Ad = :v"), {{QStringLiteral("v"), *kNames[r]}}) : Keys());
            if (kNames[r])
                m_named << key(r);
        }
    }

    // The reference itself: "=" takes exactly the texts whose Turkish folding is the same as
    // equal, and the fixture holds groups whose spellings differ in byte length.
    void equalityIsTurkishFolding()
    {
        bool lengthChanges = false;
        for (int r = 0; r < kRows; ++r) {
            Keys expected;
            for (int o = 0; o < kRows && kNames[r]; ++o)
                if (kNames[o] && turkish::fold(*kNames[o]) == turkish::fold(*kNames[r])) {
                    expected << key(o);
                    lengthChanges = lengthChanges || kNames[o]->toUtf8().size() != kNames[r]->toUtf8().size();
                }
            QCOMPARE(m_equal[size_t(r)], expected);
        }
        QVERIFY(lengthChanges);
        QCOMPARE(m_equal[0].size(), 7);  // the seven spellings of "ismail"
        QVERIFY(!m_equal[13].contains(key(15)));  // a trailing space is a difference
    }

    // The order itself, as the file's collations and the grids use it: a total order whose equal
    // texts are only identical ones, the same on UTF-16 and UTF-8 text; the caseless order of the
    // file's groupings is equal exactly where the folded texts are.
    void turkishOrderIsTotal()
    {
        QStringList words{u"ı"_qs, u"I"_qs, u"i"_qs, u"İ"_qs, u"x\u00a0"_qs, u"x "_qs, u"X "_qs, u"a b"_qs, u"ab"_qs,
                          u"x\U0001F600"_qs, u"Iİ"_qs, u"ıi"_qs, u"İı"_qs, u"Kâmil"_qs, u"kamil"_qs, u"I\u00a0"_qs, u"i "_qs};
        for (const auto& n : kNames)
            if (n)
                words << *n;
        words.removeDuplicates();
        auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
        auto utf8 = [](const QString& a, const QString& b) {
            const QByteArray x = a.toUtf8(), y = b.toUtf8();
            return turkish::compareUtf8(x.constData(), int(x.size()), y.constData(), int(y.size()));
        };
        auto folded = [](const QString& a, const QString& b) {
            const QByteArray x = a.toUtf8(), y = b.toUtf8();
            return turkish::compareFoldedUtf8(x.constData(), int(x.size()), y.constData(), int(y.size()));
        };
        for (const QString& a : words)
            for (const QString& b : words) {
                const QString pair = a + QStringLiteral(" / ") + b;
                const int ab = sign(turkish::compare(a, b));
                QVERIFY2(ab == -sign(turkish::compare(b, a)), qPrintable(pair));
                QVERIFY2((ab == 0) == (a == b), qPrintable(pair));
                QVERIFY2(sign(utf8(a, b)) == ab, qPrintable(pair));
                QVERIFY2((folded(a, b) == 0) == (turkish::fold(a) == turkish::fold(b)), qPrintable(pair));
                QVERIFY2(sign(folded(a, b)) == -sign(folded(b, a)), qPrintable(pair));
                for (const QString& c : words)
                    if (ab < 0 && turkish::compare(b, c) < 0)
                        QVERIFY2(turkish::compare(a, c) < 0, qPrintable(pair + QStringLiteral(" / ") + c));
            }
    }

    // The Turkish alphabet, as dictionaries and phone books have it: ı and I before i and İ, so
    // that texts "=" finds equal may sort apart; case only decides between texts equal otherwise.
    void alphabet_data()
    {
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("ı and I before i and İ") << QStringList{u"ılık"_qs, u"Irmak"_qs, u"Işık"_qs, u"İnce"_qs, u"ipek"_qs, u"işik"_qs};
        QTest::newRow("the spellings of ismail") << QStringList{u"ısmaıl"_qs, u"ISMAIL"_qs, u"Ismail"_qs, u"ismail"_qs, u"İsmail"_qs, u"İSMAİL"_qs};
        QTest::newRow("s before ş") << QStringList{u"Sen"_qs, u"Sezen"_qs, u"şen"_qs, u"Şen"_qs, u"ŞEN"_qs};
        QTest::newRow("c, ç, then d") << QStringList{u"Cevap"_qs, u"çağ"_qs, u"ÇAĞ"_qs, u"Çiçek"_qs, u"Dal"_qs};
        QTest::newRow("without letters first") << QStringList{u""_qs, u" "_qs, u"-5"_qs, u":"_qs, u"5"_qs, u"C50"_qs, u"C50 "_qs};
    }
    void alphabet()
    {
        QFETCH(QStringList, sorted);
        QStringList words = sorted;
        std::reverse(words.begin(), words.end());
        std::rotate(words.begin(), words.begin() + 1, words.end());
        std::sort(words.begin(), words.end(), [](const QString& a, const QString& b) { return turkish::compare(a, b) < 0; });
        QCOMPARE(words, sorted);
    }

    // One row per group of "=", one for the nulls, each showing the group's first spelling in
    // character-code order (the same on every engine, whatever order the rows were stored in).
    void grouping_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("counted");  // the second column counts the group's rows
        const QString mine = QLatin1String(kMine);
        QTest::newRow("GROUP BY") << "SELECT Ad, COUNT(*) AS N FROM t_hasta_tanim WHERE " + mine + " GROUP BY Ad" << true;
        QTest::newRow("GROUP BY, sorted") << "SELECT Ad, COUNT(*) AS N FROM t_hasta_tanim WHERE " + mine
                                                 + " GROUP BY Ad ORDER BY Ad DESC"
                                          << true;
        QTest::newRow("GROUP BY with HAVING") << "SELECT Ad, COUNT(*) AS N FROM t_hasta_tanim WHERE " + mine
                                                     + " GROUP BY Ad HAVING COUNT(*) > 0"
                                              << true;
        QTest::newRow("GROUP BY in a derived table")
            << "SELECT Ad, N FROM (SELECT Ad, COUNT(*) AS N FROM t_hasta_tanim WHERE " + mine + " GROUP BY Ad)" << true;
        QTest::newRow("DISTINCT") << "SELECT DISTINCT Ad FROM t_hasta_tanim WHERE " + mine << false;
        QTest::newRow("DISTINCT, sorted") << "SELECT DISTINCT Ad FROM t_hasta_tanim WHERE " + mine + " ORDER BY Ad" << false;
        QTest::newRow("UNION of two halves")
            << "SELECT Ad FROM t_hasta_tanim WHERE " + mine + " AND TC_No < '" + key(kRows / 2)
                   + "' UNION SELECT Ad FROM t_hasta_tanim WHERE " + mine + " AND TC_No >= '" + key(kRows / 2) + "'"
            << false;
        QTest::newRow("UNION, the second half first")
            << "SELECT Ad FROM t_hasta_tanim WHERE " + mine + " AND TC_No >= '" + key(kRows / 2)
                   + "' UNION SELECT Ad FROM t_hasta_tanim WHERE " + mine + " AND TC_No < '" + key(kRows / 2)
                   + "' ORDER BY Ad"
            << false;
        QTest::newRow("UNION of three")
            << "SELECT Ad FROM t_hasta_tanim WHERE " + mine + " AND TC_No < '" + key(10)
                   + "' UNION SELECT Ad FROM t_hasta_tanim WHERE " + mine + " AND TC_No >= '" + key(20)
                   + "' UNION SELECT Ad FROM t_hasta_tanim WHERE " + mine + " AND TC_No >= '" + key(5) + "'"
            << false;
    }
    void grouping()
    {
        QFETCH(QString, statement);
        QFETCH(bool, counted);
        const QStringList shown = column(statement);
        const QStringList counts = counted ? column(statement, {}, 1) : QStringList();
        if (QTest::currentTestFailed())
            return;
        std::map<QString, QString> expected;  // representative -> count
        for (const Keys& g : groups())
            expected[representative(g)] = QString::number(g.size());
        expected[kNull] = QStringLiteral("2");
        std::map<QString, QString> got;
        for (int i = 0; i < shown.size(); ++i) {
            QVERIFY2(!got.count(shown[i]), qPrintable("shown twice: '" + shown[i] + u'\''));
            const auto e = expected.find(shown[i]);
            got[shown[i]] = counted ? counts.value(i) : e == expected.end() ? QStringLiteral("?") : e->second;
        }
        QCOMPARE(got, expected);
    }

    // Jet unites from the left: after "A UNION B", "UNION ALL C" adds C's rows as they are.
    void unionThenUnionAll()
    {
        const QString mine = QLatin1String(kMine);
        const QStringList shown = column("SELECT Ad FROM t_hasta_tanim WHERE " + mine + " AND TC_No < '" + key(10)
                                         + "' UNION SELECT Ad FROM t_hasta_tanim WHERE " + mine + " AND TC_No >= '" + key(10)
                                         + "' AND TC_No < '" + key(20) + "' UNION ALL SELECT Ad FROM t_hasta_tanim WHERE " + mine
                                         + " AND TC_No >= '" + key(20) + "'");
        if (QTest::currentTestFailed())
            return;
        Keys united;
        for (int r = 0; r < 20; ++r)
            united << key(r);
        QStringList expected;
        for (const Keys& g : groups())
            if (!(g & united).isEmpty())
                expected << representative(g & united);
        expected << kNull;  // row 17
        for (int r = 20; r < kRows; ++r)
            expected << spelling(r);
        QStringList got = shown;
        got.sort();
        expected.sort();
        QCOMPARE(got, expected);
    }

    // A count of the groups, as the statistics count patients.
    void countOfGroups_data()
    {
        QTest::addColumn<QString>("statement");
        const QString mine = QLatin1String(kMine);
        QTest::newRow("of a grouping") << "SELECT COUNT(*) AS N FROM (SELECT Ad FROM t_hasta_tanim WHERE " + mine + " GROUP BY Ad)";
        QTest::newRow("of DISTINCT") << "SELECT COUNT(*) AS N FROM (SELECT DISTINCT Ad FROM t_hasta_tanim WHERE " + mine + ")";
        QTest::newRow("of names, DISTINCT") << "SELECT COUNT(Ad) AS N FROM (SELECT DISTINCT Ad FROM t_hasta_tanim WHERE " + mine + ")";
    }
    void countOfGroups()
    {
        QFETCH(QString, statement);
        const QStringList n = column(statement);
        if (QTest::currentTestFailed())
            return;
        const int groupCount = int(groups().size());
        QCOMPARE(n, QStringList{QString::number(statement.contains(QLatin1String("COUNT(Ad)")) ? groupCount : groupCount + 1)});
    }

    // Jet has no COUNT(DISTINCT ...): it is refused, not counted some other way.
    void countDistinctIsRefused()
    {
        Dataset q(*m_conn, QStringLiteral("qTmp"));
        q.setSql(QStringLiteral("SELECT COUNT(DISTINCT Ad) AS N FROM t_hasta_tanim"));
        QVERIFY_THROWS_EXCEPTION(DbError, q.open());
    }

    // IN and <> take the same rows as "=" (or the others, for <>).
    void membership_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("negated");
        QTest::newRow("IN of a list") << "Ad IN (:v, 'yok')" << false;
        QTest::newRow("IN of one") << "Ad IN (:v)" << false;
        QTest::newRow("NOT IN of a list") << "Ad NOT IN (:v, 'yok')" << true;
        QTest::newRow("IN of a sub-query") << "Ad IN (SELECT x.Ad FROM t_hasta_tanim x WHERE x.TC_No = :k)" << false;
        QTest::newRow("NOT IN of a sub-query") << "Ad NOT IN (SELECT x.Ad FROM t_hasta_tanim x WHERE x.TC_No = :k)" << true;
        QTest::newRow("IN of a grouped sub-query")
            << "Ad IN (SELECT x.Ad FROM t_hasta_tanim x WHERE x.TC_No = :k GROUP BY x.Ad)" << false;
        QTest::newRow("<>") << "Ad <> :v" << true;
        QTest::newRow("NOT =") << "NOT (Ad = :v)" << true;
    }
    void membership()
    {
        QFETCH(QString, condition);
        QFETCH(bool, negated);
        for (int r = 0; r < kRows; ++r) {
            if (!kNames[r])
                continue;
            const Keys got = where(condition, {{QStringLiteral("v"), *kNames[r]}, {QStringLiteral("k"), key(r)}});
            if (QTest::currentTestFailed())
                return;
            const Keys expected = negated ? m_named - m_equal[size_t(r)] : m_equal[size_t(r)];
            QVERIFY2(got == expected, qPrintable(QStringLiteral("for '%1': %2 rows, expected %3").arg(*kNames[r]).arg(got.size()).arg(expected.size())));
        }
    }

    // <, <=, > and >= take exactly the rows turkish::compare puts before (after) the value, with a
    // parameter and with a literal, with letters or without: the order ORDER BY sorts in. A value
    // is neither < nor > only its own spelling, not every text "=" finds equal to it.
    void orderingComparisons_data()
    {
        QTest::addColumn<bool>("literal");
        QTest::newRow("parameter") << false;
        QTest::newRow("literal") << true;
    }
    void orderingComparisons()
    {
        QFETCH(bool, literal);
        for (int r = 0; r < kRows; ++r) {
            if (!kNames[r])
                continue;
            const QString name = *kNames[r];
            const QString v = literal ? sql::quote(name) : QStringLiteral(":v");
            const QVariantMap params = literal ? QVariantMap() : QVariantMap{{QStringLiteral("v"), name}};
            Keys below, above, same;
            for (const QString& k : m_named) {
                const int c = turkish::compare(spelling(rowOf(k)), name);
                (c < 0 ? below : c > 0 ? above : same) << k;
            }
            QVERIFY2(where("Ad < " + v, params) == below, qPrintable("< " + name));
            QVERIFY2(where("Ad > " + v, params) == above, qPrintable("> " + name));
            QVERIFY2(where("Ad <= " + v, params) == below + same, qPrintable("<= " + name));
            QVERIFY2(where("Ad >= " + v, params) == above + same, qPrintable(">= " + name));
            QVERIFY2(where("NOT (Ad < " + v + ") AND NOT (Ad > " + v + ")", params) == same, qPrintable(name));
            if (QTest::currentTestFailed())
                return;
        }
        // The fixture holds texts "=" finds equal that the alphabet puts on both sides of another.
        QVERIFY(turkish::compare(u"ISMAIL", u"Işık") < 0 && turkish::compare(u"Işık", u"İsmail") < 0);
    }

    // A text column against another: the same order, row by row.
    void columnAgainstColumn()
    {
        const QStringList pairs = column(QStringLiteral("SELECT a.TC_No & '/' & b.TC_No AS P FROM t_hasta_tanim a, t_hasta_tanim b WHERE a.")
                                         + QLatin1String(kMine) + QStringLiteral(" AND b.") + QLatin1String(kMine)
                                         + QStringLiteral(" AND a.Ad < b.Ad"));
        if (QTest::currentTestFailed())
            return;
        QSet<QString> expected;
        for (const QString& a : m_named)
            for (const QString& b : m_named)
                if (turkish::compare(spelling(rowOf(a)), spelling(rowOf(b))) < 0)
                    expected << a + u'/' + b;
        QCOMPARE(QSet<QString>(pairs.begin(), pairs.end()), expected);
    }

    // BETWEEN lo AND hi is ">= lo AND <= hi".
    void between()
    {
        for (int lo = 0; lo < kRows; lo += 3)
            for (int hi = 1; hi < kRows; hi += 4) {
                if (!kNames[lo] || !kNames[hi])
                    continue;
                const QVariantMap v{{QStringLiteral("lo"), *kNames[lo]}, {QStringLiteral("hi"), *kNames[hi]}};
                const Keys got = where(QStringLiteral("Ad BETWEEN :lo AND :hi"), v);
                const Keys expected = where(QStringLiteral("Ad >= :lo AND Ad <= :hi"), v);
                if (QTest::currentTestFailed())
                    return;
                QVERIFY2(got == expected, qPrintable(*kNames[lo] + QStringLiteral(" .. ") + *kNames[hi]));
            }
    }

    // ORDER BY sorts exactly as the program's own Turkish order does (the grids sort by it too).
    // Texts "=" finds equal need not lie together: "ISMAIL" is an "ısmaıl" in the alphabet and
    // sorts before "Işık", "İsmail" after it.
    void orderBy_data()
    {
        QTest::addColumn<bool>("descending");
        QTest::newRow("ascending") << false;
        QTest::newRow("descending") << true;
    }
    void orderBy()
    {
        QFETCH(bool, descending);
        const QStringList keys = column(QStringLiteral("SELECT TC_No, Ad FROM t_hasta_tanim WHERE ") + QLatin1String(kMine)
                                        + QStringLiteral(" ORDER BY Ad") + (descending ? QStringLiteral(" DESC") : QString())
                                        + QStringLiteral(", TC_No"));
        if (QTest::currentTestFailed())
            return;
        QStringList shown;
        for (const QString& k : keys)
            shown << spelling(rowOf(k));
        // Nulls first, as the file sorts them (last when descending).
        QStringList named = shown;
        named.removeAll(kNull);
        QCOMPARE(descending ? shown.mid(named.size()) : shown.mid(0, shown.size() - named.size()), QStringList({kNull, kNull}));
        QStringList expected = named;
        std::stable_sort(expected.begin(), expected.end(), [&](const QString& a, const QString& b) {
            return descending ? turkish::compare(b, a) < 0 : turkish::compare(a, b) < 0;
        });
        QCOMPARE(named, expected);
    }

    // MIN and MAX of text are the first and the last name ORDER BY gives, nothing is < MIN or
    // > MAX, and the spelling shown is the one ORDER BY shows first (last).
    void minMax()
    {
        const QString from = QStringLiteral(" FROM t_hasta_tanim WHERE ") + QLatin1String(kMine);
        const QStringList minMax = column(QStringLiteral("SELECT MIN(Ad) AS A, MAX(Ad) AS B") + from, {}, 0)
                                   + column(QStringLiteral("SELECT MIN(Ad) AS A, MAX(Ad) AS B") + from, {}, 1);
        const QStringList sorted = column(QStringLiteral("SELECT Ad") + from + QStringLiteral(" AND Ad IS NOT NULL ORDER BY Ad"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(minMax.size(), 2);
        QCOMPARE(minMax[0], sorted.first());
        QCOMPARE(minMax[1], sorted.last());
        QVERIFY(where(QStringLiteral("Ad < :v"), {{QStringLiteral("v"), minMax[0]}}).isEmpty());
        QVERIFY(where(QStringLiteral("Ad > :v"), {{QStringLiteral("v"), minMax[1]}}).isEmpty());
        // Per group of "=", too: the first and the last of its spellings in the alphabet.
        const QString grouped = QStringLiteral("SELECT Ad, MIN(Ad) AS A, MAX(Ad) AS B") + from
                                + QStringLiteral(" AND Ad IS NOT NULL GROUP BY Ad");
        const QStringList shown = column(grouped), first = column(grouped, {}, 1), last = column(grouped, {}, 2);
        if (QTest::currentTestFailed())
            return;
        const std::vector<Keys> all = groups();
        QCOMPARE(shown.size(), int(all.size()));
        for (int i = 0; i < shown.size(); ++i) {
            const int g = groupOf(shown[i]);
            QVERIFY2(g >= 0, qPrintable(shown[i]));
            QStringList spellings;
            for (const QString& k : all[size_t(g)])
                spellings << spelling(rowOf(k));
            std::sort(spellings.begin(), spellings.end(), [](const QString& a, const QString& b) { return turkish::compare(a, b) < 0; });
            QCOMPARE(first[i], spellings.first());
            QCOMPARE(last[i], spellings.last());
        }
    }
};

QTEST_GUILESS_MAIN(TestJetCaselessSets)
#include "tst_jet_caseless_sets.moc"
