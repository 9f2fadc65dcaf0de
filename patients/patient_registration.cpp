#include "patient_registration.h"

#include "patient_summary.h"
#include "patient_window.h"
#include "window_registry.h"

namespace zev {

void registerPatientWindow(WindowRegistry& registry)
{
    registry.registerWindow(WindowRegistry::ChildWindow::Patient, [](AppContext& context, QWidget* parent) -> QWidget* {
        auto* window = new patients::TF_Hasta(context, parent);
        // "Epikriz Raporu": the summary of the current patient, read through the follow-up page's test lists.
        window->setReportHandler([](patients::TF_Hasta& w, const QString& tcNo) {
            forms::printPatientSummary(w.context(), tcNo, {&w.qLabListe, &w.qRadyolojiListe, &w.qNukleerListe}, &w);
        });
        return window;
    });
    registry.setFollowUpHandler([](QWidget* window, const QString& tcNo) {
        if (auto* patients = qobject_cast<patients::TF_Hasta*>(window))
            patients->showFollowUpFor(tcNo);
    });
}

}  // namespace zev
