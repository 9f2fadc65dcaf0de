#pragma once
// What the doctor and hospital definition windows share as child windows of the main window: the
// "Genel" toolbar with the window's commands, shortcuts of their own that act only in the window
// holding the focus (several of these windows can be open at once, and Ctrl+F4 is also the main
// menu's), and the child-window frame with a minimise but no maximise button, centred on the
// main window.

#include <QList>

class QAction;
class QToolBar;
class QWidget;

namespace zev::reference {

struct CommandDef {
    const char* name;
    const char* caption;
    const char* shortcut;  // portable key text; empty for none
    const char* hint;      // empty for none
};

// An action of the window, added to it; its shortcut works while the focus is inside the window.
QAction* addCommand(QWidget* window, const CommandDef& def);

// The toolbar "Genel" showing the actions as text buttons, in order.
QToolBar* addGeneralToolBar(QWidget* window, const QList<QAction*>& actions);

// The window's own shortcuts win over the main menu's while they are enabled; its frame, once it
// is placed in the main window, has a system menu, a minimise and a close box and is centred.
void frameAsChildWindow(QWidget* window);

// Closes the window through its child-window frame, so that the frame goes with it. False when
// the window refused.
bool closeChildWindow(QWidget* window);

}  // namespace zev::reference
