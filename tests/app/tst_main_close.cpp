// Closing the main window: the close question, child windows that refuse, the "Çıkış Yapıldı"
// row in T_LOG and what the window's destruction closes.

#include "shell_fixture.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;

class TstMainClose : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void closeQuestion_data();
    void closeQuestion();
    void closeRefusedByAChildWindow();
    void closeShortcutWhileAChildWindowIsActive();
    void logRowOnClose_data();
    void logRowOnClose();
    void noLogRowWithoutLogNo();
    void writeLogRowReconnectsAfterIdleDisconnect();
    void destructionClosesLookupsAndConnection();
};

// --- closing ---

void TstMainClose::closeQuestion_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<bool>("yes");
    QTest::newRow("menu, No") << true << false;
    QTest::newRow("menu, Yes") << true << true;
    QTest::newRow("frame, No") << false << false;
    QTest::newRow("frame, Yes") << false << true;
}

void TstMainClose::closeQuestion()
{
    QFETCH(bool, fromMenu);
    QFETCH(bool, yes);

    Shell s;
    TF_Main& w = s.start();
    s.context->currentUser().setLogNo("4711");
    s.context->currentUser().setUserName("ayse.yilmaz");
    w.show();
    QSignalSpy terminated(&w, &TF_Main::terminated);
    s.dialogs.answerAsk(yes);
    if (fromMenu)
        w.mm_Kapat->trigger();
    else
        w.close();

    // One question, however the close was asked for.
    QCOMPARE(s.dialogs.count(Kind::Ask), 1);
    const auto* q = s.dialogs.last(Kind::Ask);
    QCOMPARE(q->title, QStringLiteral("Uyarı"));
    QCOMPARE(q->text, QStringLiteral("Uygulama Kapatılacaktır. Onaylıyor Musunuz?"));
    QCOMPARE(q->preselected, Dialogs::Preselect::No);

    QCOMPARE(w.isVisible(), !yes);
    QCOMPARE(terminated.count(), yes ? 1 : 0);
    QCOMPARE(s.rows("SELECT COUNT(*) FROM T_LOG WHERE OLAY='Çıkış Yapıldı'"), QStringList{yes ? "1" : "0"});

    if (!yes) {
        // Still running: the next close asks again.
        s.dialogs.answerAsk(true);
        w.close();
        QCOMPARE(s.dialogs.count(Kind::Ask), 2);
        QVERIFY(!w.isVisible());
        QCOMPARE(terminated.count(), 1);
    }
}

void TstMainClose::closeRefusedByAChildWindow()
{
    Shell s;
    TF_Main& w = s.start();
    s.context->currentUser().setLogNo("4711");
    w.show();
    QStringList log;
    w.registerWindow(TF_Main::ChildWindow::Course, fakeFactory("course", &log, true));
    w.mm_KurHazirlama->trigger();
    QSignalSpy terminated(&w, &TF_Main::terminated);
    s.dialogs.answerAsk(true);
    w.mm_Kapat->trigger();
    QVERIFY(log.contains("close course"));
    QVERIFY(w.isVisible());
    QCOMPARE(terminated.count(), 0);
    QCOMPARE(s.rows("SELECT COUNT(*) FROM T_LOG WHERE OLAY='Çıkış Yapıldı'"), QStringList{"0"});

    // Once the child lets go, closing asks again and ends the program.
    static_cast<FakeWindow*>(w.courseWindow())->setRefuse(false);
    s.dialogs.answerAsk(true);
    w.close();
    QCOMPARE(s.dialogs.count(Kind::Ask), 2);
    QVERIFY(!w.isVisible());
    QCOMPARE(terminated.count(), 1);
}

void TstMainClose::closeShortcutWhileAChildWindowIsActive()
{
    Shell s;
    TF_Main& w = s.start();
    QStringList log;
    w.registerWindow(TF_Main::ChildWindow::Course, fakeFactory("course", &log));
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.mm_KurHazirlama->trigger();
    w.courseWindow()->setFocus();
    s.dialogs.answerAsk(false);
    QTest::keyClick(w.courseWindow(), Qt::Key_F4, Qt::ControlModifier);
    // The program's close question, not the child window closing by itself.
    QCOMPARE(s.dialogs.texts(Kind::Ask), QStringList{"Uygulama Kapatılacaktır. Onaylıyor Musunuz?"});
    QVERIFY(!log.contains("close course"));
    QVERIFY(w.isVisible());
}

void TstMainClose::logRowOnClose_data()
{
    QTest::addColumn<QString>("logNo");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("expectedRow");

    QTest::newRow("plain") << "4711" << "ayse.yilmaz" << "4711|ayse.yilmaz|||2026-12-23 10:00:00|Çıkış Yapıldı";
    QTest::newRow("apostrophe in the name") << "12" << "o'neil.kaya" << "12|o'neil.kaya|||2026-12-23 10:00:00|Çıkış Yapıldı";
    QTest::newRow("cut to 8 digits") << "1234567890" << "ali.veli" << "12345678|ali.veli|||2026-12-23 10:00:00|Çıkış Yapıldı";
    QTest::newRow("not a number") << "TR-12" << "ali.veli" << "<null>|ali.veli|||2026-12-23 10:00:00|Çıkış Yapıldı";
    QTest::newRow("injection attempt") << "1);DELETE FROM T_LOG;--" << "x'); DELETE FROM T_LOG; --"
                                       << "<null>|x'); DELETE FROM T_LOG; --|||2026-12-23 10:00:00|Çıkış Yapıldı";
}

void TstMainClose::logRowOnClose()
{
    QFETCH(QString, logNo);
    QFETCH(QString, userName);
    QFETCH(QString, expectedRow);

    Shell s;
    QCOMPARE(s.exec("INSERT INTO T_LOG VALUES (1,'onceki','','','2026-12-22 09:00:00','Giriş Yapıldı')"), QString());
    TF_Main& w = s.start();
    s.context->currentUser().setLogNo(logNo);
    s.context->currentUser().setUserName(userName);
    s.dialogs.answerAsk(true);
    w.close();
    QVERIFY2(s.dialogs.count(Kind::Inform) == 0, qPrintable(s.dialogs.texts(Kind::Inform).join('\n')));
    QCOMPARE(s.rows("SELECT LOG_NO,KULLANICI,ACIKLAMA_1,ACIKLAMA_2,TARIH,OLAY FROM T_LOG WHERE OLAY='Çıkış Yapıldı'"),
             QStringList{expectedRow});
    // The earlier row, the login's and the exit's.
    QCOMPARE(s.rows("SELECT COUNT(*) FROM T_LOG"), QStringList{"3"});
}

void TstMainClose::noLogRowWithoutLogNo()
{
    // A login with the default password sets no LogNo; the window closes before its first show.
    Shell s;
    TF_Main& w = s.startWith(typeAndLogin(QStringLiteral("4826TZB"), QStringLiteral("ali.veli")));
    QVERIFY(!w.exitRequested());
    QCOMPARE(s.context->currentUser().logNo(), QString());
    s.dialogs.answerAsk(true);
    w.close();
    QVERIFY(!w.isVisible());
    QCOMPARE(s.rows("SELECT COUNT(*) FROM T_LOG"), QStringList{"0"});
}

void TstMainClose::writeLogRowReconnectsAfterIdleDisconnect()
{
    Shell s;
    TF_Main& w = s.start();
    s.context->currentUser().setLogNo("77");
    s.context->currentUser().setUserName("mehmet.demir");
    w.onIdleTick();
    QVERIFY(!s.connection.isOpen());
    s.clock.set(QDateTime(QDate(2027, 3, 1), QTime(8, 15, 30)));
    w.WriteLogRow(QStringLiteral("Giriş Yapıldı"));
    QCOMPARE(s.rows("SELECT LOG_NO,KULLANICI,TARIH,OLAY FROM T_LOG WHERE KULLANICI<>'Ayşe.Yılmaz'"),
             QStringList{"77|mehmet.demir|2027-03-01 08:15:30|Giriş Yapıldı"});
    QVERIFY(s.dialogs.entries().isEmpty());
}

void TstMainClose::destructionClosesLookupsAndConnection()
{
    Shell s;
    s.start();
    QVERIFY(s.connection.isOpen());
    s.window.reset();
    QVERIFY(!s.connection.isOpen());
    for (Dataset* q : {&s.context->qIl, &s.context->qIlce, &s.context->qTaniIcd, &s.context->qHastane,
                       &s.context->qDoktor})
        QVERIFY(!q->isOpen());
    // The context no longer drives a timer that is gone.
    s.context->setIdleTimerEnabled(true);
    QVERIFY(!s.context->idleTimerEnabled());
}

QTEST_MAIN(TstMainClose)
#include "tst_main_close.moc"
