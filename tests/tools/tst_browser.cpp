// The embedded browser: local PDF files, the address bar, silent mode and the Turkish message
// for an address that cannot be opened.

#include "browser_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QTemporaryDir>
#include <QWebEngineLoadingInfo>
#include <QWebEngineHistory>

using namespace zev;
using namespace zev::test;

class TstBrowser : public QObject {
    Q_OBJECT
private slots:
    void failedLoadShowsTurkishMessage_data();
    void failedLoadShowsTurkishMessage();
    void localPdfIsShown();
    void enterInAddressFieldNavigatesAndMovesOn();
    void reloadAfterFailureTriesTheAddressAgain();
    void backAndForward();
    void scriptDialogsAreSilenced();
    void backFromFailureReturnsToThePage();

private:
    QTemporaryDir m_dir;
};

void TstBrowser::failedLoadShowsTurkishMessage_data()
{
    QTest::addColumn<QUrl>("address");
    QTest::addColumn<QString>("message");
    const QString missing = m_dir.filePath("Raporlar/yok.pdf");
    QTest::newRow("missing local file") << QUrl::fromLocalFile(missing) << "Dosya Bulunamadı: " + QDir::toNativeSeparators(missing);
    QTest::newRow("content that cannot be shown") << QUrl::fromLocalFile(m_dir.filePath("rapor.zip"))
                                                  << "Bu Dosya Programda Gösterilemiyor: " + QUrl::fromLocalFile(m_dir.filePath("rapor.zip")).toDisplayString();
    const QUrl closed(closedLocalHost() + "/professionals/physician_gls/pdf/breast.pdf");
    QTest::newRow("nothing listening") << closed << "Sayfa Açılamadı: " + closed.toDisplayString();
}

void TstBrowser::failedLoadShowsTurkishMessage()
{
    QFETCH(QUrl, address);
    QFETCH(QString, message);
    if (address.fileName() == "rapor.zip") {
        QFile zip(address.toLocalFile());
        QVERIFY(zip.open(QIODevice::WriteOnly));
        zip.write(QByteArray("PK\x03\x04", 4) + QByteArray(64, '\0'));
    }
    BrowserWidget browser;
    browser.resize(800, 600);
    browser.show();
    QSignalSpy done(&browser, &BrowserWidget::navigationCompleted);
    browser.navigate(address);
    QVERIFY(waitForNavigation(done));
    QCOMPARE(done.first().at(0).toBool(), false);
    QCOMPARE(done.first().at(1).toUrl(), address);
    QVERIFY2(browser.failureMessage().startsWith(message), qPrintable(browser.failureMessage()));
    // The address stays where the user can see and correct it.
    QCOMPARE(browser.addressText(), address.toDisplayString());
    // The message stands where the page would, not an empty or an English page.
    auto* shown = browser.findChild<QLabel*>("lblMesaj");
    QVERIFY(shown && shown->isVisible());
    QVERIFY(shown->text().startsWith(message));
    QVERIFY(!browser.view()->isVisible());
}

void TstBrowser::localPdfIsShown()
{
    const QString pdf = m_dir.filePath("Raporlar/SUT.pdf");
    QVERIFY(writePdf(pdf, "SUT"));
    BrowserWidget browser;
    browser.resize(800, 600);
    browser.show();
    QSignalSpy done(&browser, &BrowserWidget::navigationCompleted);
    browser.navigate(QUrl::fromLocalFile(pdf));
    QVERIFY(waitForNavigation(done));
    QCOMPARE(done.first().at(0).toBool(), true);
    QCOMPARE(browser.failureMessage(), QString());
    QCOMPARE(browser.addressText(), QUrl::fromLocalFile(pdf).toDisplayString());
    QCOMPARE(browser.view()->url(), QUrl::fromLocalFile(pdf));
}

void TstBrowser::enterInAddressFieldNavigatesAndMovesOn()
{
    const QString pdf = m_dir.filePath("NCCN/breast.pdf");
    QVERIFY(writePdf(pdf, "Meme"));
    BrowserWidget browser;
    browser.resize(800, 600);
    browser.show();
    QVERIFY(QTest::qWaitForWindowActive(&browser));
    auto* cxLink = browser.findChild<QLineEdit*>("cxLink");
    QVERIFY(cxLink);
    cxLink->setFocus();
    cxLink->setText(pdf);  // a plain path is taken as a local file
    QSignalSpy done(&browser, &BrowserWidget::navigationCompleted);
    QTest::keyClick(cxLink, Qt::Key_Return);
    QVERIFY(!cxLink->hasFocus());
    QVERIFY(waitForNavigation(done));
    QCOMPARE(done.first().at(0).toBool(), true);
    QCOMPARE(browser.view()->url(), QUrl::fromLocalFile(pdf));
    QCOMPARE(cxLink->text(), QUrl::fromLocalFile(pdf).toDisplayString());
}

void TstBrowser::reloadAfterFailureTriesTheAddressAgain()
{
    const QString pdf = m_dir.filePath("Raporlar/CTCAE_4_03.pdf");
    QFile::remove(pdf);
    BrowserWidget browser;
    browser.resize(800, 600);
    browser.show();
    QSignalSpy done(&browser, &BrowserWidget::navigationCompleted);
    browser.navigate(QUrl::fromLocalFile(pdf));
    QVERIFY(waitForNavigation(done));
    QCOMPARE(done.last().at(0).toBool(), false);

    QVERIFY(writePdf(pdf, "CTCAE"));
    browser.findChild<QPushButton*>("btnYenile")->click();
    QVERIFY(waitForNavigation(done, 1));
    QCOMPARE(done.last().at(0).toBool(), true);
    QCOMPARE(browser.failureMessage(), QString());
    QCOMPARE(browser.view()->url(), QUrl::fromLocalFile(pdf));
    QVERIFY(browser.view()->isVisible());
    QVERIFY(!browser.findChild<QLabel*>("lblMesaj")->isVisible());
}

void TstBrowser::backAndForward()
{
    const QString first = m_dir.filePath("a.pdf");
    const QString second = m_dir.filePath("b.pdf");
    QVERIFY(writePdf(first, "A"));
    QVERIFY(writePdf(second, "B"));
    BrowserWidget browser;
    browser.resize(800, 600);
    browser.show();
    QSignalSpy done(&browser, &BrowserWidget::navigationCompleted);
    browser.navigate(QUrl::fromLocalFile(first));
    QVERIFY(waitForNavigation(done, 0));
    browser.navigate(QUrl::fromLocalFile(second));
    QVERIFY(waitForNavigation(done, 1));

    auto* back = browser.findChild<QPushButton*>("btnGeri");
    auto* forward = browser.findChild<QPushButton*>("btnIleri");
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());
    back->click();
    QVERIFY(waitForNavigation(done, 2));
    QCOMPARE(browser.addressText(), QUrl::fromLocalFile(first).toDisplayString());
    QVERIFY(!back->isEnabled());
    QVERIFY(forward->isEnabled());
    forward->click();
    QVERIFY(waitForNavigation(done, 3));
    QCOMPARE(browser.addressText(), QUrl::fromLocalFile(second).toDisplayString());
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());
}

void TstBrowser::scriptDialogsAreSilenced()
{
    // A page that asks something before it finishes: a shown dialog would wait for an answer.
    const QString html = m_dir.filePath("uyari.html");
    QFile f(html);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html><body><script>alert('x'); if (!confirm('y')) document.title = 'sessiz';</script></body></html>");
    f.close();
    BrowserWidget browser;
    browser.resize(800, 600);
    browser.show();
    QSignalSpy done(&browser, &BrowserWidget::navigationCompleted);
    browser.navigate(QUrl::fromLocalFile(html));
    QVERIFY(waitForNavigation(done));
    QCOMPARE(done.first().at(0).toBool(), true);
    QTRY_COMPARE_WITH_TIMEOUT(browser.view()->title(), QStringLiteral("sessiz"), 10000);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TstBrowser::backFromFailureReturnsToThePage()
{
    const QString pdf = m_dir.filePath("NCCN/colon.pdf");
    QVERIFY(writePdf(pdf, "Kolon"));
    BrowserWidget browser;
    browser.resize(800, 600);
    browser.show();
    QSignalSpy done(&browser, &BrowserWidget::navigationCompleted);
    browser.navigate(QUrl::fromLocalFile(pdf));
    QVERIFY(waitForNavigation(done, 0));
    const QUrl closed(closedLocalHost() + "/pubmed/");
    browser.navigate(closed);
    QVERIFY(waitForNavigation(done, 1));
    QCOMPARE(done.last().at(0).toBool(), false);
    browser.findChild<QPushButton*>("btnGeri")->click();
    QVERIFY(waitForNavigation(done, 2));
    QCOMPARE(done.last().at(0).toBool(), true);
    QCOMPARE(browser.view()->url(), QUrl::fromLocalFile(pdf));
    QCOMPARE(browser.addressText(), QUrl::fromLocalFile(pdf).toDisplayString());
    QCOMPARE(browser.failureMessage(), QString());
    QVERIFY(browser.view()->isVisible());

    // The failed address left no page to go forward to.
    QVERIFY(!browser.findChild<QPushButton*>("btnIleri")->isEnabled());
}

ZEV_BROWSER_TEST_MAIN(TstBrowser)
#include "tst_browser.moc"
