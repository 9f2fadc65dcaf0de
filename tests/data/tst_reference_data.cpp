// The delivered reference data, read from the built database: the protocol catalogue hangs
// together as the course window reads it (protocol, detail row, drug lines, day entries,
// repetition interval), every catalogue drug has a monograph, the premedication texts name
// catalogue drugs with at most one text in use per drug, and the city and diagnosis lists are
// complete and consistent.

#include "temp_program_dir.h"

#include <QFileInfo>
#include <QSet>
#include <QTest>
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

}  // namespace

class TstReferenceData : public QObject {
    Q_OBJECT

    sqlite3* m_db = nullptr;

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
        const QString path = zev::test::builtDatabasePath();
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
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
