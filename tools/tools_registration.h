#pragma once
// Plugs the support tools into the main window's menu: "Hata Gönder" (F1), "Tema Seçimi" and
// "Progam Hakkında".

namespace zev {
class WindowRegistry;

void registerToolWindows(WindowRegistry& registry);

}  // namespace zev
