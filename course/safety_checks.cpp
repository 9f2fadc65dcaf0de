#include "safety_checks.h"

#include "app_context.h"
#include "dialogs.h"
#include "safety_records.h"
#include "settings_store.h"

namespace zev::course::safety {

namespace {

// The values of a question as the override keeps them: its lines but the last (the question
// itself), on one line.
QString withoutQuestion(const QString& question)
{
    QStringList lines = question.split('\n');
    if (lines.size() > 1)
        lines.removeLast();
    else if (const qsizetype end = question.lastIndexOf(QStringLiteral(". ")); end > 0)
        return question.left(end);
    for (QString& l : lines)
        l = l.trimmed();
    return lines.join(QStringLiteral("; "));
}

QStringList drugNames(AppContext& ctx, const DrugRows& rows)
{
    QStringList out;
    for (const DrugTableRow& r : rows)
        if (!r.drugId.isNull())
            out << drugName(ctx, r.drugId);
    return out;
}

std::vector<CourseDoses> earlierCourses(AppContext& ctx, const CourseInWindow& c)
{
    return loadPatientCourses(ctx, c.tcNo);
}

}  // namespace

std::optional<QString> AskOverrideReason(AppContext& ctx)
{
    const auto reason = ctx.dialogs().input(kSafetyTitle, kOverrideReasonPrompt);
    if (!reason || reason->trimmed().isEmpty()) {
        ctx.dialogs().inform(kSafetyTitle, kOverrideReasonMissing);
        return std::nullopt;
    }
    return reason->trimmed();
}

bool ConfirmLifetimeDoses(AppContext& ctx, const CourseInWindow& course, Overrides& overrides)
{
    const auto limits = loadLifetimeLimits(ctx);
    if (limits.empty())
        return true;
    const CourseDoses current = currentCourseDoses(ctx, course.courseId, course.bsa, course.drugs, course.applications);
    const auto figures = lifetimeDoses(limits, earlierCourses(ctx, course), current);
    const QString question = lifetimeQuestion(figures);
    if (question.isEmpty())
        return true;
    if (!ctx.dialogs().ask(kSafetyTitle, question, Dialogs::Preselect::No))
        return false;
    const auto reason = AskOverrideReason(ctx);
    if (!reason)
        return false;
    overrides.push_back({kLifetimeOverrideEvent, withoutQuestion(question), *reason, {}});
    return true;
}

bool ConfirmApplicationApproval(AppContext& ctx, const CourseInWindow& course, const QDate& applicationDate,
                                bool firstApplication, Overrides& overrides)
{
    // Nothing is added unless the approval goes on past every question.
    Overrides found;

    // An unverified course first.
    const bool verified = course.courseId > 0 && isCourseVerified(ctx, course.courseId);
    const ApprovalGate gate = unverifiedApproval(unverifiedPolicy(ctx.settings().value(kUnverifiedPolicySetting)),
                                                 firstApplication, verified);
    if (gate == ApprovalGate::Refuse) {
        ctx.dialogs().inform(kSafetyTitle, kUnverifiedRefusal);
        return false;
    }
    if (gate == ApprovalGate::Ask) {
        if (!ctx.dialogs().ask(kSafetyTitle, kUnverifiedQuestion, Dialogs::Preselect::No))
            return false;
        const auto reason = AskOverrideReason(ctx);
        if (!reason)
            return false;
        found.push_back({kUnverifiedOverrideEvent, withoutQuestion(kUnverifiedQuestion), *reason, {}});
    }

    // The laboratory gate.
    const int days = labWindowDays(ctx.settings().value(kLabWindowSetting));
    const LabGate lab = checkLaboratory(loadLabRecords(ctx, course.tcNo), applicationDate, days, loadThresholds(ctx),
                                        drugNames(ctx, course.drugs), course.clearance, loadUpperNormals(ctx));
    if (!lab.passes()) {
        const QString question = labGateQuestion(lab, days);
        if (!ctx.dialogs().ask(kSafetyTitle, question, Dialogs::Preselect::No))
            return false;
        const auto reason = AskOverrideReason(ctx);
        if (!reason)
            return false;
        found.push_back({kLabOverrideEvent, withoutQuestion(question), *reason, applicationDate});
    }
    if (!ConfirmLifetimeDoses(ctx, course, found))
        return false;
    overrides.insert(overrides.end(), found.begin(), found.end());
    return true;
}

DoseCapResult ApplyDoseCaps(AppContext& ctx, DrugRows& rows, Overrides& overrides)
{
    DoseCapResult result;
    const auto caps = loadDoseCaps(ctx);
    if (caps.empty())
        return result;
    Overrides kept;
    for (DrugTableRow& r : rows) {
        if (r.drugId.isNull() || !r.computed.value)
            continue;
        const QString name = drugName(ctx, r.drugId);
        const CapFinding f = checkSingleDose(caps, name, r.computed.value, r.unit2);
        if (f.unreadableUnit) {
            ctx.dialogs().inform(kSafetyTitle, QStringLiteral("%1 için tek doz sınırı %2 %3; %4 birimindeki doz karşılaştırılamadı")
                                                   .arg(name, figureText(f.cap), f.capUnit, r.unit2));
            continue;
        }
        if (!f.above)
            continue;
        const double dose = *r.computed.value;
        const QString question = capQuestion(name, dose, r.unit2, f);
        if (!ctx.dialogs().ask(kSafetyTitle, question, Dialogs::Preselect::No)) {
            // Kept above the cap: an override like the others.
            const auto reason = AskOverrideReason(ctx);
            if (!reason) {
                result.proceed = false;
                return result;
            }
            kept.push_back({kDoseCapKeptEvent, capKeptValues(name, dose, r.unit2, f), *reason, {}});
            continue;
        }
        const QString note = capNote(dose, r.unit2, f);
        r.computed.value = f.cap;
        r.administration = r.administration.trimmed().isEmpty() ? note : r.administration.trimmed() + QStringLiteral("\n") + note;
        writeOverride(ctx, kDoseCapEvent, name + QStringLiteral(": ") + note, QString());
        ++result.changed;
    }
    overrides.insert(overrides.end(), kept.begin(), kept.end());
    return result;
}

QStringList LifetimeTexts(AppContext& ctx, const CourseInWindow& course)
{
    QStringList out;
    const auto limits = loadLifetimeLimits(ctx);
    const CourseDoses current = currentCourseDoses(ctx, course.courseId, course.bsa, course.drugs, course.applications);
    const auto figures = lifetimeDoses(limits, earlierCourses(ctx, course), current);
    for (const DrugTableRow& r : course.drugs) {
        QString text;
        const QString name = r.drugId.isNull() ? QString() : drugName(ctx, r.drugId);
        for (const LifetimeLimit& l : limits) {
            if (!sameDrug(l.drug, name))
                continue;
            for (const LifetimeFigure& f : figures)
                if (sameDrug(f.group, l.group))
                    text = lifetimeText(f);
        }
        out << text;
    }
    return out;
}

}  // namespace zev::course::safety
