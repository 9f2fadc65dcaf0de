#include "safety_checks.h"

#include "app_context.h"
#include "dialogs.h"
#include "safety_records.h"
#include "settings_store.h"

namespace zev::course::safety {

namespace {

QString oneLine(const QString& text)
{
    QString s = text;
    s.replace('\n', QStringLiteral("; "));
    return s;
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

bool AskReasonAndLog(AppContext& ctx, const QString& event, const QString& valuesText)
{
    const auto reason = ctx.dialogs().input(kSafetyTitle, kOverrideReasonPrompt);
    if (!reason || reason->trimmed().isEmpty()) {
        ctx.dialogs().inform(kSafetyTitle, kOverrideReasonMissing);
        return false;
    }
    return writeOverride(ctx, event, valuesText, reason->trimmed());
}

bool ConfirmLifetimeDoses(AppContext& ctx, const CourseInWindow& course)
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
    QString values = QStringLiteral("Kür %1: ").arg(course.courseId) + oneLine(question);
    values.remove(QStringLiteral("; Yine de devam edilsin mi?"));
    return AskReasonAndLog(ctx, kLifetimeOverrideEvent, values);
}

bool ConfirmApplicationApproval(AppContext& ctx, const CourseInWindow& course, const QDate& applicationDate,
                                bool firstApplication)
{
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
        if (!AskReasonAndLog(ctx, kUnverifiedOverrideEvent, QStringLiteral("Kür %1: doğrulanmadı").arg(course.courseId)))
            return false;
    }

    // The laboratory gate.
    const int days = labWindowDays(ctx.settings().value(kLabWindowSetting));
    const LabGate lab = checkLaboratory(loadLabRecords(ctx, course.tcNo), applicationDate, days, loadThresholds(ctx),
                                        drugNames(ctx, course.drugs), course.clearance, loadUpperNormals(ctx));
    if (!lab.passes()) {
        if (!ctx.dialogs().ask(kSafetyTitle, labGateQuestion(lab, days), Dialogs::Preselect::No))
            return false;
        QStringList lines;
        for (const LabFinding& f : lab.findings)
            lines << f.text(days);
        const QString values = QStringLiteral("Kür %1, %2: ").arg(course.courseId).arg(applicationDate.toString(QStringLiteral("dd.MM.yyyy")))
                               + lines.join(QStringLiteral("; "));
        if (!AskReasonAndLog(ctx, kLabOverrideEvent, values))
            return false;
    }
    return ConfirmLifetimeDoses(ctx, course);
}

int ApplyDoseCaps(AppContext& ctx, DrugRows& rows)
{
    const auto caps = loadDoseCaps(ctx);
    if (caps.empty())
        return 0;
    int changed = 0;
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
        if (!ctx.dialogs().ask(kSafetyTitle, capQuestion(name, dose, r.unit2, f), Dialogs::Preselect::No))
            continue;
        const QString note = capNote(dose, r.unit2, f);
        r.computed.value = f.cap;
        r.administration = r.administration.trimmed().isEmpty() ? note : r.administration.trimmed() + QStringLiteral("\n") + note;
        writeOverride(ctx, kDoseCapEvent, name + QStringLiteral(": ") + note, QString());
        ++changed;
    }
    return changed;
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
