// TF_KurHazirlama: "Kaydet". What is being typed is committed, the checks and questions run in
// their order, the dates table gets its row for a course without dates, and the course record is
// posted with its drug and application rows in one transaction.

#include "course_window.h"

#include "favorite_panel.h"

#include "app_context.h"
#include "binding_set.h"
#include "change_reason_panel.h"
#include "course_texts.h"
#include "course_writer.h"
#include "editor_behaviours.h"
#include "safety_records.h"
#include "save_checks.h"
#include "sql_exec.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

namespace zev::course {

using namespace texts;

namespace {

PatientLookup lookUpPatient(Dataset& q, const QString& tcNo)
{
    if (!ExecuteSql(q, QStringLiteral("SELECT * FROM t_hasta_tanim WHERE TC_No=:TC_No"),
                    SqlValues{{QStringLiteral("TC_No"), tcNo}}))
        return PatientLookup::Failed;
    const PatientLookup found = q.isEmpty() ? PatientLookup::Missing : PatientLookup::Found;
    q.close();
    return found;
}

}  // namespace

bool TF_KurHazirlama::SaveCourse()
{
    if (!isEditingCourse())
        return false;
    // The reason for the new series comes first: the panel stands over the page until it is
    // confirmed, and a course saved past it would lose the reason.
    if (pnlDegisim && pnlDegisim->isVisibleTo(this)) {
        pnlDegisim->chk_degisim->setFocus(Qt::OtherFocusReason);
        m_prompter->inform(kWarning, kNoReasonMessage);
        return false;
    }
    // A course without a name looks its patient up first (the look-up may give the course up).
    if (qHasta_Tedavi.field(QStringLiteral("Isim")).asString().isEmpty() && !cxTC_No->text().isEmpty()) {
        LookUpPatient(cxTC_No->text());
        if (!isEditingCourse())
            return false;
    }

    showPage(pgDetail);
    for (QLineEdit* e : {cxTC_No, cxBoy})
        if (e->isEnabled())
            e->setFocus(Qt::OtherFocusReason);
    if (!bsKur->commitAll()) {
        bsKur->reportRejection(*m_prompter, kWarning);
        return false;
    }

    SaveSnapshot s;
    s.tcNo = qHasta_Tedavi.field(QStringLiteral("TC_No")).asString();
    s.name = qHasta_Tedavi.field(QStringLiteral("Isim")).asString();
    s.favouriteOpen = grpFavori && grpFavori->isVisibleTo(this);
    for (const QString& column : requiredCourseColumns())
        s.required.append({column, qHasta_Tedavi.field(column).value()});
    s.drugs = drugRows();
    s.reductionText = cxYuzde->text();

    const QList<SaveStep> steps
        = saveSteps(s, [this](const QString& tcNo) { return lookUpPatient(m_ctx.qTmp, tcNo); });
    for (const SaveStep& step : steps) {
        switch (step.kind) {
        case SaveStep::Kind::Abort:
            return false;
        case SaveStep::Kind::Notice:
            if (auto* w = findChild<QWidget*>(step.focus); w && w->isEnabled())
                ui::revealAndFocus(w);
            m_prompter->inform(kWarning, step.text);
            return false;
        case SaveStep::Kind::Question:
            if (m_prompter->ask(kWarning, step.text) == step.stopAnswer)
                return false;
            break;
        }
    }

    // A course without dates gets one application, today, planned.
    const ApplicationRows applications = applicationsToWrite(applicationRows(), m_ctx.now().date());
    // The caps and lifetime limits ask last, with the figures about to be written.
    safety::Overrides overrides;
    if (!confirmSafetyBeforeSave(applications, overrides))
        return false;
    if (applicationRows().empty())
        setApplicationRows(applications);

    // The post passes through browse state, which lets go of what the window allows while a
    // course is prepared; a rollback puts the record back into its editing state, and this too.
    const bool pagesLocked = m_pagesLocked;
    const bool sexChoice = m_sexChoiceOn;
    const bool diagnosisChoice = m_diagnosisChoiceOn;
    CourseWriter writer(m_ctx.connection());
    const auto writeOverrides = [&](const QVariant& courseId) {
        safety::writeOverrides(m_ctx, courseId.toLongLong(), overrides);
    };
    if (!writer.save(qHasta_Tedavi, drugRows(), applications, chkondalik->isChecked(), writeOverrides)) {
        lockCoursePages(pagesLocked);
        m_sexChoiceOn = sexChoice;
        m_diagnosisChoiceOn = diagnosisChoice;
        bsKur->applyState();
        ApplyCourseEnabling();
        return false;
    }

    // A verification no longer in force once the doses or body measures it covered have changed.
    if (const qint64 saved = qHasta_Tedavi.field(QStringLiteral("Id")).asInteger(); saved > 0)
        safety::voidOutdatedVerification(m_ctx, saved);

    BsaConfirmed = false;
    PreviousBsa = 0;
    lockCoursePages(false);
    showPage(pgList);
    m_diagnosisChoiceOn = false;
    ApplyCourseEnabling();
    return true;
}

}  // namespace zev::course
