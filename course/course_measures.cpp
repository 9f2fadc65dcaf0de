// TF_KurHazirlama: the questions about a typed height, weight or body surface area, against the
// hospital's limits, the fixed adult bounds and the patient's previous values; each ends by
// recomputing the body surface area and the doses.

#include "course_window.h"

#include "app_context.h"
#include "body_measure_rules.h"

#include <QLineEdit>

namespace zev::course {

namespace {

std::optional<double> typedMeasure(const Dataset& q, const QString& name)
{
    if (!q.isOpen())
        return std::nullopt;
    const Field f = q.field(name);
    if (f.isNull())
        return std::nullopt;
    return f.asDouble();
}

}  // namespace

void TF_KurHazirlama::CheckHeight()
{
    if (!isEditingCourse())
        return;
    const CurrentUser& user = m_ctx.currentUser();
    const MeasureCheck c = course::CheckHeight(typedMeasure(qHasta_Tedavi, QStringLiteral("Boy")),
                                               MeasureLimits{user.heightMin(), user.heightMax()}, PreviousHeight);
    if (c.skip)
        return;
    BsaConfirmed = false;
    if (!c.limitMessage.isEmpty()) {
        m_prompter->inform(kMeasureTitle, c.limitMessage);
        cxBoy->setFocus(Qt::OtherFocusReason);
        cxBoy->selectAll();
        return;
    }
    if (!c.zero) {
        if (!c.boundQuestion.isEmpty() && !m_prompter->ask(kMeasureTitle, c.boundQuestion)) {
            qHasta_Tedavi.setField(QStringLiteral("Boy"), 0);
            cxBoy->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!c.differenceMessage.isEmpty())
            m_prompter->inform(kMeasureTitle, c.differenceMessage);
    }
    ComputeBsa();
    RecalculateDoses();
}

void TF_KurHazirlama::CheckWeight()
{
    if (!isEditingCourse())
        return;
    const CurrentUser& user = m_ctx.currentUser();
    const MeasureCheck c = course::CheckWeight(typedMeasure(qHasta_Tedavi, QStringLiteral("Kilo")),
                                               MeasureLimits{user.weightMin(), user.weightMax()}, PreviousWeight);
    if (c.skip)
        return;
    BsaConfirmed = false;
    if (!c.limitMessage.isEmpty()) {
        m_prompter->inform(kMeasureTitle, c.limitMessage);
        cxKilo->setFocus(Qt::OtherFocusReason);
        cxKilo->selectAll();
        return;
    }
    if (c.zero) {
        ComputeBsa();
        RecalculateDoses();
        return;
    }
    if (!c.boundQuestion.isEmpty() && !m_prompter->ask(kMeasureTitle, c.boundQuestion)) {
        qHasta_Tedavi.setField(QStringLiteral("Kilo"), 0);
        cxKilo->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!c.differenceMessage.isEmpty())
        m_prompter->inform(kMeasureTitle, c.differenceMessage);
    ComputeBsa();
    RecalculateDoses();
    // A new weight gives a new GFR, and the drug table is rebuilt with it.
    if (typedMeasure(qHasta_Tedavi, QStringLiteral("Kreatinin")))
        ComputeGfr();
}

void TF_KurHazirlama::CheckBsaChange()
{
    if (!isEditingCourse())
        return;
    const BsaChangeCheck c = course::CheckBsaChange(typedMeasure(qHasta_Tedavi, QStringLiteral("Vya")), PreviousBsa);
    if (c.compared && !c.question.isEmpty()) {
        if (m_prompter->ask(kMeasureTitle, c.question))
            BsaConfirmed = true;  // the typed area holds: it is not recomputed from height and weight
        else
            qHasta_Tedavi.setField(QStringLiteral("Vya"), PreviousBsa);
    }
    RecalculateDoses();
}

}  // namespace zev::course
