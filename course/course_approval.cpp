// TF_KurHazirlama: approving an application and withdrawing the approval, and re-preparing an
// application with a new dose record.

#include "course_window.h"

#include "app_context.h"
#include "application_table_model.h"
#include "binding_set.h"
#include "connection.h"
#include "course_texts.h"
#include "db_error.h"
#include "record_edit_controller.h"
#include "safety_records.h"
#include "sql_exec.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeView>

namespace zev::course {

using namespace texts;

namespace {

// A status change found no row to change (removed from another workstation meanwhile).
struct RowGone {};

}  // namespace

void TF_KurHazirlama::runApprove()
{
    const int f = focusedApplicationRow();
    if (f < 0 || isEditingCourse()
        || !ApplicationPopupEnabling(m_applicationModel->scheduleRows(), f, false).approve)
        return;
    const ApplicationRows before = m_applicationModel->rows();
    const QDate planned = before.at(std::size_t(f)).date;
    const QDate today = m_ctx.now().date();
    const QString name = qHasta_Tedavi.field(QStringLiteral("Isim")).asString();
    const QString question = ApprovalQuestion(name, ApplicationTableModel::dateText(planned), planned, today);
    m_respacedRows.clear();
    safety::Overrides overrides;
    if (!HasApplicationDate(planned) || planned == today) {
        if (m_prompter->ask(kWarning, question) && confirmSafetyBeforeApproval(f, overrides))
            SetApplicationStatus(StatusApproved, overrides);
        return;
    }
    if (!m_prompter->ask(kWarning, question) || !confirmSafetyBeforeApproval(f, overrides))
        return;
    DateUpdateAnswer = QStringLiteral("E");
    m_applicationModel->setDate(f, today);
    RespaceFollowingDates();
    if (DateUpdateAnswer == QLatin1String("E")) {
        // Nothing was written: the list shows the dates it had.
        if (!SetApplicationStatus(StatusApproved, overrides))
            for (std::size_t i = 0; i < before.size(); ++i)
                m_applicationModel->setRow(int(i), before[i]);
        DateUpdateAnswer = QStringLiteral("H");
        return;
    }
    m_applicationModel->setDate(f, planned);
    m_prompter->inform(kWarning, ApprovalNotDoneMessage());
}

void TF_KurHazirlama::runWithdraw()
{
    const int f = focusedApplicationRow();
    if (f < 0 || isEditingCourse()
        || !ApplicationPopupEnabling(m_applicationModel->scheduleRows(), f, false).withdraw)
        return;
    const QString name = qHasta_Tedavi.field(QStringLiteral("Isim")).asString();
    const QString date = ApplicationTableModel::dateText(m_applicationModel->row(f).date);
    m_respacedRows.clear();
    if (m_prompter->ask(kWarning, WithdrawQuestion(name, date)))
        SetApplicationStatus(StatusPlanned);
}

bool TF_KurHazirlama::SetApplicationStatus(int status)
{
    return SetApplicationStatus(status, {});
}

bool TF_KurHazirlama::SetApplicationStatus(int status, const safety::Overrides& overrides)
{
    const int f = focusedApplicationRow();
    if (f < 0 || qHasta_Tedavi.isEmpty())
        return false;
    ApplicationTableRow row = m_applicationModel->row(f);
    if (row.id <= 0) {
        m_prompter->inform(kWarning, kApplicationNotSaved);
        return false;
    }
    const QVariant courseId = qHasta_Tedavi.field(QStringLiteral("Id")).value();
    const QString tc = qHasta_Tedavi.field(QStringLiteral("TC_No")).asString();
    Connection& c = m_ctx.connection();
    Dataset& q = m_ctx.qtmp7;
    QString message;
    QString failed;
    bool gone = false;
    bool refused = false;
    try {
        Transaction tx(c);
        ExecuteCommand(q,
                       QStringLiteral("UPDATE t_hasta_kur SET KUR_ONAY_TARIHI=Format(Now,'DD.MM.YYYY'),KUR_TARIHI=:TARIH "
                                      "WHERE TC_No=:TC_NO AND ID=:ID"),
                       SqlValues{{QStringLiteral("TARIH"), HasApplicationDate(row.date) ? QVariant(row.date) : QVariant()},
                                 {QStringLiteral("TC_NO"), tc},
                                 {QStringLiteral("ID"), courseId}},
                       SqlErrors::Throw);
        if (c.changes() != 1)
            throw RowGone{};
        ExecuteCommand(q,
                       QStringLiteral("UPDATE t_hasta_kur_uygulama SET ONAY_DRM=:ONAY_DRM,ONAY_TARIHI=Format(Now,'DD.MM.YYYY'),"
                                      "TARIH=Format(Now,'DD.MM.YYYY') WHERE ID=:ID"),
                       SqlValues{{QStringLiteral("ONAY_DRM"), status}, {QStringLiteral("ID"), row.id}},
                       SqlErrors::Throw);
        if (c.changes() != 1)
            throw RowGone{};
        // The following dates the approval moved are kept with it.
        for (int i : std::as_const(m_respacedRows)) {
            const ApplicationTableRow& moved = m_applicationModel->row(i);
            if (i == f || moved.id <= 0)
                continue;
            ExecuteCommand(q, QStringLiteral("UPDATE t_hasta_kur_uygulama SET TARIH=:TARIH WHERE ID=:ID"),
                           SqlValues{{QStringLiteral("TARIH"), moved.date}, {QStringLiteral("ID"), moved.id}},
                           SqlErrors::Throw);
        }
        safety::writeOverrides(m_ctx, courseId.toLongLong(), overrides);
        tx.commit();
    } catch (const DbError& e) {
        refused = true;
        message = e.message();
        failed = e.statement();
    } catch (const RowGone&) {
        gone = true;
    }
    q.close();
    q.clearParams();
    if (gone) {
        m_prompter->inform(kWarning, kApplicationGone);
        return false;
    }
    if (refused) {
        c.reportError(kError, errorBoxText(message, failed));
        return false;
    }
    m_respacedRows.clear();
    BuildDoseHistory();

    // The row shows what is stored now.
    const QDate today = m_ctx.now().date();
    row.status = status;
    row.approvalDate = today;
    row.date = today;
    m_applicationModel->setRow(f, row);

    // The list keeps its search and its course.
    ExecuteSql(qHasta_Tedavi, qHasta_Tedavi.sql(), SqlMode::Open);
    qHasta_Tedavi.locate(QStringLiteral("Id"), courseId);
    Tree_Uygulama->viewport()->update();
    return true;
}

void TF_KurHazirlama::runReprepare()
{
    const int f = focusedApplicationRow();
    if (f < 0 || isEditingCourse() || qHasta_Tedavi.isEmpty())
        return;
    const ApplicationTableRow focused = m_applicationModel->row(f);
    const QString date = ApplicationTableModel::dateText(focused.date);
    const ReprepareCheck check = CheckReprepare(focused.status, date);
    if (!check.notice.isEmpty())
        m_prompter->inform(kWarning, check.notice);
    if (!check.proceed)
        return;
    const QString name = qHasta_Tedavi.field(QStringLiteral("Isim")).asString();
    if (!m_prompter->ask(kWarning, ReprepareQuestion(name, date)))
        return;

    // The previous record P, read before the new one is started.
    Dataset& p = m_ctx.qTmp1;
    if (!ExecuteSql(p, QStringLiteral("SELECT * FROM t_hasta_kur WHERE ID=:ID"),
                    SqlValues{{QStringLiteral("ID"), qHasta_Tedavi.field(QStringLiteral("Id")).value()}})
        || p.isEmpty())
        return;
    static const char* const copied[] = {"TC_No", "TANI_ICD", "VIZIT_BILGISI", "KAN_GRUBU", "Tani_Id",
                                         "Kur_Id", "Plan_Id", "Boy", "Kilo", "Yas",
                                         "Isim", "Cinsiyet", "Vya", "Gfr", "Seri_No"};
    QList<std::pair<QString, QVariant>> values;
    for (const char* name : copied)
        values.append({QString::fromLatin1(name), p.field(QString::fromLatin1(name)).value()});
    const QVariant previousId = p.field(QStringLiteral("Id")).value();
    p.close();
    p.clearParams();

    runInsertCourse();
    if (!isInsertingCourse())
        return;
    for (const auto& [field, value] : values)
        qHasta_Tedavi.setField(field, value);
    // The patient is known: the sex is chosen only where P has none.
    m_sexChoiceOn = qHasta_Tedavi.field(QStringLiteral("Cinsiyet")).asString().isEmpty();
    bsKur->applyState();

    ExecuteSql(qHasta_Tedavi_Detay,
               QStringLiteral("Select * From t_hasta_kur_detay where HASTA_KUR_ID=:ID ORDER BY SIRA_NO"),
               SqlValues{{QStringLiteral("ID"), previousId}});
    ExecuteSql(qHastaUygulama,
               QStringLiteral("Select * From t_hasta_kur_uygulama where KUR_ID=:KUR_ID AND TC_NO=:TC_NO"),
               SqlValues{{QStringLiteral("KUR_ID"), qHasta_Tedavi.field(QStringLiteral("Kur_Id")).value()},
                         {QStringLiteral("TC_NO"), qHasta_Tedavi.field(QStringLiteral("TC_No")).value()}});
    ShowCourseDetail();

    // From the re-prepared application on, the rows belong to the new record.
    ApplicationRows rows = applicationRows();
    int k = f;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == focused.id)
            k = int(i);
    if (k < int(rows.size())) {
        rows[std::size_t(k)].status = StatusPrepared;
        for (std::size_t i = std::size_t(k); i < rows.size(); ++i)
            rows[i].courseId = QVariant();
        const QDate planned = rows[std::size_t(k)].date;
        setApplicationRows(std::move(rows));
        qHasta_Tedavi.setField(QStringLiteral("KUR_TARIHI"), HasApplicationDate(planned) ? QVariant(planned) : QVariant());
        focusApplication(k, ApplicationTableModel::DateColumn);
    }
    grpKur->setTitle(qHasta_Tedavi.field(QStringLiteral("Seri_No")).asString() + kNoteCaptionSuffix);
    if (cxTC_No->isEnabled() && !cxTC_No->isReadOnly())
        cxTC_No->setFocus(Qt::OtherFocusReason);
}

}  // namespace zev::course
