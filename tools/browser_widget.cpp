#include "browser_widget.h"

#include "link_targets.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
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
                for (QWidget* next = m_field->nextInFocusChain(); next && next != m_field;
                     next = next->nextInFocusChain()) {
                    if (next->isEnabled() && next->isVisible() && (next->focusPolicy() & Qt::TabFocus)) {
                        next->setFocus(Qt::TabFocusReason);
                        break;
                    }
                }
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
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);  // lblMesaj instead
    lblMesaj = new QLabel(this);
    lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    lblMesaj->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMesaj->setWordWrap(true);
    lblMesaj->setTextFormat(Qt::PlainText);
    lblMesaj->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblMesaj->setMargin(24);
    lblMesaj->setAutoFillBackground(true);
    QPalette paper = lblMesaj->palette();
    paper.setColor(QPalette::Window, Qt::white);
    paper.setColor(QPalette::WindowText, Qt::black);
    lblMesaj->setPalette(paper);
    QFont big = lblMesaj->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    lblMesaj->setFont(big);
    pages = new QStackedWidget(this);
    pages->addWidget(WebBrowser1);
    pages->addWidget(lblMesaj);
    column->addWidget(pages, 1);

    cxLink->installEventFilter(new AddressKeys(this, cxLink));
    connect(btnGit, &QPushButton::clicked, this, &BrowserWidget::navigateToTypedAddress);
    connect(btnGeri, &QPushButton::clicked, this, &BrowserWidget::goBack);
    connect(btnIleri, &QPushButton::clicked, WebBrowser1, &QWebEngineView::forward);
    connect(btnYenile, &QPushButton::clicked, this, [this] {
        // After a failure the view holds the message; reloading means trying the address again.
        if (!m_failureMessage.isEmpty())
            navigate(m_address);
        else
            WebBrowser1->reload();
    });
    connect(page, &QWebEnginePage::loadingChanged, this, &BrowserWidget::onLoadingChanged);
    connect(WebBrowser1, &QWebEngineView::urlChanged, this, &BrowserWidget::updateButtons);
    updateButtons();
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
    hideMessage();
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
    if (address.isLocalFile()) {
        const QString path = QDir::toNativeSeparators(address.toLocalFile());
        if (!QFileInfo::exists(address.toLocalFile()))
            return QStringLiteral("Dosya Bulunamadı: %1").arg(path);
        return QStringLiteral("Dosya Açılamadı: %1").arg(path);
    }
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
    lblMesaj->setText(message);
    pages->setCurrentWidget(lblMesaj);
    updateButtons();
    emit navigationCompleted(false, address);
}

void BrowserWidget::hideMessage()
{
    m_failureMessage.clear();
    pages->setCurrentWidget(WebBrowser1);
}

void BrowserWidget::updateButtons()
{
    const bool message = !m_failureMessage.isEmpty();
    const bool pageUnderMessage = message && !WebBrowser1->url().isEmpty() && WebBrowser1->url() != m_address;
    btnGeri->setEnabled(WebBrowser1->history()->canGoBack() || pageUnderMessage);
    btnIleri->setEnabled(WebBrowser1->history()->canGoForward() && !pageUnderMessage);
}

void BrowserWidget::goBack()
{
    // The message stands over the page that was shown before the failed address: going back
    // from the message is showing that page again.
    if (!m_failureMessage.isEmpty() && WebBrowser1->url() != m_address && !WebBrowser1->url().isEmpty()) {
        hideMessage();
        m_address = WebBrowser1->url();
        cxLink->setText(m_address.toDisplayString());
        updateButtons();
        emit navigationCompleted(true, m_address);
        return;
    }
    WebBrowser1->back();
}

void BrowserWidget::onLoadingChanged(const QWebEngineLoadingInfo& info)
{
    const QUrl url = info.url();
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        // A link followed inside the page.
        m_address = url;
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_address = url;
        hideMessage();
        cxLink->setText(url.toDisplayString());
        updateButtons();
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
