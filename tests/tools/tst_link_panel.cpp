// The link bar: the guideline menu, local guideline documents or the publisher's site, the link
// buttons and the home page.

#include "browser_fixture.h"
#include "guideline_rules.h"
#include "link_panel.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

using namespace zev;
using namespace zev::test;

class TstLinkPanel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void guidelineMenuInOrder();
    void guidelineLocalFileThenPublisher_data();
    void guidelineLocalFileThenPublisher();
    void linkButtons_data();
    void linkButtons();
    void homePageAtCreationAndOnlyWhenAddressEmpty();
    void guidelineMenuAtFixedScreenPosition();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_host;
    QDir program() const { return QDir(m_dir->path()); }
};

void TstLinkPanel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(program().mkpath("NCCN"));
    QVERIFY(program().mkpath("Raporlar"));
    m_host = closedLocalHost();
    // Every site on this machine, where nothing listens: no test reaches the network.
    QSettings ini(program().filePath("Ayarlar.ini"), QSettings::IniFormat);
    for (const char* key : {"NCCN", "IlacEtkilesim", "KanserBilgi", "Outcome", "ESMO", "PubMed"})
        ini.setValue(QStringLiteral("Linkler/") + key, m_host + "/" + key);
    ini.setValue("Linkler/AnaSayfa", m_host + "/ana");
    ini.setValue("Linkler/KanserBilgiAdi", "Kanser Bilgi");
}

void TstLinkPanel::cleanup()
{
    m_dir.reset();
}

void TstLinkPanel::guidelineMenuInOrder()
{
    LinkPanel panel(program());
    QMenu* menu = panel.findChild<QMenu*>("PopUpNCCN");
    QVERIFY(menu);
    const QList<QAction*> actions = menu->actions();
    const auto items = guidelineItems();
    QCOMPARE(actions.size(), 41);
    for (int i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions[i]->objectName(), QString::fromLatin1(items[i].name));
        QCOMPARE(actions[i]->text(), QString::fromUtf8(items[i].caption));
    }
    auto* button = panel.findChild<QToolButton*>("cxButton1");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("NCCN Klavuzlar"));
    QCOMPARE(button->menu(), menu);
}

void TstLinkPanel::guidelineLocalFileThenPublisher_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("document");
    QTest::newRow("Meme") << "Meme" << "breast";
    QTest::newRow("Baş Boyun") << "Baş Boyun" << "head-and-neck";
}

void TstLinkPanel::guidelineLocalFileThenPublisher()
{
    QFETCH(QString, caption);
    QFETCH(QString, document);
    const QString local = program().filePath("NCCN/" + document + ".pdf");
    QVERIFY(writePdf(local, caption));
    LinkPanel panel(program());
    panel.resize(1000, 700);
    panel.show();
    QSignalSpy done(panel.browser(), &BrowserWidget::navigationCompleted);
    QVERIFY(waitForNavigation(done));  // the home page, refused
    QAction* item = nullptr;
    for (QAction* a : panel.guidelineMenu()->actions())
        if (a->text() == caption)
            item = a;
    QVERIFY(item);

    item->trigger();
    QVERIFY(waitForNavigation(done, 1));
    QCOMPARE(done.last().at(0).toBool(), true);
    QCOMPARE(panel.browser()->view()->url(), QUrl::fromLocalFile(local));

    QVERIFY(QFile::remove(local));
    item->trigger();
    QVERIFY(waitForNavigation(done, 2));
    const QUrl web(m_host + "/NCCN/professionals/physician_gls/pdf/" + document + ".pdf");
    QCOMPARE(done.last().at(1).toUrl(), web);
    QCOMPARE(panel.browser()->addressText(), web.toDisplayString());
    // Nothing listens there: the message says so.
    QCOMPARE(done.last().at(0).toBool(), false);
    QVERIFY(panel.browser()->failureMessage().startsWith("Sayfa Açılamadı: " + web.toDisplayString()));
}

void TstLinkPanel::linkButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("address");  // below the host of the test; "local:" + file below the program folder
    QTest::newRow("cxButton5") << "cxButton5" << "İlaç Etkileşim" << "/IlacEtkilesim/drug_interactions.html";
    QTest::newRow("cxButton7") << "cxButton7" << "Kanser Bilgi" << "/KanserBilgi/saglik/index.php";
    QTest::newRow("cxButton8") << "cxButton8" << "Outcome Calculaters" << "/Outcome/cancer/";
    QTest::newRow("cxButton9") << "cxButton9" << "ESMO" << "/ESMO/Guidelines";
    QTest::newRow("cxButton10") << "cxButton10" << "CTCAE TOKSİSİTE" << "local:Raporlar/CTCAE_4_03.pdf";
    QTest::newRow("cxButton11") << "cxButton11" << "PUBMED" << "/PubMed/pubmed/";
}

void TstLinkPanel::linkButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, address);
    LinkPanel panel(program());
    panel.resize(1000, 700);
    panel.show();
    QSignalSpy done(panel.browser(), &BrowserWidget::navigationCompleted);
    QVERIFY(waitForNavigation(done));
    auto* b = panel.findChild<QPushButton*>(button);
    QVERIFY(b);
    QCOMPARE(b->text(), caption);
    QVERIFY(b->isVisible() && b->isEnabled());
    b->click();
    QVERIFY(waitForNavigation(done, 1));
    const QUrl expected = address.startsWith("local:") ? QUrl::fromLocalFile(program().filePath(address.mid(6)))
                                                       : QUrl(m_host + address);
    QCOMPARE(done.last().at(1).toUrl(), expected);
    QCOMPARE(done.last().at(0).toBool(), false);  // neither the file nor a site is there
    QVERIFY(!panel.browser()->failureMessage().isEmpty());
}

void TstLinkPanel::homePageAtCreationAndOnlyWhenAddressEmpty()
{
    QWidget frame;
    auto* panel = new LinkPanel(program(), &frame);
    panel->hide();
    const QUrl home(m_host + "/ana");
    // Asked for at creation, while hidden.
    QCOMPARE(panel->browser()->currentAddress(), home);
    frame.resize(1000, 700);
    frame.show();
    QSignalSpy done(panel->browser(), &BrowserWidget::navigationCompleted);
    QVERIFY(waitForNavigation(done));

    // Shown with an address in the field: no new navigation.
    auto* cxLink = panel->findChild<QLineEdit*>("cxLink");
    const QString other = program().filePath("NCCN/colon.pdf");
    QVERIFY(writePdf(other, "Kolon"));
    panel->browser()->navigate(QUrl::fromLocalFile(other));
    QVERIFY(waitForNavigation(done, 1));
    panel->hide();
    panel->show();
    QTest::qWait(300);
    QCOMPARE(done.count(), 2);
    QCOMPARE(panel->browser()->currentAddress(), QUrl::fromLocalFile(other));

    // Shown with the field emptied: home again.
    panel->hide();
    cxLink->clear();
    panel->show();
    QCOMPARE(panel->browser()->currentAddress(), home);
    QVERIFY(waitForNavigation(done, 2));
}

void TstLinkPanel::guidelineMenuAtFixedScreenPosition()
{
    QWidget frame;
    auto* panel = new LinkPanel(program(), &frame);
    Q_UNUSED(panel);
    auto* button = frame.findChild<QToolButton*>("cxButton1");
    QMenu* menu = frame.findChild<QMenu*>("PopUpNCCN");
    QList<QPoint> shownAt;
    for (const QRect& place : {QRect(0, 0, 700, 500), QRect(60, 40, 780, 560)}) {
        frame.setGeometry(place);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        button->click();
        QTRY_VERIFY(menu->isVisible());
        shownAt << menu->pos();
        menu->hide();
    }
    QCOMPARE(shownAt[0], shownAt[1]);
    // The position is the screen's, clamped by the screen's size only.
    const QRect screen = frame.screen()->availableGeometry();
    if (screen.width() >= LinkPanel::kGuidelineMenuPosition.x() + menu->width()
        && screen.height() >= LinkPanel::kGuidelineMenuPosition.y() + menu->height())
        QCOMPARE(shownAt[0], LinkPanel::kGuidelineMenuPosition);
}

ZEV_BROWSER_TEST_MAIN(TstLinkPanel)
#include "tst_link_panel.moc"
