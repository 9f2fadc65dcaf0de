#include "browser_widget.h"

#include "link_targets.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace zev {

namespace {

// Chromium's code for a navigation given up because another one replaced it.
constexpr int kNavigationAborted = -3;

// Silent mode: no script dialogs, no console noise; pages that open a window of their own open
// here instead of doing nothing.
class SilentPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
    QWebEnginePage* createWindow(WebWindowType) override { return this; }
};

// Enter in the address field: navigate, swallow the key, move on to the next control.
class AddressKeys : public QObject {
public:
    AddressKeys(BrowserWidget* browser, QLineEdit* field) : QObject(field), m_browser(browser), m_field(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_field && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_browser->navigateToTypedAddress();
                if (QWidget* next = m_field->nextInFocusChain())
                    next->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return false;
    }

private:
    BrowserWidget* m_browser;
    QLineEdit* m_field;
};

}  // namespace

BrowserWidget::BrowserWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Browser"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    grpLinkYolu = new QWidget(this);
    grpLinkYolu->setObjectName(QStringLiteral("grpLinkYolu"));
    auto* bar = new QHBoxLayout(grpLinkYolu);
    bar->setContentsMargins(2, 2, 2, 2);
    cxLink = new QLineEdit(grpLinkYolu);
    cxLink->setObjectName(QStringLiteral("cxLink"));
    const auto makeButton = [this, bar](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, grpLinkYolu);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    bar->addWidget(cxLink, 1);
    btnGeri = makeButton("btnGeri", QStringLiteral("Geri"));
    btnIleri = makeButton("btnIleri", QStringLiteral("İleri"));
    btnYenile = makeButton("btnYenile", QStringLiteral("Yenile"));
    btnGit = makeButton("btnGit", QStringLiteral("GİT"));
    column->addWidget(grpLinkYolu);

    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    auto* page = new SilentPage(WebBrowser1);
    WebBrowser1->setPage(page);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, true);  // the PDF viewer needs it
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);  // our own message instead
    column->addWidget(WebBrowser1, 1);

    cxLink->installEventFilter(new AddressKeys(this, cxLink));
    connect(btnGit, &QPushButton::clicked, this, &BrowserWidget::navigateToTypedAddress);
    connect(btnGeri, &QPushButton::clicked, WebBrowser1, &QWebEngineView::back);
    connect(btnIleri, &QPushButton::clicked, WebBrowser1, &QWebEngineView::forward);
    connect(btnYenile, &QPushButton::clicked, this, [this] {
        // After a failure the view holds the message; reloading means trying the address again.
        if (!m_failureMessage.isEmpty())
            navigate(m_address);
        else
            WebBrowser1->reload();
    });
    connect(page, &QWebEnginePage::loadingChanged, this, &BrowserWidget::onLoadingChanged);
    // Content the browser cannot show would be a download that nobody sees: say so instead.
    connect(page->profile(), &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest* download) {
        if (download->page() != WebBrowser1->page())
            return;
        const QUrl address = download->url();
        download->cancel();
        m_address = address;
        cxLink->setText(address.toDisplayString());
        showMessage(QStringLiteral("Bu Dosya Programda Gösterilemiyor: %1").arg(address.toDisplayString()), address);
    });
}

BrowserWidget::~BrowserWidget() = default;

QString BrowserWidget::addressText() const
{
    return cxLink->text();
}

void BrowserWidget::navigate(const QUrl& address)
{
    if (address.isEmpty() || !address.isValid()) {
        showFailure(address);
        return;
    }
    m_address = address;
    m_failureMessage.clear();
    cxLink->setText(address.toDisplayString());
    WebBrowser1->load(address);
}

void BrowserWidget::navigateToTypedAddress()
{
    const QString typed = cxLink->text().trimmed();
    if (typed.isEmpty())
        return;
    navigate(addressFromUserText(typed));
}

QString BrowserWidget::failureText(const QUrl& address)
{
    if (address.isLocalFile())
        return QStringLiteral("Dosya Bulunamadı: %1").arg(address.toLocalFile());
    if (address.isEmpty() || !address.isValid())
        return QStringLiteral("Geçersiz Adres");
    return QStringLiteral("Sayfa Açılamadı: %1\nİnternet bağlantınızı ve adresi kontrol ediniz.")
        .arg(address.toDisplayString());
}

void BrowserWidget::showFailure(const QUrl& address)
{
    showMessage(failureText(address), address);
}

void BrowserWidget::showMessage(const QString& message, const QUrl& address)
{
    m_failureMessage = message;
    const QStringList lines = m_failureMessage.split(QLatin1Char('\n'));
    QString body;
    for (const QString& line : lines)
        body += QStringLiteral("<p>") + line.toHtmlEscaped() + QStringLiteral("</p>");
    WebBrowser1->setHtml(QStringLiteral("<!DOCTYPE html><html lang=\"tr\"><head><meta charset=\"utf-8\">"
                                        "<title>Sayfa Açılamadı</title></head>"
                                        "<body style=\"font-family:sans-serif;margin:2em\">%1</body></html>")
                             .arg(body));
    emit navigationCompleted(false, address);
}

void BrowserWidget::onLoadingChanged(const QWebEngineLoadingInfo& info)
{
    const QUrl url = info.url();
    // The message page itself.
    if (url.scheme() == QLatin1String("data"))
        return;
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        // A link followed inside the page.
        m_address = url;
        m_failureMessage.clear();
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_address = url;
        m_failureMessage.clear();
        cxLink->setText(url.toDisplayString());
        emit navigationCompleted(true, url);
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        if (info.errorCode() == kNavigationAborted && info.errorDomain() != QWebEngineLoadingInfo::HttpStatusCodeDomain)
            return;  // replaced by the next navigation
        m_address = url;
        cxLink->setText(url.toDisplayString());
        showFailure(url);
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        break;
    }
}

}  // namespace zev
