#include "patient_registration.h"

#include "main_window.h"
#include "patient_window.h"

namespace zev {

void registerPatientWindow(TF_Main& mainWindow)
{
    mainWindow.registerWindow(TF_Main::ChildWindow::Patient, [](AppContext& context, QWidget* parent) -> QWidget* {
        return new patients::TF_Hasta(context, parent);
    });
    mainWindow.setFollowUpHandler([](QWidget* window, const QString& tcNo) {
        if (auto* patients = qobject_cast<patients::TF_Hasta*>(window))
            patients->showFollowUpFor(tcNo);
    });
}

}  // namespace zev
