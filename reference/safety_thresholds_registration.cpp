#include "safety_thresholds_registration.h"

#include "safety_thresholds_window.h"
#include "window_registry.h"

namespace zev {

void registerSafetyThresholdsWindow(WindowRegistry& registry)
{
    registry.registerWindow(WindowRegistry::ChildWindow::SafetyThresholds,
                            [](AppContext& context, QWidget* parent) -> QWidget* {
                                return new TF_TanimOnayEsik(context, parent);
                            });
}

}  // namespace zev
