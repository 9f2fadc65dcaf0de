#pragma once
// Plugs the approval thresholds window into the main window's menu item "Onay Eşikleri Tanım Bilgisi".

namespace zev {

class WindowRegistry;

void registerSafetyThresholdsWindow(WindowRegistry& registry);

}  // namespace zev
