#pragma once
// Plugs the patient window into the main window: "Hasta Listesi" (F5), the follow-up entry
// "Takip Ekranı" (F7), the pages the course window leads to, and "Kür Modülü" to the course window.

namespace zev {
class WindowRegistry;

// Registers TF_Hasta as the main window's patient window and the follow-up handler that shows a
// patient's follow-ups, or starts a new patient with the number typed.
void registerPatientWindow(WindowRegistry& registry);

}  // namespace zev
