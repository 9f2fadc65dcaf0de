// The main window's menu item "Premedikasyon Tanım Bilgisi" opens TF_Premedikasyon modally in drug
// mode; the user works in it, closes it, and it is gone with its bookkeeping done.

#include "premedication_fixture.h"
#include "premedication_registration.h"

#include <QMdiArea>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;
using Col = PremedicationListModel::Column;

class TstPremedicationMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void menuItemOpensTheWindowModally();
};

void TstPremedicationMenu::menuItemOpensTheWindowModally()
{
    PremedEnv env;
    QCOMPARE(env.seedDrugs({"1|Paklitaksel|a|1", "2|Paklitaksel|b|0", "3|Sisplatin|c|0"}), QString());

    // The modal windows of the run: the login (when the main window shows one) is passed with the
    // database opened; the premedication window is driven as a user would.
    QPointer<TF_Premedikasyon> seen;
    QString seenState;
    auto driver = [&](QDialog& d) -> int {
        auto* w = qobject_cast<TF_Premedikasyon*>(&d);
        if (!w) {
            zev::test::useDatabase(env.connection, env.dir);
            if (!env.connection.isOpen())
                env.connection.open();
            return int(QDialog::Accepted);
        }
        seen = w;
        seenState = QStringLiteral("%1 mode %2 rows %3 parent %4 idle %5")
                        .arg(w->windowTitle())
                        .arg(w->ListMode())
                        .arg(w->Tree_Pre_->model()->rowCount())
                        .arg(w->parentWidget() == env.Shell::window.get())
                        .arg(env.context->idleTimerEnabled());
        if (!showActive(*w))
            return int(QDialog::Rejected);
        focusCell(*w, 1, Col::Tree_Pre_2);
        QTest::keyClick(w->Tree_Pre_, Qt::Key_D, Qt::ControlModifier);  // refused: two active texts
        QTest::keyClick(w->Tree_Pre_, Qt::Key_Up);
        QTest::keyClick(w->Tree_Pre_, Qt::Key_D, Qt::ControlModifier);  // the first one off
        QTest::keyClick(w->Tree_Pre_, Qt::Key_Down);
        QTest::keyClick(w->Tree_Pre_, Qt::Key_D, Qt::ControlModifier);  // the second one on
        env.dialogs.answerAsk(true);
        QTest::keyClick(w->Tree_Pre_, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(w->Tree_Pre_, Qt::Key_F4, Qt::ControlModifier);  // "&Kapat"
        return w->result();
    };
    env.dialogs.answerModal(driver);
    env.dialogs.answerModal(driver);
    TF_Main& main = env.startMain();
    QVERIFY(!main.exitRequested());
    registerPremedicationWindow(main);
    QVERIFY(main.mm_PremedikasyonTanim->isEnabled());
    env.dialogs.clear();
    env.dialogs.answerModal(driver);

    main.mm_PremedikasyonTanim->trigger();

    QCOMPARE(seenState, QStringLiteral("Premedikasyon Seçim Ekranı mode 0 rows 3 parent 1 idle 0"));
    const QList<ScriptedDialogs::Entry> modal = env.dialogs.entries(Kind::Modal);
    QCOMPARE(modal.size(), 1);
    QCOMPARE(modal[0].detail, QStringLiteral("zev::TF_Premedikasyon"));
    QVERIFY(!seen);  // discarded after its modal run
    QVERIFY(main.mdiArea->subWindowList().isEmpty());
    QVERIFY(env.context->idleTimerEnabled());
    QCOMPARE(env.context->qtmp_premedikasyon.sql(), QString());
    QCOMPARE(env.drugTable(), (QStringList{"1|Paklitaksel|a|0", "2|Paklitaksel|b|1", "3|Sisplatin|c|0"}));
    QCOMPARE(env.boxes(Kind::Inform), (QStringList{
                                          "Uyarı|Paklitaksel Adlı İlaç İçin İki Seçim Yapılmıştır. Düzeltiniz.",
                                          "Bilgi|İşleminiz Başarı İle Tamamlandı",
                                      }));
}

QTEST_MAIN(TstPremedicationMenu)
#include "premedication_menu_tests.moc"
