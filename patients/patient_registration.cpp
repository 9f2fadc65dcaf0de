#include "patient_registration.h"

#include "patient_summary.h"
#include "patient_window.h"
#include "window_registry.h"

namespace zev {

void registerPatientWindow(WindowRegistry& registry)
{
    // The registry is the main window, which outlives the windows it makes.
    registry.registerWindow(WindowRegistry::ChildWindow::Patient,
                            [&registry](AppContext& context, QWidget* parent) -> QWidget* {
                                auto* window = new patients::TF_Hasta(context, parent);
                                // "Kür Modülü": a new course for the patient shown.
                                if (registry.canStartCourse())
                                    window->setCourseHandler([&registry](patients::TF_Hasta&, const QString& tcNo) {
                                        registry.startCourseFor(tcNo);
                                    });
                                // "Epikriz Raporu": the summary of the current patient, read through the
                                // follow-up page's test lists.
                                window->setReportHandler([](patients::TF_Hasta& w, const QString& tcNo) {
                                    forms::printPatientSummary(w.context(), tcNo,
                                                               {&w.qLabListe, &w.qRadyolojiListe, &w.qNukleerListe}, &w);
                                });
                                return window;
                            });
    registry.setFollowUpHandler([](QWidget* window, const QString& tcNo) {
        if (auto* patients = qobject_cast<patients::TF_Hasta*>(window))
            patients->showFollowUpFor(tcNo);
    });
    registry.setPatientPageHandler([](QWidget* window, WindowRegistry::PatientPage page, const QString& tcNo) {
        auto* patients = qobject_cast<patients::TF_Hasta*>(window);
        if (!patients)
            return;
        switch (page) {
        case WindowRegistry::PatientPage::List:
            patients->showPatientList();
            break;
        case WindowRegistry::PatientPage::FollowUp:
            patients->showFollowUpFor(tcNo);
            break;
        case WindowRegistry::PatientPage::NewPatient:
            patients->startPatientWith(tcNo);
            break;
        }
    });
}

}  // namespace zev
