// TF_KurHazirlama, laboratory group: the patient's laboratory rows beside the drug table, folded
// open and closed by the side label, following the patient of the course shown.

#include "course_window.h"

#include "app_context.h"
#include "course_texts.h"
#include "lab_panel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>

namespace zev::course {

using namespace texts;

void TF_KurHazirlama::createLabGroup()
{
    m_lab = new LabPanel(m_ctx.connection(), *m_prompter, grpLaboratuar);
    m_lab->setCourse([this] {
        LabCourse c;
        if (!qHasta_Tedavi.isOpen() || qHasta_Tedavi.isEmpty())
            return c;
        c.name = qHasta_Tedavi.field(QStringLiteral("Isim")).asString();
        c.tcNo = qHasta_Tedavi.field(QStringLiteral("TC_No")).asString();
        const Field created = qHasta_Tedavi.field(QStringLiteral("Tarih"));
        // A course record not yet stamped: the lab row is dated today.
        c.created = created.isEmptyDate() ? m_ctx.now() : created.asDateTime();
        c.courseId = qHasta_Tedavi.field(QStringLiteral("Id")).asInteger();
        return c;
    });
    m_lab->setDoctor([this]() -> QVariant {
        const QString no = m_ctx.currentUser().doctorNo();
        return no.isEmpty() ? QVariant() : QVariant(no);
    });
    m_lab->setToday([this] { return m_ctx.now().date(); });
    m_lab->guardClose(this);

    cxLabel40 = new LabSideLabel(kLabSideLabel, grpLaboratuar);
    cxLabel40->setObjectName(QStringLiteral("cxLabel40"));
    cxLabel40->setToolTip(kLabSideHint);
    connect(cxLabel40, &LabSideLabel::clicked, this, [this] { setLabPanelOpen(!isLabPanelOpen()); });

    auto* h = new QHBoxLayout(grpLaboratuar);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    h->addWidget(cxLabel40);
    h->addWidget(m_lab, 1);
    m_lab->setMinimumWidth(520);
    m_lab->hide();
    grpLaboratuar->setTitle(QString());

    // The list follows the patient of the course shown on the detail page.
    connect(&qHasta_Tedavi, &Dataset::scrolled, this, &TF_KurHazirlama::followLabPatient);
    connect(&qHasta_Tedavi, &Dataset::dataChanged, this, &TF_KurHazirlama::followLabPatient);
}

bool TF_KurHazirlama::isLabPanelOpen() const
{
    return m_lab && !m_lab->isHidden();
}

void TF_KurHazirlama::setLabPanelOpen(bool open)
{
    if (!m_lab || open == isLabPanelOpen())
        return;
    // A row being typed stays in view.
    if (!open && m_lab->isEditing())
        return;
    m_lab->setVisible(open);
    grpLaboratuar->setTitle(open ? kGroupLab : QString());
    // The drug group makes room for the open group and fits its rows again when it closes.
    if (open && grpilaclar->minimumHeight() < kLabDrugGroupHeight)
        grpilaclar->setFixedHeight(kLabDrugGroupHeight);
    else if (!open)
        layoutDrugTable();
}

void TF_KurHazirlama::LoadPatientLabs(const QString& tcNo)
{
    if (m_lab)
        m_lab->loadPatient(tcNo, true);
}

void TF_KurHazirlama::followLabPatient()
{
    if (!m_lab || PageControl1->currentWidget() != pgDetail || m_lab->isEditing())
        return;
    const QString tc = qHasta_Tedavi.isOpen() && !qHasta_Tedavi.isEmpty()
                           ? qHasta_Tedavi.field(QStringLiteral("TC_No")).asString()
                           : QString();
    m_lab->loadPatient(tc, false);
}

}  // namespace zev::course
