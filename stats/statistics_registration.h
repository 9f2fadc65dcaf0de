#pragma once
// Plugs the statistics window into the main window's shortcut F8 ("İstatistik Ekranı"); each
// use opens a new window.

namespace zev {
class WindowRegistry;
}

namespace zev::stats {

void registerStatisticsWindow(WindowRegistry& registry);

}  // namespace zev::stats
