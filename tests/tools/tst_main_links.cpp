// The link panel in the main window: "Linkler" shows and hides it, the other menu commands hide
// it, and the calculator and "Kapat (Ctrl+F4)" leave it as it is.

#include "../app/shell_fixture.h"
#include "browser_fixture.h"
#include "link_panel.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include "dashboard_panel.h"
#include <QSettings>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;

class TstMainLinks : public QObject {
    Q_OBJECT
private slots:
    void linklerTogglesPanel();
    void menuItemsHidePanel_data();
    void menuItemsHidePanel();
    void addressFieldFollowsStatisticsPanel();

private:
    // A started main window with the real link panel; the sites are on this machine, refused.
    static LinkPanel* plugPanel(Shell& s);
};

LinkPanel* TstMainLinks::plugPanel(Shell& s)
{
    {
        QSettings ini(s.dir.filePath("Ayarlar.ini"), QSettings::IniFormat);
        const QString host = closedLocalHost();
        for (const char* key : {"AnaSayfa", "NCCN", "IlacEtkilesim", "KanserBilgi", "Outcome", "ESMO", "PubMed"})
            ini.setValue(QStringLiteral("Linkler/") + key, host);
        ini.setValue("Ayarlar/Calculator", "/bin/true");
    }
    registerLinkPanel(*s.window, *s.context);
    return qobject_cast<LinkPanel*>(s.window->linkPanel());
}

void TstMainLinks::linklerTogglesPanel()
{
    Shell s;
    TF_Main& w = s.start();
    w.show();
    QVERIFY(!w.mm_Linkler->isEnabled());
    LinkPanel* panel = plugPanel(s);
    QVERIFY(panel);
    QVERIFY(w.mm_Linkler->isEnabled());
    QVERIFY(panel->isHidden());
    QVERIFY(w.mdiArea->isVisible());

    w.mm_Linkler->trigger();
    QVERIFY(panel->isVisible());
    QVERIFY(panel->findChild<QWidget*>("grpLink")->isVisible());
    QVERIFY(panel->findChild<QWidget*>("grpWeb")->isVisible());
    QVERIFY(!w.mdiArea->isVisible());
    // The browser fills the client area beside the statistics panel.
    QVERIFY(panel->width() > w.width() / 2);

    w.mm_Linkler->trigger();
    QVERIFY(panel->isHidden());
    QVERIFY(w.mdiArea->isVisible());
}

void TstMainLinks::menuItemsHidePanel_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("hides");
    const std::pair<const char*, bool> rows[] = {
        {"mm_SifreDegistirme", true}, {"mm_DoktorTanim", true}, {"mm_HastaneTanim", true},
        {"mm_PremedikasyonTanim", true}, {"mm_HastaListesi", true}, {"mm_KurHazirlama", true},
        {"mm_TakipEkrani", true}, {"actIstatistik", true}, {"mm_TemaSecimi", true},
        {"mm_ProgramHakkinda", true}, {"mm_HataGonder", true}, {"mm_YedekAl", true},
        {"mm_HesapMakinesi", false}, {"mm_Kapat", false},
    };
    for (const auto& [name, hides] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << hides;
}

void TstMainLinks::menuItemsHidePanel()
{
    QFETCH(QString, action);
    QFETCH(bool, hides);
    Shell s;
    TF_Main& w = s.start();
    w.show();
    LinkPanel* panel = plugPanel(s);
    QStringList log;
    using W = TF_Main::ChildWindow;
    for (W kind : {W::Doctor, W::Hospital, W::Premedication, W::Patient, W::Course, W::Statistics, W::Theme,
                   W::About, W::ErrorReport})
        w.registerWindow(kind, fakeFactory(QString::number(int(kind)), &log));
    w.setFollowUpHandler([](QWidget*, const QString&) {});
    s.dialogs.answerInput(std::nullopt);  // "Takip Ekranı"
    s.dialogs.answerAsk(false);           // "Kapat (Ctrl+F4)": No

    w.mm_Linkler->trigger();
    QVERIFY(panel->isVisible());
    QAction* item = w.findChild<QAction*>(action);
    QVERIFY(item);
    QVERIFY(item->isEnabled());
    item->trigger();
    QCOMPARE(panel->isHidden(), hides);
    QCOMPARE(w.mdiArea->isVisible(), hides);
    QVERIFY(w.isVisible());
}

void TstMainLinks::addressFieldFollowsStatisticsPanel()
{
    Shell s;
    TF_Main& w = s.start();
    w.resize(1400, 900);
    w.show();
    LinkPanel* panel = plugPanel(s);
    w.mm_Linkler->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* cxLink = panel->findChild<QLineEdit*>("cxLink");
    auto* bar = panel->findChild<QWidget*>("grpLinkYolu");
    auto* go = panel->findChild<QPushButton*>("btnGit");
    // The field takes what the four buttons leave of the bar, with the panel narrow or wide.
    const auto fieldFillsBar = [&] {
        QCoreApplication::processEvents();
        return go->geometry().right() >= bar->width() - 10 && cxLink->geometry().left() <= 10;
    };
    QTest::qWait(300);  // the layout after the first show
    QTRY_VERIFY(fieldFillsBar());
    const int narrowPanelField = cxLink->width();
    QVERIFY(!w.pnlDashboard->isExpanded());
    w.lblIstatistikClick();
    QVERIFY(w.pnlDashboard->isExpanded());
    QTRY_VERIFY(cxLink->width() < narrowPanelField);
    QVERIFY(fieldFillsBar());
    const int widePanelField = cxLink->width();
    w.lblIstatistikClick();
    QTRY_VERIFY(cxLink->width() > widePanelField);
    QVERIFY(fieldFillsBar());
}

ZEV_BROWSER_TEST_MAIN(TstMainLinks)
#include "tst_main_links.moc"
