#include "premedication_registration.h"

#include "premedication_window.h"
#include "window_registry.h"

namespace zev {

void registerPremedicationWindow(WindowRegistry& registry)
{
    registry.registerWindow(WindowRegistry::ChildWindow::Premedication,
                              [](AppContext& context, QWidget* parent) -> QWidget* {
                                  return new TF_Premedikasyon(context, parent);
                              });
}

}  // namespace zev
