#pragma once
// Plugs the course window into the main window: "Kür Hazırlama Modülü" (F6), and a new course for
// the patient shown by the patient window's "Kür Modülü".

namespace zev {
class WindowRegistry;

void registerCourseWindow(WindowRegistry& registry);

}  // namespace zev
