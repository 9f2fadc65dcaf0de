#include "link_panel.h"

#include "app_context.h"
#include "browser_widget.h"
#include "guideline_rules.h"
#include "window_registry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zev {

LinkPanel::LinkPanel(const QDir& programDir, QWidget* parent)
    : QWidget(parent), m_programDir(programDir),
      m_hosts(LinkHosts::read(programDir.filePath(QStringLiteral("Ayarlar.ini"))))
{
    setObjectName(QStringLiteral("pnlLinkler"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    grpWeb = new QGroupBox(QStringLiteral("Web Browser"), this);
    grpWeb->setObjectName(QStringLiteral("grpWeb"));
    auto* webColumn = new QVBoxLayout(grpWeb);
    webColumn->setContentsMargins(2, 2, 2, 2);
    m_browser = new BrowserWidget(grpWeb);
    webColumn->addWidget(m_browser);
    row->addWidget(grpWeb, 1);

    grpLink = new QGroupBox(QStringLiteral("Linkler"), this);
    grpLink->setObjectName(QStringLiteral("grpLink"));
    auto* buttons = new QVBoxLayout(grpLink);

    PopUpNCCN = new QMenu(this);
    PopUpNCCN->setObjectName(QStringLiteral("PopUpNCCN"));
    for (const GuidelineItem& item : guidelineItems()) {
        const QString name = QString::fromLatin1(item.name);
        QAction* action = PopUpNCCN->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, name] { openGuideline(name); });
    }

    cxButton1 = new QToolButton(grpLink);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setText(QStringLiteral("NCCN Klavuzlar"));
    cxButton1->setMenu(PopUpNCCN);
    cxButton1->setPopupMode(QToolButton::MenuButtonPopup);
    cxButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    cxButton1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(cxButton1, &QToolButton::clicked, this, &LinkPanel::cxButton1Click);
    buttons->addWidget(cxButton1);

    for (const LinkTarget& target : linkTargets(m_hosts, m_programDir)) {
        auto* b = new QPushButton(target.caption, grpLink);
        b->setObjectName(target.button);
        b->setAutoDefault(false);
        const QUrl address = target.address;
        connect(b, &QPushButton::clicked, this, [this, address] { m_browser->navigate(address); });
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    grpLink->setFixedWidth(grpLink->sizeHint().width() + 40);
    row->addWidget(grpLink);

    // The start page is loaded while the panel is still hidden.
    navigateHome();
}

LinkPanel::~LinkPanel() = default;

void LinkPanel::openGuideline(const QString& itemName)
{
    m_browser->navigate(guidelineAddress(m_programDir, m_hosts.guidelines, itemName));
}

void LinkPanel::cxButton1Click()
{
    PopUpNCCN->popup(kGuidelineMenuPosition);
}

void LinkPanel::navigateHome()
{
    m_browser->navigate(addressFromUserText(m_hosts.homePage));
}

void LinkPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_browser->addressText().trimmed().isEmpty())
        navigateHome();
}

void registerLinkPanel(WindowRegistry& registry, AppContext& context)
{
    registry.setLinkPanel(new LinkPanel(context.programDir()));
}

}  // namespace zev
