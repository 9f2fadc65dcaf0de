#pragma once
// Settings the embedded browser needs before the application object exists.

namespace zev {

// Shares the graphics contexts the browser needs and, only when the program runs as root (where
// the engine refuses its sandbox), switches the engine's sandbox off.
void prepareBrowserEngine();

}  // namespace zev
