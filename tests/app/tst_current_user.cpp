// The signed-in user's record: texts are cut to their column lengths when stored.

#include "current_user.h"

#include <QTest>

using namespace zev;

class TstCurrentUser : public QObject {
    Q_OBJECT

private slots:
    void lengthsAreCut_data();
    void lengthsAreCut();
    void logoFlag();
};

void TstCurrentUser::lengthsAreCut_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    const QString name50 = QString("ayşe.") + QString(45, QChar(u'ğ'));
    QTest::newRow("user name of 50") << "UserName" << name50 << name50;
    QTest::newRow("user name of 51") << "UserName" << name50 + "x" << name50;
    QTest::newRow("short user name") << "UserName" << "ali.veli" << "ali.veli";
    QTest::newRow("log no of 8") << "LogNo" << "12345678" << "12345678";
    QTest::newRow("log no of 11") << "LogNo" << "12345678901" << "12345678";
    QTest::newRow("doctor no of 9") << "DoctorNo" << "ABCDEFGHI" << "ABCDEFGH";
    QTest::newRow("doctor no of 3") << "DoctorNo" << "104" << "104";
    QTest::newRow("empty") << "LogNo" << "" << "";
}

void TstCurrentUser::lengthsAreCut()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, expected);

    CurrentUser u;
    if (field == "UserName") {
        u.setUserName(value);
        QCOMPARE(u.userName(), expected);
    } else if (field == "LogNo") {
        u.setLogNo(value);
        QCOMPARE(u.logNo(), expected);
    } else {
        u.setDoctorNo(value);
        QCOMPARE(u.doctorNo(), expected);
    }
}

void TstCurrentUser::logoFlag()
{
    CurrentUser u;
    QCOMPARE(u.weightMax(), 0.0);
    QCOMPARE(u.heightMin(), 0.0);
    u.setLogoFlag(true);
    QCOMPARE(u.logoFlag(), QStringLiteral("Y"));
    QVERIFY(u.hasLogo());
    u.setLogoFlag(false);
    QCOMPARE(u.logoFlag(), QStringLiteral("N"));
    QVERIFY(!u.hasLogo());
}

QTEST_MAIN(TstCurrentUser)
#include "tst_current_user.moc"
