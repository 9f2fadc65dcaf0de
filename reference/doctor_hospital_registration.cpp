#include "doctor_hospital_registration.h"

#include "doctor_window.h"
#include "hospital_window.h"
#include "window_registry.h"

namespace zev {

void registerDoctorAndHospitalWindows(WindowRegistry& registry)
{
    registry.registerWindow(WindowRegistry::ChildWindow::Doctor, [](AppContext& context, QWidget* parent) -> QWidget* {
        return new TF_TanimDoktor(context, parent);
    });
    registry.registerWindow(WindowRegistry::ChildWindow::Hospital, [](AppContext& context, QWidget* parent) -> QWidget* {
        return new TF_TanimHastane(context, parent);
    });
}

}  // namespace zev
