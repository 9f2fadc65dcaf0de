// The questions about a typed height, weight and body surface area, with Turkish regional settings.

#include "body_measure_rules.h"

#include <QLocale>
#include <QTest>

using namespace zev::course;

class TstBodyMeasureRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void heightAndWeight_data()
    {
        QTest::addColumn<QString>("measure");  // "Boy" or "Kilo"
        QTest::addColumn<double>("value");     // -1: the field is empty
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("previous");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<QString>("limitMessage");
        QTest::addColumn<bool>("zero");
        QTest::addColumn<QString>("boundQuestion");
        QTest::addColumn<QString>("differenceMessage");
        const QString none;

        QTest::newRow("height outside the limits: the message only")
            << "Boy" << 230.0 << 100.0 << 220.0 << 170.0 << false
            << "Girilen Boy 230 Değeri Hastane Tanımda Girilen Boy 100 - 220 Değerleri Arasında Olmalıdır." << false
            << none << none;
        QTest::newRow("height below the limits")
            << "Boy" << 95.0 << 100.0 << 220.0 << 0.0 << false
            << "Girilen Boy 95 Değeri Hastane Tanımda Girilen Boy 100 - 220 Değerleri Arasında Olmalıdır." << false
            << none << none;
        QTest::newRow("height at the limits") << "Boy" << 220.0 << 100.0 << 220.0 << 0.0 << false << none << false
                                              << "Hastanın Boyu (220) 190 cm'den büyük işleme devam etmek istiyor musunuz?"
                                              << none;
        QTest::newRow("135 asks the 140 cm question")
            << "Boy" << 135.0 << 100.0 << 220.0 << 0.0 << false << none << false
            << "Hastanın Boyu (135) 140 cm'den küçük işleme devam etmek istiyor musunuz?" << none;
        QTest::newRow("195 asks the 190 cm question")
            << "Boy" << 195.0 << 100.0 << 220.0 << 0.0 << false << none << false
            << "Hastanın Boyu (195) 190 cm'den büyük işleme devam etmek istiyor musunuz?" << none;
        QTest::newRow("170 asks nothing") << "Boy" << 170.0 << 100.0 << 220.0 << 0.0 << false << none << false << none << none;
        QTest::newRow("140 is inside the bounds")
            << "Boy" << 140.0 << 100.0 << 220.0 << 0.0 << false << none << false << none << none;
        QTest::newRow("190 is inside the bounds") << "Boy" << 190.0 << 100.0 << 220.0 << 0.0 << false << none << false << none
                                                  << none;
        QTest::newRow("no hospital limits: every height")
            << "Boy" << 170.0 << 0.0 << 0.0 << 0.0 << false
            << "Girilen Boy 170 Değeri Hastane Tanımda Girilen Boy 0 - 0 Değerleri Arasında Olmalıdır." << false << none
            << none;
        QTest::newRow("0 skips every question") << "Boy" << 0.0 << 100.0 << 220.0 << 170.0 << false << none << true << none
                                                << none;
        QTest::newRow("0 with no hospital limits") << "Boy" << 0.0 << 0.0 << 0.0 << 170.0 << false << none << true << none
                                                   << none;
        QTest::newRow("empty height does nothing") << "Boy" << -1.0 << 100.0 << 220.0 << 170.0 << true << none << false
                                                   << none << none;
        QTest::newRow("176 after 170: 6 cm")
            << "Boy" << 176.0 << 100.0 << 220.0 << 170.0 << false << none << false << none
            << "Bir Önceki Boy Değeri (170) İle Girilen Boy Değeri (176) Arasında 6 cm Fark Vardır.";
        QTest::newRow("164 after 170: 6 cm")
            << "Boy" << 164.0 << 100.0 << 220.0 << 170.0 << false << none << false << none
            << "Bir Önceki Boy Değeri (170) İle Girilen Boy Değeri (164) Arasında 6 cm Fark Vardır.";
        QTest::newRow("175 after 170: 5 cm is reported")
            << "Boy" << 175.0 << 100.0 << 220.0 << 170.0 << false << none << false << none
            << "Bir Önceki Boy Değeri (170) İle Girilen Boy Değeri (175) Arasında 5 cm Fark Vardır.";
        QTest::newRow("174 after 170 shows nothing") << "Boy" << 174.0 << 100.0 << 220.0 << 170.0 << false << none << false
                                                     << none << none;
        QTest::newRow("no previous height") << "Boy" << 176.0 << 100.0 << 220.0 << 0.0 << false << none << false << none
                                            << none;
        QTest::newRow("bound question, then the difference")
            << "Boy" << 195.0 << 100.0 << 220.0 << 180.0 << false << none << false
            << "Hastanın Boyu (195) 190 cm'den büyük işleme devam etmek istiyor musunuz?"
            << "Bir Önceki Boy Değeri (180) İle Girilen Boy Değeri (195) Arasında 15 cm Fark Vardır.";

        QTest::newRow("weight outside the limits")
            << "Kilo" << 72.5 << 80.0 << 150.0 << 70.0 << false
            << "Girilen Kilo 72,5 Değeri Hastane Tanımda Girilen Kilo 80 - 150 Değerleri Arasında Olmalıdır." << false
            << none << none;
        QTest::newRow("45 asks the 50 kg question")
            << "Kilo" << 45.0 << 30.0 << 200.0 << 0.0 << false << none << false
            << "Hastanın Kilosu (45) 50 kg'dan küçük işleme devam etmek istiyor musunuz?" << none;
        QTest::newRow("105 asks the 100 kg question")
            << "Kilo" << 105.0 << 30.0 << 200.0 << 0.0 << false << none << false
            << "Hastanın Kilosu (105) 100 kg'dan büyük işleme devam etmek istiyor musunuz?" << none;
        QTest::newRow("50 is inside the bounds")
            << "Kilo" << 50.0 << 30.0 << 200.0 << 0.0 << false << none << false << none << none;
        QTest::newRow("100 is inside the bounds") << "Kilo" << 100.0 << 30.0 << 200.0 << 0.0 << false << none << false
                                                  << none << none;
        QTest::newRow("76 after 70: 6 kg")
            << "Kilo" << 76.0 << 30.0 << 200.0 << 70.0 << false << none << false << none
            << "Bir Önceki Kilo Değeri (70) İle Girilen Kilo Değeri (76) Arasında 6 kg Fark Vardır.";
        QTest::newRow("74,5 after 70: 4,5 kg shows nothing")
            << "Kilo" << 74.5 << 30.0 << 200.0 << 70.0 << false << none << false << none << none;
        QTest::newRow("0 kg skips every question") << "Kilo" << 0.0 << 30.0 << 200.0 << 70.0 << false << none << true
                                                   << none << none;
        QTest::newRow("empty weight does nothing") << "Kilo" << -1.0 << 30.0 << 200.0 << 70.0 << true << none << false
                                                   << none << none;
    }
    void heightAndWeight()
    {
        QFETCH(QString, measure);
        QFETCH(double, value);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(double, previous);
        QFETCH(bool, skip);
        QFETCH(QString, limitMessage);
        QFETCH(bool, zero);
        QFETCH(QString, boundQuestion);
        QFETCH(QString, differenceMessage);
        const std::optional<double> typed = value < 0 ? std::nullopt : std::optional<double>(value);
        const MeasureLimits limits{lower, upper};
        const MeasureCheck c = measure == QLatin1String("Boy") ? CheckHeight(typed, limits, previous)
                                                                 : CheckWeight(typed, limits, previous);
        QCOMPARE(c.skip, skip);
        QCOMPARE(c.limitMessage, limitMessage);
        QCOMPARE(c.zero, zero);
        QCOMPARE(c.boundQuestion, boundQuestion);
        QCOMPARE(c.differenceMessage, differenceMessage);
    }

    void bsaChange_data()
    {
        QTest::addColumn<double>("typed");  // -1: the field is empty
        QTest::addColumn<double>("previous");
        QTest::addColumn<bool>("compared");
        QTest::addColumn<QString>("question");
        QTest::newRow("1,90 after 1,80 asks")
            << 1.90 << 1.80 << true
            << "Hastanın daha önceki VYA değeri 1,8 iken şu anda 1,9 olarak belirlendi.1,9 Vya ile Devam Edilsin Mi?";
        QTest::newRow("1,70 after 1,80 asks")
            << 1.70 << 1.80 << true
            << "Hastanın daha önceki VYA değeri 1,8 iken şu anda 1,7 olarak belirlendi.1,7 Vya ile Devam Edilsin Mi?";
        QTest::newRow("1,88 after 1,80 does not") << 1.88 << 1.80 << true << QString();
        QTest::newRow("1,89 after 1,80, the bound") << 1.89 << 1.80 << true << QString();
        QTest::newRow("1,71 after 1,80, the bound") << 1.71 << 1.80 << true << QString();
        QTest::newRow("2,31 after 2,2, the bound") << 2.31 << 2.2 << true << QString();
        QTest::newRow("2,32 after 2,2 asks")
            << 2.32 << 2.2 << true
            << "Hastanın daha önceki VYA değeri 2,2 iken şu anda 2,32 olarak belirlendi.2,32 Vya ile Devam Edilsin Mi?";
        QTest::newRow("no previous BSA") << 2.5 << 0.0 << false << QString();
        QTest::newRow("typed 0") << 0.0 << 1.80 << false << QString();
        QTest::newRow("field empty") << -1.0 << 1.80 << false << QString();
    }
    void bsaChange()
    {
        QFETCH(double, typed);
        QFETCH(double, previous);
        QFETCH(bool, compared);
        QFETCH(QString, question);
        const BsaChangeCheck c = CheckBsaChange(typed < 0 ? std::nullopt : std::optional<double>(typed), previous);
        QCOMPARE(c.compared, compared);
        QCOMPARE(c.question, question);
    }
};

QTEST_GUILESS_MAIN(TstBodyMeasureRules)
#include "tst_body_measure_rules.moc"
