#pragma once
// The safety questions of the course window, for its approve and save commands: the laboratory
// gate and the verification before an application is approved, the lifetime doses at save and
// approval, the single-dose caps at save. Each asks through the program's boxes (title "Uyarı",
// No preselected) and asks the reason when the user goes on anyway; it returns whether the
// command goes on and adds what the user went past to `overrides`, which the approval or save
// writes in its own transaction (writeOverrides): a command that stops or fails leaves none.

#include "course_rows.h"
#include "safety_records.h"
#include "safety_rules.h"

#include <QDate>
#include <QString>
#include <optional>

namespace zev {
class AppContext;
}

namespace zev::course::safety {

// The course as the window holds it.
struct CourseInWindow {
    qint64 courseId = 0;  // 0 while not saved
    QString tcNo;
    ClearanceInputs clearance;  // the course's weight, age and sex
    std::optional<double> bsa;
    DrugRows drugs;
    ApplicationRows applications;
};

// Before the application on `applicationDate` is approved. `firstApplication`: no other
// application of the course is approved yet.
bool ConfirmApplicationApproval(AppContext& ctx, const CourseInWindow& course, const QDate& applicationDate,
                                bool firstApplication, Overrides& overrides);

// Before a save, and inside ConfirmApplicationApproval: asks when a lifetime limit would be
// crossed, or when a dose of the drug's group could not be counted.
bool ConfirmLifetimeDoses(AppContext& ctx, const CourseInWindow& course, Overrides& overrides);

// Before a save: for every row whose computed dose is above its drug's cap, asks whether to write
// the cap; Yes puts the cap into the row and the note (capNote) at the end of its "Veriliş Şekli",
// and logs it; No keeps the dose as computed, an override whose reason is asked. Rows whose unit
// cannot be compared with the cap are told once.
struct DoseCapResult {
    int changed = 0;       // rows given their cap
    bool proceed = true;   // false: a dose kept above its cap without a reason; nothing is saved
};
DoseCapResult ApplyDoseCaps(AppContext& ctx, DrugRows& rows, Overrides& overrides);

// The lifetime figure shown beside each drug row of a limited group (empty for the others).
QStringList LifetimeTexts(AppContext& ctx, const CourseInWindow& course);

// Asks the reason of an override; nullopt when none was given (after kOverrideReasonMissing).
std::optional<QString> AskOverrideReason(AppContext& ctx);

}  // namespace zev::course::safety
