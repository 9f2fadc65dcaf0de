// The delivered reference data, read from the built database: the protocol catalogue hangs
// together as the course window reads it (protocol, detail row, drug lines, day entries,
// repetition interval), every catalogue drug has a monograph, the premedication texts name
// catalogue drugs with at most one text in use per drug, and the city and diagnosis lists are
// complete and consistent. The clinical conventions are checked across the whole catalogue: cisplatin
// and anthracycline + cyclophosphamide regimens in the high emesis class, per-day 5-FU infusion lines
// marked per day, every dose day of a cycle with its own application label, notes that own a drug's
// premedication, and caution notes that name only the protocol's own drugs.

#include "temp_program_dir.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <climits>
#include <sqlite3.h>

namespace {

// The units the dose rule knows (compared exactly, as the course window does).
const QStringList kDoseUnits = {QStringLiteral("mg/kg"), QStringLiteral("mcg/kg"),
                                QStringLiteral("mg/m²"), QStringLiteral("auc"),
                                QStringLiteral("mg/gün"), QStringLiteral("meq"),
                                QStringLiteral("gy/gün"), QStringLiteral("mg")};

// A repetition pattern such as "_2_7_1_14": one or more segments, each an underscore, a count,
// an underscore and an interval; counts and intervals are positive whole numbers of one or two
// decimal digits.
bool isIntervalPattern(const QString& pattern)
{
    const QStringList parts = pattern.split(QLatin1Char('_'));
    if (parts.size() < 3 || !parts.first().isEmpty() || (parts.size() - 1) % 2 != 0)
        return false;
    for (int i = 1; i < parts.size(); ++i) {
        const QString& n = parts.at(i);
        if (n.isEmpty() || n.size() > 2)
            return false;
        for (const QChar c : n)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        if (n.toInt() == 0)
            return false;
    }
    return true;
}


// The gaps between consecutive applications that a repetition pattern gives, the first count of
// them; the sequence starts again from the first segment when it is used up.
QList<int> expandGaps(const QString& pattern, int count)
{
    const QStringList parts = pattern.split(QLatin1Char('_'));
    QList<int> cycle;
    for (int i = 1; i + 1 < parts.size(); i += 2)
        for (int n = 0; n < parts.at(i).toInt(); ++n)
            cycle << parts.at(i + 1).toInt();
    QList<int> out;
    for (int i = 0; i < count && !cycle.isEmpty(); ++i)
        out << cycle.at(i % cycle.size());
    return out;
}

// The course emesis score from the drug levels, as the course window combines them: the highest
// level, raised by the number of level 2, 3 and 4 drugs; 0 means the drug is not counted.
int courseEmesisScore(const QList<int>& levels)
{
    int top = 0, c2 = 0, c3 = 0, c4 = 0;
    for (const int v : levels) {
        if (v <= 0)
            continue;
        top = qMax(top, v);
        c2 += v == 2;
        c3 += v == 3;
        c4 += v == 4;
    }
    switch (top) {
    case 5:
        return 5;
    case 4:
        return c4 >= 2 || c3 >= 1 || c2 >= 3 ? 5 : 4;
    case 3:
        return c3 >= 3 || (c3 == 2 && c2 >= 3) ? 5 : c2 >= 3 ? 4 : 3;
    case 2:
        return c2 >= 4 ? 3 : 2;
    default:
        return 1;
    }
}

// One day entry of a drug line: the days of the cycle it names, and the cycles it holds for.
// Forms: "1. gün", "1, 8, 15. gün", "1-5. gün (120 saat)", "3-6. kür: 1, 15. gün",
// "7. kür ve sonrası: 1. gün". A remark in brackets at the end is ignored.
struct DayEntry {
    bool ok = false;
    int firstCycle = 1;
    int lastCycle = INT_MAX;
    QList<int> days;
};

DayEntry parseDayEntry(QString text)
{
    DayEntry e;
    const qsizetype bracket = text.indexOf(QLatin1String(" ("));
    if (bracket >= 0 && text.endsWith(QLatin1Char(')')))
        text.truncate(bracket);
    text = text.trimmed();
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        const QString cycles = text.left(colon).trimmed();
        text = text.mid(colon + 1).trimmed();
        static const QRegularExpression range(QStringLiteral("^(\\d+)-(\\d+)\\. kür$"));
        static const QRegularExpression onwards(QStringLiteral("^(\\d+)\\. kür ve sonrası$"));
        static const QRegularExpression single(QStringLiteral("^(\\d+)\\. kür$"));
        QRegularExpressionMatch m;
        if ((m = range.match(cycles)).hasMatch()) {
            e.firstCycle = m.captured(1).toInt();
            e.lastCycle = m.captured(2).toInt();
        } else if ((m = onwards.match(cycles)).hasMatch()) {
            e.firstCycle = m.captured(1).toInt();
        } else if ((m = single.match(cycles)).hasMatch()) {
            e.firstCycle = e.lastCycle = m.captured(1).toInt();
        } else {
            return e;
        }
    }
    if (!text.endsWith(QStringLiteral(". gün")))
        return e;
    text.chop(5);
    static const QRegularExpression item(QStringLiteral("^(\\d+)(?:-(\\d+))?$"));
    for (const QString& part : text.split(QLatin1String(", "))) {
        const QRegularExpressionMatch m = item.match(part);
        if (!m.hasMatch())
            return e;
        const int from = m.captured(1).toInt();
        const int to = m.captured(2).isEmpty() ? from : m.captured(2).toInt();
        if (from < 1 || to < from)
            return e;
        for (int d = from; d <= to; ++d)
            e.days << d;
    }
    e.ok = e.firstCycle >= 1 && e.lastCycle >= e.firstCycle;
    return e;
}

// The first day of each run of consecutive days: one application covers a run (a continuous
// infusion or a daily series is given from the application's day on).
QList<int> applicationDays(QList<int> days)
{
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    QList<int> starts;
    for (int i = 0; i < days.size(); ++i)
        if (i == 0 || days.at(i) != days.at(i - 1) + 1)
            starts << days.at(i);
    return starts;
}

QString turkishLower(const QString& s)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toLower(s);
}

// A drug name followed by a colon in a protocol's premedication note: the note gives that drug's
// premedication itself, and the drug's own text is left out of the course's premedication.
QString premedicationMarker(const QString& drug)
{
    return drug + QLatin1Char(':');
}

}  // namespace

class TstReferenceData : public QObject {
    Q_OBJECT

    sqlite3* m_db = nullptr;
    zev::test::TempProgramDir m_dir;

    // Every row of a statement; a NULL field is a null QString. A failing statement fails the test
    // through the caller's check of ok.
    QList<QStringList> rows(const QString& sql, bool* ok = nullptr)
    {
        QList<QStringList> out;
        sqlite3_stmt* st = nullptr;
        bool good = m_db && sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK;
        int rc = SQLITE_DONE;
        while (good && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList f;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                f << (sqlite3_column_type(st, i) == SQLITE_NULL
                          ? QString()
                          : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
            out << f;
        }
        good = good && rc == SQLITE_DONE;
        if (!good)
            qWarning("%s: %s", qPrintable(sql), m_db ? sqlite3_errmsg(m_db) : "no database");
        sqlite3_finalize(st);
        if (ok)
            *ok = good;
        return out;
    }

    // The first column of every row.
    QStringList column(const QString& sql)
    {
        bool ok = false;
        QStringList out;
        for (const QStringList& r : rows(sql, &ok))
            out << r.value(0);
        if (!ok)
            out << QStringLiteral("<statement failed: %1>").arg(sql);
        return out;
    }

    long long scalar(const QString& sql)
    {
        bool ok = false;
        const auto r = rows(sql, &ok);
        return ok && !r.isEmpty() ? r.first().value(0).toLongLong() : -1;
    }

    static QString listed(const QStringList& items)
    {
        const int shown = 20;
        QString s = items.mid(0, shown).join(QStringLiteral("; "));
        if (items.size() > shown)
            s += QStringLiteral(" ... (%1 in all)").arg(items.size());
        return s;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo::exists(zev::test::builtDatabasePath()), qPrintable(zev::test::builtDatabasePath()));
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.databasePath();
        QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }

    void cleanupTestCase()
    {
        sqlite3_close(m_db);
        m_db = nullptr;
    }

    // --- the interval checker itself -------------------------------------------------------

    void intervalPatternChecker_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("valid");
        QTest::newRow("two segments") << "_2_7_1_14" << true;
        QTest::newRow("one segment") << "_1_21" << true;
        QTest::newRow("two digits") << "_12_28" << true;
        QTest::newRow("three segments") << "_3_7_1_14_2_21" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no leading underscore") << "2_7" << false;
        QTest::newRow("trailing underscore") << "_2_7_" << false;
        QTest::newRow("count without interval") << "_2_7_1" << false;
        QTest::newRow("zero count") << "_0_7" << false;
        QTest::newRow("zero interval") << "_2_0" << false;
        QTest::newRow("three digits") << "_1_100" << false;
        QTest::newRow("letter") << "_a_7" << false;
        QTest::newRow("blank") << "_2_ 7" << false;
        QTest::newRow("plain number") << "21" << false;
    }
    void intervalPatternChecker()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, valid);
        QCOMPARE(isIntervalPattern(pattern), valid);
    }

    // --- sizes -----------------------------------------------------------------------------

    void rowCounts_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");  // -1: no upper bound
        QTest::newRow("protocols") << "SELECT COUNT(*) FROM t_tani WHERE TUR<>'35'" << 60 << -1;
        QTest::newRow("provinces") << "SELECT COUNT(*) FROM t_il" << 81 << 81;
        QTest::newRow("districts") << "SELECT COUNT(*) FROM t_ilce" << 973 << -1;
        QTest::newRow("diagnosis groups") << "SELECT COUNT(*) FROM t_tani_tanim WHERE ID BETWEEN 1 AND 18" << 18 << 18;
        QTest::newRow("plans") << "SELECT COUNT(*) FROM t_plan" << 8 << -1;
        QTest::newRow("ICD codes") << "SELECT COUNT(*) FROM t_tani_icd" << 874 << -1;
        QTest::newRow("monographs") << "SELECT COUNT(*) FROM t_ilac" << 74 << -1;
        QTest::newRow("premedication texts in use") << "SELECT COUNT(*) FROM t_ilac_premedikasyon WHERE STATUS=1" << 30 << -1;
    }
    void rowCounts()
    {
        QFETCH(QString, sql);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        const long long n = scalar(sql);
        QVERIFY2(n >= minimum, qPrintable(QStringLiteral("%1 rows, at least %2 expected").arg(n).arg(minimum)));
        if (maximum >= 0)
            QVERIFY2(n <= maximum, qPrintable(QStringLiteral("%1 rows, at most %2 expected").arg(n).arg(maximum)));
    }

    void everyProvinceHasADistrict()
    {
        const QStringList empty = column(QStringLiteral(
            "SELECT normalharf FROM t_il WHERE sehirID NOT IN (SELECT sehirID FROM t_ilce) ORDER BY Plaka"));
        QVERIFY2(empty.isEmpty(), qPrintable(listed(empty)));
        const QStringList orphans = column(QStringLiteral(
            "SELECT ilce FROM t_ilce WHERE sehirID NOT IN (SELECT sehirID FROM t_il)"));
        QVERIFY2(orphans.isEmpty(), qPrintable(listed(orphans)));
    }

    // --- protocols ------------------------------------------------------------------------------

    void protocols_data()
    {
        QTest::addColumn<int>("protocol");
        QTest::addColumn<QString>("group");
        for (const QStringList& r : rows(QStringLiteral("SELECT ID, TUR, ACIKLAMA FROM t_tani ORDER BY ID")))
            QTest::newRow(qPrintable(r.value(0) + QLatin1Char(' ') + r.value(2).left(60))) << r.value(0).toInt() << r.value(1);
    }
    void protocols()
    {
        QFETCH(int, protocol);
        QFETCH(QString, group);

        QVERIFY2(group != QLatin1String("35"), "a delivered protocol must not sit in the favourites group");
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM t_tani_tanim WHERE CAST(ID AS TEXT)='%1'")
                            .arg(QString(group).replace(QLatin1Char('\''), QLatin1String("''")))),
                 1LL);

        const auto detail = rows(QStringLiteral("SELECT ID FROM t_kur WHERE PROTOKOL_ID=%1").arg(protocol));
        QCOMPARE(detail.size(), 1);
        const int kur = detail.first().value(0).toInt();
        QVERIFY2(scalar(QStringLiteral("SELECT COUNT(*) FROM t_kur_detay WHERE KUR_ID=%1 AND STATU=1").arg(kur)) >= 1,
                 "the protocol has no drug");
    }

    void detailRowsBelongToProtocols()
    {
        const QStringList orphans = column(QStringLiteral(
            "SELECT ID || ' ' || IFNULL(K_ADI,'') FROM t_kur WHERE PROTOKOL_ID IS NULL OR PROTOKOL_ID NOT IN (SELECT ID FROM t_tani)"));
        QVERIFY2(orphans.isEmpty(), qPrintable(listed(orphans)));
    }

    void intervals_data()
    {
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        for (const QStringList& r : rows(QStringLiteral(
                 "SELECT ID, K_ADI, GUN_SAYI, GUN_SAYI_DIGER, GUNDIGER FROM t_kur ORDER BY ID")))
            QTest::newRow(qPrintable(r.value(0) + QLatin1Char(' ') + r.value(1).left(60)))
                << r.value(2) << r.value(3) << r.value(4);
    }
    void intervals()
    {
        QFETCH(QString, fixed);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        if (!pattern.isEmpty())
            QVERIFY2(isIntervalPattern(pattern), qPrintable(QStringLiteral("GUN_SAYI_DIGER '%1'").arg(pattern)));
        const bool hasFixed = !fixed.isNull() && fixed.toInt() > 0;
        QVERIFY2(hasFixed || !pattern.isEmpty() || !text.trimmed().isEmpty(),
                 "neither GUN_SAYI, GUN_SAYI_DIGER nor GUNDIGER tells the interval");
    }

    // --- drug lines -----------------------------------------------------------------------------

    void drugLines_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("kur");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("emesis");
        for (const QStringList& r : rows(QStringLiteral(
                 "SELECT ID, KUR_ID, ILAC, BIRIM_1, EMEZIS FROM t_kur_detay WHERE STATU=1 ORDER BY KUR_ID, ID")))
            QTest::newRow(qPrintable(r.value(0) + QLatin1Char(' ') + r.value(2)))
                << r.value(0).toInt() << r.value(1).toInt() << r.value(3) << r.value(4);
    }
    void drugLines()
    {
        QFETCH(int, line);
        QFETCH(int, kur);
        QFETCH(QString, unit);
        QFETCH(QString, emesis);

        QVERIFY2(kDoseUnits.contains(unit), qPrintable(QStringLiteral("BIRIM_1 '%1'").arg(unit)));
        bool isNumber = false;
        const int level = emesis.toInt(&isNumber);
        QVERIFY2(isNumber && level >= 0 && level <= 5, qPrintable(QStringLiteral("EMEZIS '%1'").arg(emesis)));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM t_kur WHERE ID=%1").arg(kur)), 1LL);

        // The course window reads the day entries with KUR_ID and ILAC_ID of the line; the first
        // entry decides whether any cell is filled.
        const auto days = rows(QStringLiteral(
            "SELECT ACIKLAMA, DEGER FROM t_kur_gun WHERE KUR_ID=%1 AND ILAC_ID=%2 ORDER BY rowid").arg(kur).arg(line));
        QVERIFY2(!days.isEmpty(), "no t_kur_gun row for the line");
        QVERIFY2(!days.first().value(0).isEmpty() || !days.first().value(1).isEmpty(),
                 "the first day entry is empty, so the line shows no day");
    }

    void furtherDrugsHaveNoProtocol()
    {
        const QStringList wrong = column(QStringLiteral(
            "SELECT ID || ' ' || ILAC FROM t_kur_detay WHERE STATU=2 AND KUR_ID<>0"));
        QVERIFY2(wrong.isEmpty(), qPrintable(listed(wrong)));
        const QStringList unknown = column(QStringLiteral(
            "SELECT ID || ' ' || ILAC FROM t_kur_detay WHERE STATU IS NULL OR STATU NOT IN (1, 2)"));
        QVERIFY2(unknown.isEmpty(), qPrintable(listed(unknown)));
    }

    // --- drugs ----------------------------------------------------------------------------------

    void everyCatalogueDrugHasAMonograph()
    {
        const QStringList missing = column(QStringLiteral(
            "SELECT DISTINCT ILAC FROM t_kur_detay WHERE ILAC NOT IN (SELECT ILAC_ADI FROM t_ilac WHERE ILAC_ADI IS NOT NULL) ORDER BY ILAC"));
        QVERIFY2(missing.isEmpty(), qPrintable(listed(missing)));
    }

    void monographs()
    {
        const QStringList twice = column(QStringLiteral(
            "SELECT ILAC_ADI FROM t_ilac GROUP BY ILAC_ADI HAVING COUNT(*) > 1"));
        QVERIFY2(twice.isEmpty(), qPrintable(listed(twice)));
        const QStringList noName = column(QStringLiteral(
            "SELECT ILAC_ID FROM t_ilac WHERE ILAC_ADI IS NULL OR TRIM(ILAC_ADI)=''"));
        QVERIFY2(noName.isEmpty(), qPrintable(listed(noName)));
        // A duration needs its unit and a unit its duration; a concentration range is ordered.
        const QStringList duration = column(QStringLiteral(
            "SELECT ILAC_ADI FROM t_ilac WHERE (SURE IS NULL) <> (SURE_BIRIM IS NULL) OR SURE <= 0"));
        QVERIFY2(duration.isEmpty(), qPrintable(listed(duration)));
        const QStringList range = column(QStringLiteral(
            "SELECT ILAC_ADI FROM t_ilac WHERE \"MG/ML_ALT\" > \"MG/ML_UST\" OR \"MG/ML_ALT\" <= 0"));
        QVERIFY2(range.isEmpty(), qPrintable(listed(range)));
        const QStringList noSideEffects = column(QStringLiteral(
            "SELECT ILAC_ADI FROM t_ilac WHERE YAN_ETKI IS NULL OR TRIM(YAN_ETKI)=''"));
        QVERIFY2(noSideEffects.isEmpty(), qPrintable(listed(noSideEffects)));
    }

    void premedicationsNameCatalogueDrugs()
    {
        const QStringList unknown = column(QStringLiteral(
            "SELECT ID || ' ' || IFNULL(ILAC_ADI,'<null>') FROM t_ilac_premedikasyon "
            "WHERE ILAC_ADI IS NULL OR ILAC_ADI NOT IN (SELECT ILAC FROM t_kur_detay WHERE ILAC IS NOT NULL)"));
        QVERIFY2(unknown.isEmpty(), qPrintable(listed(unknown)));
        const QStringList status = column(QStringLiteral(
            "SELECT ID FROM t_ilac_premedikasyon WHERE STATUS IS NULL OR STATUS NOT IN (0, 1)"));
        QVERIFY2(status.isEmpty(), qPrintable(listed(status)));
        const QStringList empty = column(QStringLiteral(
            "SELECT ID || ' ' || ILAC_ADI FROM t_ilac_premedikasyon WHERE STATUS=1 AND (PREMEDIKASYON IS NULL OR TRIM(PREMEDIKASYON)='')"));
        QVERIFY2(empty.isEmpty(), qPrintable(listed(empty)));
    }

    void atMostOnePremedicationInUsePerDrug()
    {
        // Exact, case-sensitive names, as the premedication window compares them.
        const QStringList twice = column(QStringLiteral(
            "SELECT ILAC_ADI FROM t_ilac_premedikasyon WHERE STATUS=1 GROUP BY ILAC_ADI HAVING COUNT(*) > 1"));
        QVERIFY2(twice.isEmpty(), qPrintable(listed(twice)));
    }

    // --- the checkers themselves ------------------------------------------------------------------

    void emesisScore_data()
    {
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<int>("score");
        QTest::newRow("4") << QList<int>{4} << 4;
        QTest::newRow("4 4") << QList<int>{4, 4} << 5;
        QTest::newRow("4 3") << QList<int>{4, 3} << 5;
        QTest::newRow("4 2 2 2") << QList<int>{4, 2, 2, 2} << 5;
        QTest::newRow("4 2 2") << QList<int>{4, 2, 2} << 4;
        QTest::newRow("3 3 3") << QList<int>{3, 3, 3} << 5;
        QTest::newRow("3 3 2 2 2") << QList<int>{3, 3, 2, 2, 2} << 5;
        QTest::newRow("3 3") << QList<int>{3, 3} << 3;
        QTest::newRow("3 2 2 2") << QList<int>{3, 2, 2, 2} << 4;
        QTest::newRow("2 2 2 2") << QList<int>{2, 2, 2, 2} << 3;
        QTest::newRow("2 2 2") << QList<int>{2, 2, 2} << 2;
        QTest::newRow("1 1") << QList<int>{1, 1} << 1;
        QTest::newRow("not counted") << QList<int>{0, 0} << 1;
        QTest::newRow("5 with uncounted") << QList<int>{0, 5, 1} << 5;
    }
    void emesisScore()
    {
        QFETCH(QList<int>, levels);
        QFETCH(int, score);
        QCOMPARE(courseEmesisScore(levels), score);
    }

    void dayEntryParser_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QList<int>>("days");
        QTest::addColumn<int>("firstCycle");
        QTest::addColumn<int>("lastCycle");
        QTest::newRow("one day") << "8. gün" << true << QList<int>{8} << 1 << INT_MAX;
        QTest::newRow("list") << "1, 8, 15. gün" << true << QList<int>{1, 8, 15} << 1 << INT_MAX;
        QTest::newRow("span with remark") << "1-5. gün (120 saat)" << true << QList<int>{1, 2, 3, 4, 5} << 1 << INT_MAX;
        QTest::newRow("list and span") << "1, 3-4. gün" << true << QList<int>{1, 3, 4} << 1 << INT_MAX;
        QTest::newRow("cycle range") << "3-6. kür: 1, 15. gün" << true << QList<int>{1, 15} << 3 << 6;
        QTest::newRow("cycles onwards") << "7. kür ve sonrası: 1. gün" << true << QList<int>{1} << 7 << INT_MAX;
        QTest::newRow("no day word") << "1, 8, 15" << false << QList<int>{} << 1 << INT_MAX;
        QTest::newRow("reversed span") << "5-1. gün" << false << QList<int>{} << 1 << INT_MAX;
        QTest::newRow("day zero") << "0. gün" << false << QList<int>{} << 1 << INT_MAX;
        QTest::newRow("free text") << "haftada bir" << false << QList<int>{} << 1 << INT_MAX;
        QTest::newRow("unknown cycle text") << "ilk kür: 1. gün" << false << QList<int>{} << 1 << INT_MAX;
    }
    void dayEntryParser()
    {
        QFETCH(QString, entry);
        QFETCH(bool, valid);
        QFETCH(QList<int>, days);
        QFETCH(int, firstCycle);
        QFETCH(int, lastCycle);
        const DayEntry e = parseDayEntry(entry);
        QCOMPARE(e.ok, valid);
        if (!valid)
            return;
        QCOMPARE(e.days, days);
        QCOMPARE(e.firstCycle, firstCycle);
        QCOMPARE(e.lastCycle, lastCycle);
    }

    void gapExpansion()
    {
        QCOMPARE(expandGaps(QStringLiteral("_2_7_1_14"), 7), (QList<int>{7, 7, 14, 7, 7, 14, 7}));
        QCOMPARE(expandGaps(QStringLiteral("_3_7"), 4), (QList<int>{7, 7, 7, 7}));
        QCOMPARE(applicationDays({8, 1, 2, 3, 15, 9}), (QList<int>{1, 8, 15}));
    }

    // --- emesis ---------------------------------------------------------------------------------

    // Cisplatin is highly emetogenic at any dose (MASCC/ESMO, ASCO, NCCN), daily and weekly low
    // doses included.
    void cisplatinIsHighlyEmetogenic()
    {
        const QStringList lines = column(QStringLiteral(
            "SELECT ID || ' ' || DOZ || ' ' || BIRIM_1 || ' level ' || IFNULL(EMEZIS,'<null>') FROM t_kur_detay "
            "WHERE ILAC='SİSPLATİN' AND (EMEZIS IS NULL OR EMEZIS<>5) ORDER BY ID"));
        QVERIFY2(lines.isEmpty(), qPrintable(listed(lines)));
        const QStringList regimens = column(QStringLiteral(
            "SELECT ID || ' ' || K_ADI || ' T_EMEZIS ' || IFNULL(T_EMEZIS,'<null>') FROM t_kur "
            "WHERE ID IN (SELECT KUR_ID FROM t_kur_detay WHERE ILAC='SİSPLATİN') AND IFNULL(T_EMEZIS,'')<>'5' ORDER BY ID"));
        QVERIFY2(regimens.isEmpty(), qPrintable(listed(regimens)));
    }

    void regimenEmesisLevel_data()
    {
        QTest::addColumn<int>("kur");
        QTest::addColumn<QString>("level");
        for (const QStringList& r : rows(QStringLiteral("SELECT ID, K_ADI, T_EMEZIS FROM t_kur ORDER BY ID")))
            QTest::newRow(qPrintable(r.value(0) + QLatin1Char(' ') + r.value(1).left(60))) << r.value(0).toInt() << r.value(2);
    }
    // The regimen's class is never below the score its drugs give a freshly built course; an
    // anthracycline with cyclophosphamide is the high class (NCCN, ASCO) in every regimen, as in AC.
    void regimenEmesisLevel()
    {
        QFETCH(int, kur);
        QFETCH(QString, level);
        QList<int> levels;
        QSet<QString> drugs;
        for (const QStringList& r : rows(QStringLiteral(
                 "SELECT ILAC, EMEZIS FROM t_kur_detay WHERE KUR_ID=%1 AND STATU=1 ORDER BY ID").arg(kur))) {
            drugs << r.value(0);
            levels << r.value(1).toInt();
        }
        bool isNumber = false;
        const int regimen = level.toInt(&isNumber);
        QVERIFY2(isNumber && regimen >= 1 && regimen <= 5, qPrintable(QStringLiteral("T_EMEZIS '%1'").arg(level)));
        const int computed = courseEmesisScore(levels);
        QVERIFY2(regimen >= computed,
                 qPrintable(QStringLiteral("T_EMEZIS %1 below the course score %2").arg(regimen).arg(computed)));
        const bool anthracyclineWithCyclophosphamide =
            (drugs.contains(QStringLiteral("DOKSORUBİSİN")) || drugs.contains(QStringLiteral("EPİRUBİSİN")))
            && drugs.contains(QStringLiteral("SİKLOFOSFAMİD"));
        if (anthracyclineWithCyclophosphamide) {
            QCOMPARE(computed, 5);
            QCOMPARE(regimen, 5);
        }
    }

    // --- 5-FU infusions -------------------------------------------------------------------------

    void fluorouracilInfusions_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<double>("dose");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("administration");
        QTest::addColumn<QString>("days");
        for (const QStringList& r : rows(QStringLiteral(
                 "SELECT d.ID, d.DOZ, d.BIRIM_2, d.VERILIS, "
                 "(SELECT g.ACIKLAMA FROM t_kur_gun g WHERE g.KUR_ID=d.KUR_ID AND g.ILAC_ID=d.ID ORDER BY g.ID LIMIT 1) "
                 "FROM t_kur_detay d WHERE instr(d.ILAC,'5-FLOROURASİL')=1 AND instr(d.VERILIS,'sürekli')>0 ORDER BY d.ID")))
            QTest::newRow(qPrintable(r.value(0))) << r.value(0).toInt() << r.value(1).toDouble() << r.value(2)
                                                 << r.value(3) << r.value(4);
    }
    // One drug name, two conventions: a pump of up to two days holds the total dose of the pump
    // ("mg"); an infusion over three days or more is written per day ("mg/gün", "/gün × N gün"),
    // so the pump is filled with the daily dose times the days it runs.
    void fluorouracilInfusions()
    {
        QFETCH(int, line);
        QFETCH(double, dose);
        QFETCH(QString, unit);
        QFETCH(QString, administration);
        QFETCH(QString, days);
        const DayEntry entry = parseDayEntry(days);
        QVERIFY2(entry.ok, qPrintable(QStringLiteral("day entry '%1'").arg(days)));
        const int span = int(entry.days.size());
        if (span >= 3)
            QCOMPARE(unit, QStringLiteral("mg/gün"));
        if (unit == QStringLiteral("mg/gün")) {
            const QString perDay = QStringLiteral("/gün × %1 gün").arg(span);
            QVERIFY2(administration.contains(perDay), qPrintable(QStringLiteral("'%1' missing: %2").arg(perDay, administration)));
            static const QRegularExpression total(QStringLiteral("toplam (\\d+) mg/m²"));
            const QRegularExpressionMatch m = total.match(administration);
            if (m.hasMatch())
                QCOMPARE(m.captured(1).toDouble(), dose * span);
        } else {
            QCOMPARE(unit, QStringLiteral("mg"));
            QVERIFY2(administration.contains(QLatin1String("toplam doz")) && !administration.contains(QStringLiteral("/gün")),
                     qPrintable(QStringLiteral("line %1 does not say it holds the pump's total dose: %2").arg(line).arg(administration)));
        }
    }

    // --- applications ---------------------------------------------------------------------------

    void everyDoseDayHasItsApplication_data()
    {
        QTest::addColumn<int>("kur");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        for (const QStringList& r : rows(QStringLiteral(
                 "SELECT ID, K_ADI, GUN_SAYI, GUN_SAYI_DIGER, GUNDIGER FROM t_kur ORDER BY ID")))
            QTest::newRow(qPrintable(r.value(0) + QLatin1Char(' ') + r.value(1).left(60)))
                << r.value(0).toInt() << r.value(2) << r.value(3) << r.value(4);
    }
    // Each visit of a cycle (a dose day given at the clinic; a run of consecutive days is one visit,
    // oral drugs taken at home make none) is an application of its own, so that it can be dated,
    // approved and seen in the dose history. A protocol with more than one visit per cycle labels
    // them "<cycle>. Kür <day>. gün", cycle by cycle, and its pattern spaces them as the days say.
    void everyDoseDayHasItsApplication()
    {
        QFETCH(int, kur);
        QFETCH(QString, fixed);
        QFETCH(QString, pattern);
        QFETCH(QString, text);

        QList<DayEntry> clinic, all;
        for (const QStringList& line : rows(QStringLiteral(
                 "SELECT ID, VERILIS FROM t_kur_detay WHERE KUR_ID=%1 AND STATU=1 ORDER BY ID").arg(kur))) {
            const bool oral = line.value(1).startsWith(QLatin1String("Oral"), Qt::CaseInsensitive);
            for (const QString& day : column(QStringLiteral(
                     "SELECT ACIKLAMA FROM t_kur_gun WHERE KUR_ID=%1 AND ILAC_ID=%2 ORDER BY ID").arg(kur).arg(line.value(0)))) {
                const DayEntry e = parseDayEntry(day);
                QVERIFY2(e.ok, qPrintable(QStringLiteral("line %1: day entry '%2'").arg(line.value(0), day)));
                all << e;
                if (!oral)
                    clinic << e;
            }
        }
        const QList<DayEntry>& given = clinic.isEmpty() ? all : clinic;
        const auto visits = [&given](int cycle) {
            QList<int> days;
            for (const DayEntry& e : given)
                if (cycle >= e.firstCycle && cycle <= e.lastCycle)
                    days << e.days;
            return applicationDays(days);
        };

        const QStringList labels = column(QStringLiteral("SELECT ACIKLAMA FROM t_kur_uygulama WHERE KUR_ID=%1 ORDER BY ID").arg(kur));
        QVERIFY2(!labels.isEmpty(), "the protocol has no application label");
        bool severalVisits = false;
        for (int cycle = 1; cycle <= labels.size(); ++cycle) {
            QVERIFY2(!visits(cycle).isEmpty(), qPrintable(QStringLiteral("cycle %1 has no dose day").arg(cycle)));
            severalVisits = severalVisits || visits(cycle).size() > 1;
        }
        if (!severalVisits)
            return;

        QVERIFY2(fixed.isNull(), "a fixed GUN_SAYI would space the day-8 visit like the next cycle");
        QVERIFY2(isIntervalPattern(pattern), qPrintable(QStringLiteral("GUN_SAYI_DIGER '%1'").arg(pattern)));
        static const QRegularExpression length(QStringLiteral("^(\\d+) gün"));
        const QRegularExpressionMatch m = length.match(text);
        QVERIFY2(m.hasMatch(), qPrintable(QStringLiteral("GUNDIGER '%1' does not start with the cycle length").arg(text)));
        const int cycleLength = m.captured(1).toInt();

        QStringList expected;
        QList<int> dayOfTreatment;
        for (int cycle = 1; expected.size() < labels.size(); ++cycle)
            for (const int d : visits(cycle)) {
                expected << QStringLiteral("%1. Kür %2. gün").arg(cycle).arg(d);
                dayOfTreatment << (cycle - 1) * cycleLength + d;
            }
        QVERIFY2(expected.size() == labels.size(),
                 qPrintable(QStringLiteral("%1 labels end inside a cycle").arg(labels.size())));
        QCOMPARE(labels, expected);
        const QList<int> gaps = expandGaps(pattern, int(labels.size()) - 1);
        for (int j = 0; j + 1 < dayOfTreatment.size(); ++j)
            QVERIFY2(gaps.value(j) == dayOfTreatment.at(j + 1) - dayOfTreatment.at(j),
                     qPrintable(QStringLiteral("'%1' is followed by '%2' after %3 days, the pattern gives %4")
                                    .arg(labels.at(j), labels.at(j + 1))
                                    .arg(dayOfTreatment.at(j + 1) - dayOfTreatment.at(j))
                                    .arg(gaps.value(j))));
    }

    // --- notes ----------------------------------------------------------------------------------

    // A caution note that forbids a drug ("... dosetaksel verilmez") speaks of a drug the protocol
    // gives.
    void cautionNotesNameTheProtocolsDrugs()
    {
        const QStringList drugs = column(QStringLiteral("SELECT DISTINCT ILAC FROM t_kur_detay WHERE STATU=1"));
        QStringList wrong;
        for (const QStringList& r : rows(QStringLiteral("SELECT ID, NOT_1, ACIKLAMA FROM t_kur ORDER BY ID"))) {
            const QStringList own = column(QStringLiteral("SELECT ILAC FROM t_kur_detay WHERE KUR_ID=%1").arg(r.value(0)));
            const QString notes = turkishLower(r.value(1) + QLatin1Char(' ') + r.value(2));
            for (const QString& drug : drugs)
                if (!own.contains(drug) && notes.contains(turkishLower(drug) + QLatin1String(" verilmez")))
                    wrong << r.value(0) + QLatin1Char(' ') + drug;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(listed(wrong)));
    }

    // A note that owns a drug's premedication names a drug of its protocol that has a text in use,
    // so the marker is never stale or misspelled.
    void premedicationMarkersNameTheProtocolsDrugs()
    {
        const QStringList drugs = column(QStringLiteral("SELECT DISTINCT ILAC FROM t_kur_detay WHERE STATU=1"));
        QStringList wrong;
        for (const QStringList& r : rows(QStringLiteral("SELECT ID, ACIKLAMA FROM t_kur WHERE ACIKLAMA IS NOT NULL ORDER BY ID"))) {
            const QStringList own = column(QStringLiteral("SELECT ILAC FROM t_kur_detay WHERE KUR_ID=%1").arg(r.value(0)));
            for (const QString& drug : drugs) {
                if (!r.value(1).contains(premedicationMarker(drug)))
                    continue;
                const long long active = scalar(QStringLiteral(
                    "SELECT COUNT(*) FROM t_ilac_premedikasyon WHERE STATUS=1 AND ILAC_ADI='%1'").arg(QString(drug).replace(QLatin1Char('\''), QLatin1String("''"))));
                if (!own.contains(drug) || active != 1)
                    wrong << r.value(0) + QLatin1Char(' ') + drug;
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(listed(wrong)));
    }

    void protocolPremedicationWins_data()
    {
        QTest::addColumn<int>("kur");
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("absent");
        const QString threeDays = QStringLiteral("başlanarak 3 gün");
        QTest::newRow("TAX 327") << 500 << QStringLiteral("12, 3 ve 1 saat önce") << threeDays;
        QTest::newRow("CHAARTED") << 501 << QStringLiteral("12, 3 ve 1 saat önce") << threeDays;
        QTest::newRow("FLOT") << 39 << QStringLiteral("tek gün İV deksametazon") << threeDays;
        QTest::newRow("docetaxel 100") << 6 << threeDays << QStringLiteral("12, 3 ve 1 saat önce");
        QTest::newRow("TCH") << 8 << threeDays << QStringLiteral("12, 3 ve 1 saat önce");
        QTest::newRow("TPF") << 542 << threeDays << QStringLiteral("12, 3 ve 1 saat önce");
    }
    // The course's premedication text: the protocol note, then the text in use of each of its drugs
    // that the note does not own. Where the note gives docetaxel's schedule, only that one prints.
    void protocolPremedicationWins()
    {
        QFETCH(int, kur);
        QFETCH(QString, present);
        QFETCH(QString, absent);
        const auto found = rows(QStringLiteral("SELECT IFNULL(ACIKLAMA,'') FROM t_kur WHERE ID=%1").arg(kur));
        QCOMPARE(found.size(), 1);
        const QString note = found.first().value(0);
        QString text = note;
        for (const QStringList& r : rows(QStringLiteral(
                 "SELECT ILAC_ADI, PREMEDIKASYON FROM t_ilac_premedikasyon WHERE STATUS=1 AND ILAC_ADI IN "
                 "(SELECT ILAC FROM t_kur_detay WHERE KUR_ID=%1) ORDER BY ID").arg(kur)))
            if (!note.contains(premedicationMarker(r.value(0))))
                text += QStringLiteral("\r\n*** %1 Adlı İlacın Premedikasyonu;\r\n%2").arg(r.value(0), r.value(1));
        QVERIFY2(text.contains(present), qPrintable(text));
        QVERIFY2(!text.contains(absent), qPrintable(text));
    }

    // --- diagnoses ------------------------------------------------------------------------------

    void icdCodesUnique()
    {
        const QStringList twice = column(QStringLiteral(
            "SELECT ICD_ALT FROM t_tani_icd GROUP BY ICD_ALT HAVING COUNT(*) > 1"));
        QVERIFY2(twice.isEmpty(), qPrintable(listed(twice)));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM t_tani_icd WHERE ICD_ALT IS NULL OR ICD_ALT=''")), 0LL);
    }

    void pathologyCodesExist()
    {
        const QStringList missing = column(QStringLiteral(
            "SELECT DISTINCT IFNULL(ICD_ALT,'<null>') FROM t_tani_patoloji "
            "WHERE ICD_ALT IS NULL OR ICD_ALT NOT IN (SELECT ICD_ALT FROM t_tani_icd WHERE ICD_ALT IS NOT NULL)"));
        QVERIFY2(missing.isEmpty(), qPrintable(listed(missing)));
    }
};

QTEST_APPLESS_MAIN(TstReferenceData)
#include "tst_reference_data.moc"
