#pragma once
// Plugs the premedication window into the main window's menu item "Premedikasyon Tanım Bilgisi".

namespace zev {

class TF_Main;

// The item opens TF_Premedikasyon in drug mode; the main window runs it modally and frees it.
void registerPremedicationWindow(TF_Main& mainWindow);

}  // namespace zev
