#include "doctor_hospital_frame.h"

#include "window_shortcuts.h"

#include <QAction>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QWidget>
#include <algorithm>

namespace zev::reference {

namespace {

constexpr Qt::WindowFlags kFrameFlags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

class ChildWindowFrame : public QObject {
public:
    explicit ChildWindowFrame(QWidget* window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::ParentChange) {
            // Placed in its frame, which is not shown yet.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget()))
                sub->setWindowFlags(Qt::SubWindow | kFrameFlags);
        } else if (event->type() == QEvent::Show && !m_centred) {
            auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget());
            if (sub && sub->mdiArea()) {
                m_centred = true;
                sub->adjustSize();
                const QSize room = sub->mdiArea()->viewport()->size();
                sub->resize(sub->size().boundedTo(room));
                sub->move(std::max(0, (room.width() - sub->width()) / 2),
                          std::max(0, (room.height() - sub->height()) / 2));
            }
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_centred = false;
};

}  // namespace

QAction* addCommand(QWidget* window, const CommandDef& def)
{
    auto* a = new QAction(QString::fromUtf8(def.caption), window);
    a->setObjectName(QString::fromLatin1(def.name));
    if (*def.shortcut)
        a->setShortcut(QKeySequence(QString::fromLatin1(def.shortcut), QKeySequence::PortableText));
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    if (*def.hint) {
        a->setToolTip(QString::fromUtf8(def.hint));
        a->setStatusTip(QString::fromUtf8(def.hint));
    }
    window->addAction(a);
    return a;
}

QToolBar* addGeneralToolBar(QWidget* window, const QList<QAction*>& actions)
{
    auto* bar = new QToolBar(QStringLiteral("Genel"), window);
    bar->setObjectName(QStringLiteral("Genel"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setMovable(false);
    bar->setFloatable(false);
    for (QAction* a : actions)
        bar->addAction(a);
    return bar;
}

void frameAsChildWindow(QWidget* window)
{
    window->setWindowFlags(Qt::Window | kFrameFlags);
    preferOwnShortcuts(window);
    new ChildWindowFrame(window);
}

bool closeChildWindow(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub->close();
    return window->close();
}

}  // namespace zev::reference
