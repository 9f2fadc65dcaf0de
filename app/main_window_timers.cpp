// TF_Main: the status bar and the three timers, and the key and mouse tracking that sets the
// inactivity counter back.

#include "main_window.h"
#include "values.h"

#include "app_context.h"
#include "connection.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>

namespace zev {

namespace {

constexpr int kStatusClockMs = 1000;
constexpr int kIdleDisconnectMs = 3000;
constexpr int kInactivityMs = 1000;
constexpr int kInactivityLimit = 600;  // ticks without a key press or click
constexpr int kHintHideMs = 5000;

QLabel* statusPanel(QStatusBar* bar, const char* name, int width)
{
    auto* panel = new QLabel(bar);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFixedWidth(width);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    bar->addWidget(panel);
    return panel;
}

}  // namespace

void TF_Main::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    // The panels draw their own raised bevel.
    bar->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
    pnlKullanici = statusPanel(bar, "pnlKullanici", 250);
    pnlSaat = statusPanel(bar, "pnlSaat", 150);
    pnlTarih = statusPanel(bar, "pnlTarih", 150);
    pnlBos = statusPanel(bar, "pnlBos", 150);
}

void TF_Main::createTimers()
{
    tmrStatusClock = new QTimer(this);
    tmrStatusClock->setObjectName(QStringLiteral("tmrStatusClock"));
    tmrStatusClock->setInterval(kStatusClockMs);
    connect(tmrStatusClock, &QTimer::timeout, this, &TF_Main::onStatusTick);
    tmrStatusClock->start();

    tmrIdleDisconnect = new QTimer(this);
    tmrIdleDisconnect->setObjectName(QStringLiteral("tmrIdleDisconnect"));
    tmrIdleDisconnect->setInterval(kIdleDisconnectMs);
    connect(tmrIdleDisconnect, &QTimer::timeout, this, &TF_Main::onIdleTick);
    m_ctx.setIdleTimer(tmrIdleDisconnect);  // off until the end of the creation

    tmrInactivity = new QTimer(this);
    tmrInactivity->setObjectName(QStringLiteral("tmrInactivity"));
    tmrInactivity->setInterval(kInactivityMs);
    connect(tmrInactivity, &QTimer::timeout, this, &TF_Main::onInactivityTick);
    tmrInactivity->start();
}

void TF_Main::onStatusTick()
{
    const QDateTime now = m_ctx.now();
    pnlKullanici->setText(QStringLiteral("Kullanıcı :") + m_ctx.currentUser().userName());
    pnlSaat->setText(QStringLiteral("Saat : ") + now.time().toString(values::longTimeFormat()));
    pnlTarih->setText(QStringLiteral("Tarih : ") + now.date().toString(values::shortDateFormat()));
}

void TF_Main::onIdleTick()
{
    Connection& connection = m_ctx.connection();
    if (m_ctx.openWindowCount == 0 && connection.isOpen() && !m_ctx.patientWindowOpen
        && !m_ctx.courseWindowOpen) {
        connection.close();
        m_ctx.setIdleTimerEnabled(false);
    }
}

void TF_Main::onInactivityTick()
{
    ++m_ctx.inactivityCounter;
    if (m_ctx.inactivityCounter != kInactivityLimit)
        return;
    // Each window's own close rules apply; one that refuses is asked again only after the
    // counter has been set back and has reached the limit once more.
    if (m_ctx.courseWindowOpen)
        askToClose(m_courseWindow);
    if (m_ctx.patientWindowOpen)
        askToClose(m_patientWindow);
}

bool TF_Main::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        // A key typed or a click anywhere in this window, its child windows included.
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == this)
            m_ctx.inactivityCounter = 0;
        break;
    case QEvent::ToolTip:
        if (auto* widget = qobject_cast<QWidget*>(watched);
            widget && widget->window() == this && !widget->toolTip().isEmpty()) {
            const auto* help = static_cast<QHelpEvent*>(event);
            QToolTip::showText(help->globalPos(), widget->toolTip(), widget, {}, kHintHideMs);
            return true;
        }
        break;
    case QEvent::StatusTip:
        // A command's hint shows as its tool tip; as a status message it would hide the panels.
        if (watched == this)
            return true;
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace zev
