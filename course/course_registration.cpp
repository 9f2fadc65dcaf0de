#include "course_registration.h"

#include "course_window.h"
#include "window_registry.h"

namespace zev {

void registerCourseWindow(WindowRegistry& registry)
{
    // The registry is the main window, which outlives the windows it makes.
    registry.registerWindow(WindowRegistry::ChildWindow::Course,
                            [&registry](AppContext& context, QWidget* parent) -> QWidget* {
                                auto* window = new course::TF_KurHazirlama(context, parent);
                                window->setWindowRegistry(&registry);
                                return window;
                            });
    registry.setCourseStartHandler([](QWidget* window, const QString& tcNo) {
        if (auto* course = qobject_cast<course::TF_KurHazirlama*>(window))
            course->startCourseFor(tcNo);
    });
}

}  // namespace zev
