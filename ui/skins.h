#pragma once
// The program's visual skins: one Qt style with a palette of its own per skin name, applied to
// the whole application. "Default" is the platform's own look.

#include <QColor>
#include <QString>
#include <QStringList>

namespace zev::ui {

// The skin names in the order the theme window lists them; the first is "Default".
const QStringList& skinNames();
QString defaultSkinName();  // "Default"

// Whether `name` is one of skinNames() (exact spelling).
bool isKnownSkin(const QString& name);

// Draws every window with the skin `name` when `enabled`; the platform look when not enabled, for
// "Default" and for a name that is no skin (an empty or misspelt stored style).
void applySkin(const QString& name, bool enabled);

// The skin in force after the last applySkin(): its name, or "Default" for the platform look.
QString appliedSkin();

// The window colour of a skin's palette (the platform's for "Default" and unknown names).
QColor skinWindowColor(const QString& name);

}  // namespace zev::ui
