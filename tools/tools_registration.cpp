#include "tools_registration.h"

#include "about_window.h"
#include "capture_window.h"
#include "theme_window.h"
#include "window_registry.h"

namespace zev {

void registerToolWindows(WindowRegistry& registry)
{
    using W = WindowRegistry::ChildWindow;
    // The capture window is a window of its own, not a child window: it shows itself and the
    // main window gets nothing to place.
    registry.registerWindow(W::ErrorReport, [](AppContext& context, QWidget* parent) -> QWidget* {
        auto* capture = new tools::TF_Capture(context, parent);
        capture->show();
        capture->raise();
        capture->activateWindow();
        return nullptr;
    });
    registry.registerWindow(W::Theme, [](AppContext& context, QWidget* parent) -> QWidget* {
        return new tools::TTema_form(context, parent);
    });
    registry.registerWindow(W::About, [](AppContext& context, QWidget* parent) -> QWidget* {
        return new tools::TF_About(context, parent);
    });
}

}  // namespace zev
