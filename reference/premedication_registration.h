#pragma once
// Plugs the premedication window into the main window's menu item "Premedikasyon Tanım Bilgisi".

namespace zev {

class WindowRegistry;

// The item opens TF_Premedikasyon in drug mode; the main window runs it modally and frees it.
void registerPremedicationWindow(WindowRegistry& registry);

}  // namespace zev
