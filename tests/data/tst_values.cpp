#include "turkish.h"
#include "values.h"

#include <QLocale>
#include <QTest>

using namespace zev;

class TstValues : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void parseDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("regional") << "23.12.2026" << "2026-12-23";
        QTest::newRow("regional, one digit") << "3.1.2026" << "2026-01-03";
        QTest::newRow("with time") << "23.12.2026 14:05:09" << "2026-12-23 14:05:09";
        QTest::newRow("stored form") << "2026-12-23" << "2026-12-23";
        QTest::newRow("empty date") << "30.01.1899" << "1899-01-30";
        QTest::newRow("no such day") << "31.02.2026" << "";
        QTest::newRow("text") << "yarın" << "";
    }
    void parseDate()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        const auto dt = values::parseDate(text);
        QCOMPARE(dt ? values::toStorage(*dt) : QString(), stored);
    }

    void parseNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("regional decimal") << "144,5" << true << 144.5;
        QTest::newRow("point decimal") << "144.5" << true << 144.5;
        QTest::newRow("whole") << "80" << true << 80.0;
        QTest::newRow("negative") << "-2,25" << true << -2.25;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("letters") << "12a" << false << 0.0;
    }
    void parseNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto v = values::parseNumber(text);
        QCOMPARE(bool(v), ok);
        if (ok)
            QCOMPARE(*v, value);
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<int>("digits");
        QTest::addColumn<double>("expected");
        QTest::newRow("2.5") << 2.5 << 0 << 2.0;
        QTest::newRow("3.5") << 3.5 << 0 << 4.0;
        QTest::newRow("-2.5") << -2.5 << 0 << -2.0;
        QTest::newRow("2.6") << 2.6 << 0 << 3.0;
        QTest::newRow("1.245 at 2") << 1.245 << 2 << 1.24;
        QTest::newRow("1.255 at 2") << 1.255 << 2 << 1.26;
    }
    void roundHalfEven()
    {
        QFETCH(double, v);
        QFETCH(int, digits);
        QFETCH(double, expected);
        QCOMPARE(values::roundHalfEven(v, digits), expected);
    }

    void oleDate()
    {
        QCOMPARE(values::oleDate(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
        QCOMPARE(values::oleDate(QDateTime(QDate(2026, 12, 24), QTime(12, 0))), 46380.5);
    }

    void textForms()
    {
        QCOMPARE(values::numberText(144.5), QStringLiteral("144,5"));
        QCOMPARE(values::numberText(80.0), QStringLiteral("80"));
        QCOMPARE(values::dateText(QDateTime(QDate(2026, 1, 3), QTime(0, 0))), QStringLiteral("03.01.2026"));
    }

    void foldEquatesTurkishI_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("ISMAIL/İsmail") << "ISMAIL" << "İsmail" << true;
        QTest::newRow("ılgaz/ILGAZ") << "ılgaz" << "ILGAZ" << true;
        QTest::newRow("ŞÜKRÜ/şükrü") << "ŞÜKRÜ" << "şükrü" << true;
        QTest::newRow("Çelik/celik") << "Çelik" << "celik" << false;
        QTest::newRow("Öz/oz") << "Öz" << "oz" << false;
    }
    void foldEquatesTurkishI()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(turkish::fold(a) == turkish::fold(b), same);
    }

    void turkishOrder()
    {
        QStringList words{"Zeki", "çiçek", "Cevap", "Dal", "ılık", "İnce", "Irmak", "ismail", "Ökkeş", "Osman", "şeker", "Sabri", "Üzüm", "Uğur", "ahmet", "Gül", "Ğ"};
        std::sort(words.begin(), words.end(), [](const QString& a, const QString& b) { return turkish::compare(a, b) < 0; });
        const QStringList expected{"ahmet", "Cevap", "çiçek", "Dal", "Gül", "Ğ", "ılık", "Irmak", "İnce", "ismail", "Osman", "Ökkeş", "Sabri", "şeker", "Uğur", "Üzüm", "Zeki"};
        QCOMPARE(words, expected);
        // The byte-level comparison used by the engine's collation agrees with the text one.
        for (int i = 0; i + 1 < expected.size(); ++i) {
            const QByteArray a = expected[i].toUtf8(), b = expected[i + 1].toUtf8();
            QVERIFY(turkish::compareUtf8(a.constData(), int(a.size()), b.constData(), int(b.size())) < 0);
        }
    }
};

QTEST_APPLESS_MAIN(TstValues)
#include "tst_values.moc"
