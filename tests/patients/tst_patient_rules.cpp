// The rules of the patient records without widgets.

#include "patient_rules.h"

#include <QLocale>
#include <QTest>

using namespace zev::patients;

class TstPatientRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void ageCountsCompletedYears_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("age");
        QTest::newRow("New Year's Eve birthday still ahead") << QDate(1960, 12, 31) << QDate(2026, 12, 25) << 65;
        QTest::newRow("on the birthday") << QDate(1960, 12, 31) << QDate(2026, 12, 31) << 66;
        QTest::newRow("the day before the birthday") << QDate(1980, 6, 15) << QDate(2026, 6, 14) << 45;
        QTest::newRow("born on New Year's Eve, New Year's Day") << QDate(1960, 12, 31) << QDate(2024, 1, 1) << 63;
        QTest::newRow("birthday passed") << QDate(1980, 6, 15) << QDate(2026, 12, 23) << 46;
        QTest::newRow("29 February, 28 February of a common year") << QDate(1960, 2, 29) << QDate(2025, 2, 28) << 65;
        QTest::newRow("29 February, 27 February of a common year") << QDate(1960, 2, 29) << QDate(2025, 2, 27) << 64;
        QTest::newRow("29 February, in a leap year") << QDate(1960, 2, 29) << QDate(2024, 2, 28) << 63;
        QTest::newRow("born last 31 December, 1 January") << QDate(2025, 12, 31) << QDate(2026, 1, 1) << 0;
        QTest::newRow("first birthday") << QDate(2025, 12, 31) << QDate(2026, 12, 31) << 1;
        QTest::newRow("born this year") << QDate(2026, 2, 1) << QDate(2026, 12, 23) << 0;
        QTest::newRow("born today") << QDate(2026, 12, 23) << QDate(2026, 12, 23) << 0;
        QTest::newRow("born tomorrow") << QDate(2026, 12, 24) << QDate(2026, 12, 23) << -1;
        QTest::newRow("born next year") << QDate(2027, 1, 5) << QDate(2026, 12, 23) << -1;
        QTest::newRow("no birth date") << QDate() << QDate(2026, 12, 23) << 0;
    }
    void ageCountsCompletedYears()
    {
        QFETCH(QDate, birth);
        QFETCH(QDate, today);
        QFETCH(int, age);
        QCOMPARE(YearsSinceDate(birth, today), age);
    }

    void stagesInStagingOrder_data()
    {
        QTest::addColumn<QStringList>("stored");  // in the table's order
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("delivered stages")
            << QStringList{"IIIC", "IB", "IIA", "IIIA", "0", "IA", "IIB", "IIIB", "IV", "Okült karsinom", "IA1", "IA2",
                           "IA3", "IVA", "IVB", "I", "IIC", "IVC", "III", "II", "0a", "0is"}
            << QStringList{"Okült karsinom", "0", "0a", "0is", "I", "IA", "IA1", "IA2", "IA3", "IB", "II", "IIA", "IIB",
                           "IIC", "III", "IIIA", "IIIB", "IIIC", "IV", "IVA", "IVB", "IVC"};
        QTest::newRow("with the word Evre") << QStringList{"EVRE IV", "EVRE IIB", "EVRE I", "EVRE IIA"}
                                            << QStringList{"EVRE I", "EVRE IIA", "EVRE IIB", "EVRE IV"};
        QTest::newRow("IV before IVA, not after V") << QStringList{"IVA", "IV", "III"} << QStringList{"III", "IV", "IVA"};
        QTest::newRow("other texts last, as given") << QStringList{"Bilinmiyor", "II", "Yaygın", "I"}
                                                    << QStringList{"I", "II", "Bilinmiyor", "Yaygın"};
    }
    void stagesInStagingOrder()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, sorted);
        QCOMPARE(sortStages(stored), sorted);
    }

    void limitsIncludeBothEnds_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<bool>("outside");
        QTest::newRow("lower end") << 30.0 << 30.0 << 200.0 << false;
        QTest::newRow("upper end") << 200.0 << 30.0 << 200.0 << false;
        QTest::newRow("below") << 29.0 << 30.0 << 200.0 << true;
        QTest::newRow("above") << 201.0 << 30.0 << 200.0 << true;
        QTest::newRow("no hospital definition") << 70.0 << 0.0 << 0.0 << true;
        QTest::newRow("fractional limit") << 30.0 << 30.5 << 200.0 << true;
    }
    void limitsIncludeBothEnds()
    {
        QFETCH(double, value);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(bool, outside);
        QCOMPARE(outsideLimits(value, lower, upper), outside);
    }

    void limitMessageNamesTheMeasure_data()
    {
        QTest::addColumn<QString>("measure");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<QString>("message");
        QTest::newRow("weight")
            << "Kilo" << 250.0 << 30.0 << 200.0
            << "Girilen Kilo 250 Değeri Hastane Tanımda Girilen Kilo 30 - 200 Değerleri Arasında Olmalıdır.";
        QTest::newRow("height with a fraction")
            << "Boy" << 90.0 << 100.5 << 220.0
            << "Girilen Boy 90 Değeri Hastane Tanımda Girilen Boy 100,5 - 220 Değerleri Arasında Olmalıdır.";
        QTest::newRow("no limits") << "Kilo" << 70.0 << 0.0 << 0.0
                                   << "Girilen Kilo 70 Değeri Hastane Tanımda Girilen Kilo 0 - 0 Değerleri Arasında Olmalıdır.";
    }
    void limitMessageNamesTheMeasure()
    {
        QFETCH(QString, measure);
        QFETCH(double, value);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(QString, message);
        QCOMPARE(limitMessage(measure, value, lower, upper), message);
    }

    void alcoholTotal_data()
    {
        QTest::addColumn<QString>("yearsText");
        QTest::addColumn<double>("years");
        QTest::addColumn<double>("days");
        QTest::addColumn<double>("drinks");
        QTest::addColumn<QString>("label");
        QTest::newRow("every 2 days, 3 drinks, 10 years") << "10" << 10.0 << 2.0 << 3.0 << "5475 Standart Alkol/10 Yıl";
        QTest::newRow("rounded to whole") << "1" << 1.0 << 7.0 << 1.0 << "52 Standart Alkol/1 Yıl";  // 52,14
        QTest::newRow("half rounds up") << "1" << 1.0 << 730.0 << 1.0 << "1 Standart Alkol/1 Yıl";   // 0,5
        QTest::newRow("a zero total shows as nothing") << "5" << 5.0 << 3.0 << 0.0 << " Standart Alkol/5 Yıl";
        QTest::newRow("no days: no label") << "5" << 5.0 << 0.0 << 2.0 << "";
    }
    void alcoholTotal()
    {
        QFETCH(QString, yearsText);
        QFETCH(double, years);
        QFETCH(double, days);
        QFETCH(double, drinks);
        QFETCH(QString, label);
        QCOMPARE(alcoholTotalText(yearsText, years, days, drinks), label);
    }

    void tnmJoinsWithoutSeparators()
    {
        QCOMPARE(joinTnm("T2", "N1", "M0"), QString("T2N1M0"));
        QCOMPARE(joinTnm("T1a", "", "M1"), QString("T1aM1"));
    }
};

QTEST_GUILESS_MAIN(TstPatientRules)
#include "tst_patient_rules.moc"
