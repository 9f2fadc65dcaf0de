// TF_KurHazirlama: the clinical safety checks in the window. The save asks about single-dose caps
// and lifetime limits just before it writes; the drug table shows the lifetime figures beside
// their drugs; "Kürü Doğrula" opens the second doctor's verification of the course shown.

#include "course_window.h"

#include "app_context.h"
#include "application_table_model.h"
#include "dialogs.h"
#include "drug_table_model.h"
#include "safety_checks.h"
#include "safety_records.h"
#include "verification_window.h"

#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

namespace zev::course {

namespace {

std::optional<double> positiveNumber(const Dataset& q, const QString& name)
{
    if (!q.isOpen() || q.isEmpty())
        return std::nullopt;
    const Field f = q.field(name);
    if (f.isNull() || f.asString().trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = f.value().toDouble(&ok);
    if (!ok || v <= 0)
        return std::nullopt;
    return v;
}

}  // namespace

void TF_KurHazirlama::setUpSafety()
{
    actKurDogrula = new QAction(TF_KurDogrula::kCaption, this);
    actKurDogrula->setObjectName(QStringLiteral("actKurDogrula"));
    addAction(actKurDogrula);
    connect(actKurDogrula, &QAction::triggered, this, &TF_KurHazirlama::runVerifyCourse);
    tbGenel->insertAction(actExit, actKurDogrula);
    tbGenel->insertSeparator(actExit);
    pmKur->insertAction(actExit, actKurDogrula);

    // Replaced drug rows or dates get their figures at once (the column layout follows them); a
    // changed, added or removed row, such as a recomputed dose, once the change is complete.
    for (QAbstractItemModel* m : {static_cast<QAbstractItemModel*>(m_drugModel),
                                  static_cast<QAbstractItemModel*>(m_applicationModel)}) {
        connect(m, &QAbstractItemModel::modelReset, this, [this] { RefreshLifetimeColumn(); });
        connect(m, &QAbstractItemModel::rowsInserted, this, [this] { scheduleLifetimeRefresh(); });
        connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { scheduleLifetimeRefresh(); });
    }
    connect(m_drugModel, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        if (from.column() == DrugTableModel::Lifetime && to.column() == DrugTableModel::Lifetime)
            return;
        scheduleLifetimeRefresh();
    });
    connect(m_applicationModel, &QAbstractItemModel::dataChanged, this, [this] { scheduleLifetimeRefresh(); });
    ApplyCourseEnabling();
}

safety::CourseInWindow TF_KurHazirlama::courseInWindow() const
{
    safety::CourseInWindow c;
    const Dataset& q = qHasta_Tedavi;
    if (q.isOpen() && !q.isEmpty()) {
        c.courseId = q.field(QStringLiteral("Id")).asInteger();
        if (c.courseId < 0)
            c.courseId = 0;
        c.tcNo = q.field(QStringLiteral("TC_No")).asString().trimmed();
        c.clearance.weight = positiveNumber(q, QStringLiteral("Kilo"));
        if (const auto age = positiveNumber(q, QStringLiteral("Yas")))
            c.clearance.age = int(*age);
        c.clearance.sex = q.field(QStringLiteral("Cinsiyet")).asString();
        c.bsa = positiveNumber(q, QStringLiteral("Vya"));
    }
    c.drugs = drugRows();
    c.applications = applicationRows();
    return c;
}

void TF_KurHazirlama::scheduleLifetimeRefresh()
{
    if (m_lifetimeRefreshPending || m_refreshingLifetime)
        return;
    m_lifetimeRefreshPending = true;
    QTimer::singleShot(0, this, [this] {
        m_lifetimeRefreshPending = false;
        RefreshLifetimeColumn();
    });
}

void TF_KurHazirlama::RefreshLifetimeColumn()
{
    if (m_refreshingLifetime || !m_drugModel || !Tree_Ilac)
        return;
    m_refreshingLifetime = true;
    const safety::CourseInWindow course = courseInWindow();
    QStringList texts;
    if (!course.tcNo.isEmpty() && !course.drugs.empty())
        texts = safety::LifetimeTexts(m_ctx, course);
    m_drugModel->setLifetimeTexts(texts);
    const bool shown = m_drugModel->columnHasValue(DrugTableModel::Lifetime);
    Tree_Ilac->setColumnHidden(DrugTableModel::Lifetime, !shown);
    if (shown)
        Tree_Ilac->resizeColumnToContents(DrugTableModel::Lifetime);
    m_refreshingLifetime = false;
}

bool TF_KurHazirlama::confirmSafetyBeforeSave(const ApplicationRows& applications, safety::Overrides& overrides)
{
    DrugRows rows = drugRows();
    const safety::DoseCapResult caps = safety::ApplyDoseCaps(m_ctx, rows, overrides);
    if (caps.changed > 0)
        setDrugRows(rows);
    if (!caps.proceed)
        return false;
    safety::CourseInWindow course = courseInWindow();
    course.drugs = drugRows();
    course.applications = applications;
    return safety::ConfirmLifetimeDoses(m_ctx, course, overrides);
}

bool TF_KurHazirlama::confirmSafetyBeforeApproval(int row, safety::Overrides& overrides)
{
    const safety::CourseInWindow course = courseInWindow();
    bool first = true;
    for (std::size_t i = 0; i < course.applications.size(); ++i) {
        const ApplicationTableRow& a = course.applications[i];
        if (int(i) != row && a.status == StatusApproved && (a.courseId.isNull() || a.courseId.toLongLong() == course.courseId))
            first = false;
    }
    return safety::ConfirmApplicationApproval(m_ctx, course, m_ctx.now().date(), first, overrides);
}

void TF_KurHazirlama::runVerifyCourse()
{
    if (isEditingCourse() || !qHasta_Tedavi.isOpen() || qHasta_Tedavi.isEmpty())
        return;
    const qint64 courseId = qHasta_Tedavi.field(QStringLiteral("Id")).asInteger();
    if (courseId <= 0)
        return;
    TF_KurDogrula dlg(m_ctx, courseId, this);
    m_ctx.dialogs().execModal(dlg);
}

}  // namespace zev::course
