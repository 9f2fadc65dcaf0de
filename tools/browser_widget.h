#pragma once
// An embedded web browser with its address bar: the address field "cxLink" and the buttons
// "Geri", "İleri", "Yenile" and "GİT" above the browser "WebBrowser1". It shows web pages and
// local PDF files. It never shows a script dialog. A page that cannot be loaded is covered by a
// Turkish message (lblMesaj) naming the address, which stays in the address field; so is content
// the browser cannot show, instead of a download nobody sees.

#include <QUrl>
#include <QWidget>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QPushButton;
class QWebEngineLoadingInfo;
class QWebEngineView;

namespace zev {

class BrowserWidget : public QWidget {
    Q_OBJECT
public:
    explicit BrowserWidget(QWidget* parent = nullptr);
    ~BrowserWidget() override;

    void navigate(const QUrl& address);
    // Navigates to what the address field holds ("GİT" and Enter in the field).
    void navigateToTypedAddress();

    QString addressText() const;
    // The address last asked for, or shown after a completed navigation.
    QUrl currentAddress() const { return m_address; }
    // The message shown instead of the page when the last navigation failed; empty otherwise.
    QString failureMessage() const { return m_failureMessage; }

    QWebEngineView* view() const { return WebBrowser1; }

    // The message for an address that could not be opened; a local file that is not there is
    // named as missing.
    static QString failureText(const QUrl& address);

signals:
    // A navigation ended; `ok` is false when the failure message is shown instead.
    void navigationCompleted(bool ok, const QUrl& address);

private:
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void showFailure(const QUrl& address);
    void showMessage(const QString& message, const QUrl& address);
    void hideMessage();
    void goBack();
    // "Geri" and "İleri" are enabled only where there is a page to go to.
    void updateButtons();

    QWidget* grpLinkYolu = nullptr;
    QLineEdit* cxLink = nullptr;
    QPushButton* btnGeri = nullptr;
    QPushButton* btnIleri = nullptr;
    QPushButton* btnYenile = nullptr;
    QPushButton* btnGit = nullptr;
    QWebEngineView* WebBrowser1 = nullptr;
    QLabel* lblMesaj = nullptr;  // stands over the browser while a failure is shown
    QStackedWidget* pages = nullptr;

    QUrl m_address;
    QString m_failureMessage;
};

}  // namespace zev
