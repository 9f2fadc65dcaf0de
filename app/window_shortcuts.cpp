#include "window_shortcuts.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace zev {

namespace {

class OwnShortcuts : public QObject {
public:
    explicit OwnShortcuts(QWidget* window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Key events reach the window when the focused field did not take them.
        const QEvent::Type type = event->type();
        if (watched != m_window || (type != QEvent::ShortcutOverride && type != QEvent::KeyPress))
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        QAction* action = match(*key);
        if (!action)
            return QObject::eventFilter(watched, event);
        // Accepting the override turns the key into a key press for the focused field, which
        // passes it on to here; the shortcut map is not asked.
        key->accept();
        if (type == QEvent::KeyPress)
            action->trigger();
        return true;
    }

private:
    QAction* match(const QKeyEvent& key) const
    {
        if (key.isAutoRepeat())
            return nullptr;
        const QKeySequence pressed(key.keyCombination());
        for (QAction* a : m_window->actions()) {
            if (!a->isEnabled() || !a->isVisible())
                continue;
            if (a->shortcutContext() != Qt::WidgetWithChildrenShortcut && a->shortcutContext() != Qt::WidgetShortcut)
                continue;
            for (const QKeySequence& s : a->shortcuts())
                if (s == pressed)
                    return a;
        }
        return nullptr;
    }

    QWidget* m_window;
};

}  // namespace

void preferOwnShortcuts(QWidget* window)
{
    if (window)
        new OwnShortcuts(window);
}

}  // namespace zev
