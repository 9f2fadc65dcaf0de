#include "premedication_registration.h"

#include "main_window.h"
#include "premedication_window.h"

namespace zev {

void registerPremedicationWindow(TF_Main& mainWindow)
{
    mainWindow.registerWindow(TF_Main::ChildWindow::Premedication,
                              [](AppContext& context, QWidget* parent) -> QWidget* {
                                  return new TF_Premedikasyon(context, parent);
                              });
}

}  // namespace zev
