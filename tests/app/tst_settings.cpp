// Stored settings: the scrambled login name, the password hash and "Ayarlar.ini".

#include "password_hash.h"
#include "scramble.h"
#include "settings_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zev;

class TstSettings : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString userFile() const { return m_dir.filePath(QStringLiteral("user.ini")); }

private slots:
    void init() { QFile::remove(userFile()); QFile::remove(m_dir.filePath(QStringLiteral("Ayarlar.ini"))); }

    void scrambleIsReversible_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << "Ali.Veli";
        QTest::newRow("turkish letters") << "Şükrü.Çığöİı";
        QTest::newRow("codes near 255") << QString::fromUtf8("ÿþý\u00ff\u00fe");
        QTest::newRow("empty") << "";
        QTest::newRow("symbols") << "a\tb'\"\\%$";
    }
    void scrambleIsReversible()
    {
        QFETCH(QString, text);
        const QString enc = ScrambleText(1, text);
        QCOMPARE(ScrambleText(0, enc), text);
        if (!text.isEmpty())
            QVERIFY(enc != text);
        for (QChar c : enc)  // a valid string: no NUL, no control characters
            QVERIFY(c.isPrint());
        QCOMPARE(ScrambleText(7, text), text);  // other modes leave the text as it is
    }

    void everyByteSurvivesTheShift()
    {
        // All 256 byte values as they arise from UTF-8: shift and back for every key.
        for (int key : {1, 255, 256, 1907, -3}) {
            const QString text = QString::fromUtf8("\x01\x7f\xc3\xbf\xc4\xb1\xef\xbf\xbd");
            QCOMPARE(ScrambleText(0, ScrambleText(1, text, key), key), text);
        }
    }

    void passwordHash()
    {
        const QString stored = hashPassword(QStringLiteral("Gizli.123"), 1000);
        QVERIFY(verifyPassword(QStringLiteral("Gizli.123"), stored));
        QVERIFY(!verifyPassword(QStringLiteral("gizli.123"), stored));  // case-sensitive
        QVERIFY(!verifyPassword(QString(), stored));
        QVERIFY(!stored.contains(QStringLiteral("Gizli")));
        QVERIFY(!stored.contains(ScrambleText(1, QStringLiteral("Gizli.123"))));
        // Salted: the same password gives another stored value.
        QVERIFY(hashPassword(QStringLiteral("Gizli.123"), 1000) != stored);
        QVERIFY(!verifyPassword(QStringLiteral("x"), QStringLiteral("garbage")));
        QVERIFY(!verifyPassword(QStringLiteral("x"), QString()));
    }

    void emptyStoreMeansDefaults()
    {
        SettingsStore s(m_dir.path(), userFile());
        QCOMPARE(s.loginName(), QString());
        QVERIFY(s.defaultPasswordInForce());
        QVERIFY(s.passwordMatches(QStringLiteral("4826TZB")));
        QVERIFY(!s.passwordMatches(QStringLiteral("4826tzb")));
        QCOMPARE(s.loginChoice(), QString());
        QCOMPARE(s.style(), QString());
        QCOMPARE(s.databasePassword(), QStringLiteral("0p9o8i7u6y5t4r3ş2ğ1."));
    }

    void valuesPersist()
    {
        {
            SettingsStore s(m_dir.path(), userFile());
            s.setLoginName(QStringLiteral("İsmail.Işık"));
            s.setPassword(QStringLiteral("Yeni.Şifre1"));
            s.setPasswordHint(QStringLiteral("ilk okulum"));
            s.setLoginChoice(QStringLiteral("1"));
            s.setShareAddress(QStringLiteral("//sunucu/paylasim/zev_vt.mde"));
            s.setStyle(QStringLiteral("Default"));
        }
        SettingsStore s(m_dir.path(), userFile());
        QCOMPARE(s.loginName(), QStringLiteral("İsmail.Işık"));
        QVERIFY(s.passwordMatches(QStringLiteral("Yeni.Şifre1")));
        QVERIFY(!s.defaultPasswordInForce());
        QCOMPARE(s.passwordHint(), QStringLiteral("ilk okulum"));
        QCOMPARE(s.loginChoice(), QStringLiteral("1"));
        QCOMPARE(s.shareAddress(), QStringLiteral("//sunucu/paylasim/zev_vt.mde"));
        QCOMPARE(s.style(), QStringLiteral("Default"));
        // The file holds neither the name nor the password in the clear.
        QFile f(userFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString raw = QString::fromUtf8(f.readAll());
        QVERIFY(!raw.contains(QStringLiteral("Yeni")));
        QVERIFY(!raw.contains(QStringLiteral("smail")));
    }

    void defaultPasswordChosenAgainIsStillDefault()
    {
        SettingsStore s(m_dir.path(), userFile());
        s.setPassword(QStringLiteral("4826TZB"));
        QVERIFY(s.defaultPasswordInForce());
    }
};

QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
