#pragma once
// A child window's own shortcuts against the main window's: both live in the same top-level
// window, so Qt would find two matches for a key such as Ctrl+F2 and trigger neither. While the
// focus is inside the window, an enabled action of its own (context WidgetShortcut or
// WidgetWithChildrenShortcut) takes the key; a disabled one leaves it to the main menu.

class QWidget;

namespace zev {

void preferOwnShortcuts(QWidget* window);

}  // namespace zev
