#include "editor_behaviours.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace zev::ui {

namespace {

// QWidget::focusNextPrevChild is protected; reached through a member pointer formed in a subclass.
struct FocusAccess : QWidget {
    static bool next(QWidget* w)
    {
        bool (QWidget::*fn)(bool) = &FocusAccess::focusNextPrevChild;
        return (w->*fn)(true);
    }
};

bool isEnter(const QKeyEvent& e)
{
    return (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter)
           && (e.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

bool digitsOnlyAccepts(const QKeyEvent& e)
{
    switch (e.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        break;
    }
    if (e.matches(QKeySequence::Paste))
        return false;
    // Shortcuts (Ctrl+S, Alt+K, ...) are commands, not typed characters, whatever text the
    // event carries; Ctrl+Alt together is AltGr on some keyboards, which types characters.
    const bool ctrl = e.modifiers() & Qt::ControlModifier, alt = e.modifiers() & Qt::AltModifier;
    if (ctrl != alt || (e.modifiers() & Qt::MetaModifier))
        return true;
    const QString t = e.text();
    for (QChar c : t)
        if (c.isPrint() && !(c >= '0' && c <= '9'))
            return false;
    return true;
}

bool focusNextField(QWidget* from)
{
    if (!from)
        return false;
    // Asked of the parent, so that an editor's own Tab handling (a memo taking Tab) plays no part.
    QWidget* p = from->isWindow() ? from : from->parentWidget();
    const QWidget* before = QApplication::focusWidget();
    return FocusAccess::next(p) && QApplication::focusWidget() != before;
}

void revealAndFocus(QWidget* widget)
{
    if (!widget)
        return;
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* p = w->parentWidget();
        if (auto* stack = qobject_cast<QStackedWidget*>(p)) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()); tabs && tabs->indexOf(w) >= 0)
                tabs->setCurrentWidget(w);
            else
                stack->setCurrentWidget(w);
        }
    }
    widget->setFocus(Qt::OtherFocusReason);
}

EditorBehaviours::EditorBehaviours(QObject* parent) : QObject(parent) {}

void EditorBehaviours::attach(QWidget* editor, Behaviours behaviours)
{
    if (!editor)
        return;
    if (!m_behaviours.contains(editor)) {
        editor->installEventFilter(this);
        connect(editor, &QObject::destroyed, this, [this](QObject* o) {
            m_behaviours.remove(o);
            m_saved.remove(o);
        });
    }
    m_behaviours.insert(editor, behaviours);
    if (!(behaviours & Behaviour::FocusColour))
        unhighlight(editor);
    else if (editor->hasFocus())
        highlight(editor);
}

void EditorBehaviours::attach(std::initializer_list<QWidget*> editors, Behaviours behaviours)
{
    for (QWidget* w : editors)
        attach(w, behaviours);
}

void EditorBehaviours::detach(QWidget* editor)
{
    if (!editor || !m_behaviours.contains(editor))
        return;
    unhighlight(editor);
    editor->removeEventFilter(this);
    disconnect(editor, &QObject::destroyed, this, nullptr);
    m_behaviours.remove(editor);
}

Behaviours EditorBehaviours::behaviours(const QWidget* editor) const
{
    return m_behaviours.value(const_cast<QWidget*>(editor));
}

void EditorBehaviours::highlight(QWidget* w)
{
    if (m_saved.contains(w))
        return;
    Saved s;
    s.palette = w->palette();
    s.ownPalette = w->testAttribute(Qt::WA_SetPalette);
    s.autoFill = w->autoFillBackground();
    m_saved.insert(w, s);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, m_colour);    // text editors
    p.setColor(QPalette::Window, m_colour);  // check boxes, radio buttons
    p.setColor(QPalette::Button, m_colour);  // combos that are not editable
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void EditorBehaviours::unhighlight(QWidget* w)
{
    const auto it = m_saved.find(w);
    if (it == m_saved.end())
        return;
    const Saved s = it.value();
    m_saved.erase(it);
    w->setPalette(s.ownPalette ? s.palette : QPalette());  // an empty palette inherits again
    w->setAutoFillBackground(s.autoFill);
}

bool EditorBehaviours::eventFilter(QObject* watched, QEvent* event)
{
    const auto it = m_behaviours.constFind(watched);
    if (it == m_behaviours.constEnd())
        return QObject::eventFilter(watched, event);
    const Behaviours b = it.value();
    auto* w = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* ke = static_cast<QKeyEvent*>(event);
        if ((b & Behaviour::EnterMovesFocus) && isEnter(*ke)) {
            focusNextField(w);
            return true;
        }
        if ((b & Behaviour::DigitsOnly) && !digitsOnlyAccepts(*ke))
            return true;
        break;
    }
    case QEvent::FocusIn:
        if (b & Behaviour::FocusColour)
            highlight(w);
        break;
    case QEvent::FocusOut:
        unhighlight(w);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zev::ui
