#pragma once
// TF_About, "Uygulama Hakkında": the version, the maker's words and a button that starts an
// e-mail to the maker.

#include <QUrl>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zev {
class AppContext;
}

namespace zev::tools {

// "mailto:" + address + "?subject=Onkoloji Modülü Hk."
QUrl makerMailLink(const QString& address);

class TF_About : public QWidget {
    Q_OBJECT
public:
    explicit TF_About(AppContext& context, QWidget* parent = nullptr);

    static constexpr int kBandHeight = 73;

    QLabel* imgBand = nullptr;
    QPlainTextEdit* cxAbout = nullptr;
    QPushButton* btnmail = nullptr;

public slots:
    void btnmailClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColours();

    AppContext& m_ctx;
};

}  // namespace zev::tools
