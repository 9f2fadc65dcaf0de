#include "patient_registration.h"

#include "patient_window.h"
#include "window_registry.h"

namespace zev {

void registerPatientWindow(WindowRegistry& registry)
{
    registry.registerWindow(WindowRegistry::ChildWindow::Patient, [](AppContext& context, QWidget* parent) -> QWidget* {
        return new patients::TF_Hasta(context, parent);
    });
    registry.setFollowUpHandler([](QWidget* window, const QString& tcNo) {
        if (auto* patients = qobject_cast<patients::TF_Hasta*>(window))
            patients->showFollowUpFor(tcNo);
    });
}

}  // namespace zev
