#pragma once
// The link bar "Linkler" and the browser panel "Web Browser" of the main window, shown and
// hidden together: buttons for the treatment guidelines and the medical sites on the right, the
// browser with its address bar filling the rest. Created hidden; it opens the home page at once,
// and again when it is shown while the address field is empty.

#include "link_targets.h"

#include <QDir>
#include <QPoint>
#include <QWidget>

class QGroupBox;
class QMenu;
class QToolButton;

namespace zev {

class AppContext;
class BrowserWidget;

class LinkPanel : public QWidget {
    Q_OBJECT
public:
    // Where "NCCN Klavuzlar" shows the guideline menu, in screen pixels.
    static constexpr QPoint kGuidelineMenuPosition{872, 30};

    // Hosts from "Ayarlar.ini" of `programDir`; local documents below it.
    explicit LinkPanel(const QDir& programDir, QWidget* parent = nullptr);
    ~LinkPanel() override;

    BrowserWidget* browser() const { return m_browser; }
    QMenu* guidelineMenu() const { return PopUpNCCN; }
    const LinkHosts& hosts() const { return m_hosts; }

    void openGuideline(const QString& itemName);
    void cxButton1Click();  // "NCCN Klavuzlar"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void navigateHome();

    QDir m_programDir;
    LinkHosts m_hosts;
    QGroupBox* grpLink = nullptr;
    QGroupBox* grpWeb = nullptr;
    QToolButton* cxButton1 = nullptr;
    QMenu* PopUpNCCN = nullptr;
    BrowserWidget* m_browser = nullptr;
};

class WindowRegistry;

// Creates the panel for the program folder of `context` and gives it to the main window.
void registerLinkPanel(WindowRegistry& registry, AppContext& context);

}  // namespace zev
