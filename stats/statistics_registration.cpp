#include "statistics_registration.h"

#include "statistics_window.h"
#include "window_registry.h"

namespace zev::stats {

void registerStatisticsWindow(WindowRegistry& registry)
{
    registry.registerWindow(WindowRegistry::ChildWindow::Statistics, [](AppContext& context, QWidget* parent) -> QWidget* {
        return new TF_Istatistik(context, parent);
    });
}

}  // namespace zev::stats
