#include "field.h"
#include "turkish.h"
#include "values.h"

#include <QLocale>
#include <QTest>
#include <limits>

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

    void wholeNumbers_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("saturated");  // Field::asInteger's reading
        const qint64 max = std::numeric_limits<qint64>::max(), min = std::numeric_limits<qint64>::min();
        QTest::newRow("zero") << 0.0 << true << qint64(0) << qint64(0);
        QTest::newRow("negative") << -42.0 << true << qint64(-42) << qint64(-42);
        QTest::newRow("fraction") << 1.5 << false << qint64(0) << qint64(2);
        QTest::newRow("half to even") << 2.5 << false << qint64(0) << qint64(2);
        QTest::newRow("2^53") << 9007199254740992.0 << true << qint64(9007199254740992) << qint64(9007199254740992);
        QTest::newRow("lowest 64-bit") << -9223372036854775808.0 << true << min << min;
        QTest::newRow("2^63") << 9223372036854775808.0 << false << qint64(0) << max;
        QTest::newRow("1e30") << 1e30 << false << qint64(0) << max;
        QTest::newRow("-1e30") << -1e30 << false << qint64(0) << min;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false << qint64(0) << max;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false << qint64(0) << qint64(0);
    }
    void wholeNumbers()
    {
        QFETCH(double, v);
        QFETCH(bool, whole);
        QFETCH(qint64, value);
        QFETCH(qint64, saturated);
        const auto n = values::wholeNumber(v);
        QCOMPARE(n.has_value(), whole);
        if (whole)
            QCOMPARE(*n, value);
        QCOMPARE(values::saturatedInteger(v), saturated);
        QCOMPARE(Field(QStringLiteral("X"), QVariant(v), schema::ColType::Double).asInteger(), saturated);
    }

    void utf8KeepsALeadingByteOrderMark_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("mark first") << QByteArray("\xEF\xBB\xBFnot") << QStringLiteral("\uFEFFnot");
        QTest::newRow("mark alone") << QByteArray("\xEF\xBB\xBF") << QStringLiteral("\uFEFF");
        QTest::newRow("two marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") << QStringLiteral("\uFEFF\uFEFF");
        QTest::newRow("mark inside") << QByteArray("a\xEF\xBB\xBF") << QStringLiteral("a\uFEFF");
        QTest::newRow("Turkish letters") << QByteArray("\xC4\xB0smail I\xC5\x9F\xC4\xB1k") << QStringLiteral("İsmail Işık");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void utf8KeepsALeadingByteOrderMark()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(values::fromUtf8(bytes.constData(), bytes.size()), text);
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
