#include "doctor_hospital_registration.h"

#include "doctor_window.h"
#include "hospital_window.h"
#include "main_window.h"

namespace zev {

void registerDoctorAndHospitalWindows(TF_Main& mainWindow)
{
    mainWindow.registerWindow(TF_Main::ChildWindow::Doctor, [](AppContext& context, QWidget* parent) -> QWidget* {
        return new TF_TanimDoktor(context, parent);
    });
    mainWindow.registerWindow(TF_Main::ChildWindow::Hospital, [](AppContext& context, QWidget* parent) -> QWidget* {
        return new TF_TanimHastane(context, parent);
    });
}

}  // namespace zev
