// TF_KurHazirlama: the application dates list Tree_Uygulama, its popup, loading it from the
// series' rows, the re-spacing of the following dates, and adding and deleting applications.

#include "course_window.h"

#include "app_context.h"
#include "application_table_model.h"
#include "clock.h"
#include "course_texts.h"
#include "sql_exec.h"
#include "values.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>

namespace zev::course {

using namespace texts;

namespace {

// Delete on the date cell clears the date while the list can be edited.
class DateCellKeys final : public QObject {
public:
    DateCellKeys(QTreeView* view, ApplicationTableModel* model) : QObject(view), m_view(view), m_model(model) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete)
            return false;
        const QModelIndex current = m_view->currentIndex();
        if (!current.isValid())
            return false;
        // The rows themselves cannot be deleted by key.
        if (current.column() == ApplicationTableModel::DateColumn && m_model->isEditable())
            m_model->setData(current, QDate(), Qt::EditRole);
        return true;
    }

private:
    QTreeView* m_view;
    ApplicationTableModel* m_model;
};

}  // namespace

QTreeView* TF_KurHazirlama::createApplicationTable(QWidget* parent)
{
    m_applicationModel = new ApplicationTableModel(this);
    auto* view = new QTreeView(parent);
    view->setObjectName(QStringLiteral("Tree_Uygulama"));
    view->setModel(m_applicationModel);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAlternatingRowColors(true);
    view->setItemsExpandable(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    view->setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; }"));
    view->header()->setSectionsMovable(false);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionResizeMode(ApplicationTableModel::LabelColumn, QHeaderView::Stretch);
    view->setColumnWidth(ApplicationTableModel::DateColumn, 90);
    view->setColumnWidth(ApplicationTableModel::StatusColumn, 90);
    for (int c : {int(ApplicationTableModel::ApprovalDateColumn), int(ApplicationTableModel::IdColumn),
                  int(ApplicationTableModel::CourseIdColumn)})
        view->setColumnHidden(c, true);
    view->setItemDelegateForColumn(ApplicationTableModel::DateColumn,
                                   new ApplicationDateDelegate([this] { return m_ctx.now().date(); }, view));
    view->installEventFilter(new DateCellKeys(view, m_applicationModel));
    connect(m_applicationModel, &ApplicationTableModel::dateEdited, this, &TF_KurHazirlama::onApplicationDateEdited);
    connect(view, &QAbstractItemView::pressed, this, [this] {
        if (ScrollBox1)
            ScrollBox1->verticalScrollBar()->setValue(1000);
    });

    // The commands of the list.
    actonay_kaldir = new QAction(kWithdraw, this);
    actonay_kaldir->setObjectName(QStringLiteral("actonay_kaldir"));
    actonay_kaldir->setEnabled(false);
    addAction(actonay_kaldir);
    actuygulama_ekle->setText(kAddApplication);
    actuygulama_sil->setText(kDeleteApplication);
    for (QAction* a : {actonay, actkuronceki, actuygulama_ekle, actuygulama_sil})
        m_notBuilt.remove(a);
    connect(actonay, &QAction::triggered, this, &TF_KurHazirlama::runApprove);
    connect(actonay_kaldir, &QAction::triggered, this, &TF_KurHazirlama::runWithdraw);
    connect(actkuronceki, &QAction::triggered, this, &TF_KurHazirlama::runReprepare);
    connect(actuygulama_ekle, &QAction::triggered, this, &TF_KurHazirlama::runAddApplication);
    connect(actuygulama_sil, &QAction::triggered, this, &TF_KurHazirlama::runDeleteApplication);

    // The popup, on the list and on the dose history; its items carry their own captions.
    pUygulama = new QMenu(this);
    pUygulama->setObjectName(QStringLiteral("pUygulama"));
    // Connected first, so that the commands are recomputed before the items copy them.
    connect(pUygulama, &QMenu::aboutToShow, this, &TF_KurHazirlama::ApplySchedulePopupEnabling);
    const std::pair<QAction*, QString> items[] = {
        {actonay, kPopupApprove}, {actonay_kaldir, kPopupWithdraw}, {actkuronceki, kPopupReprepare}};
    for (const auto& entry : items) {
        QAction* action = entry.first;
        const QString& caption = entry.second;
        if (action != actonay)
            pUygulama->addSeparator();
        QAction* item = pUygulama->addAction(caption);
        item->setObjectName(QStringLiteral("pUygulama_") + action->objectName());
        connect(item, &QAction::triggered, action, [action] {
            if (action->isEnabled())
                action->trigger();
        });
        connect(pUygulama, &QMenu::aboutToShow, item, [item, action] { item->setEnabled(action->isEnabled()); });
    }
    for (QWidget* w : {static_cast<QWidget*>(view), static_cast<QWidget*>(Tree_Order)}) {
        if (!w)
            continue;
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& pos) { pUygulama->popup(w->mapToGlobal(pos)); });
    }

    // The list is edited with the course record.
    connect(&qHasta_Tedavi, &Dataset::stateChanged, this,
            [this] { m_applicationModel->setEditable(isEditingCourse()); });
    return view;
}

ApplicationRows TF_KurHazirlama::applicationRows() const
{
    return m_applicationModel->rows();
}

void TF_KurHazirlama::setApplicationRows(ApplicationRows rows)
{
    m_applicationModel->setRows(std::move(rows));
    m_respacedRows.clear();
}

int TF_KurHazirlama::focusedApplicationRow() const
{
    const QModelIndex i = Tree_Uygulama->currentIndex();
    return i.isValid() && i.row() < m_applicationModel->rowCount() ? i.row() : -1;
}

void TF_KurHazirlama::focusApplication(int row, int column)
{
    if (row < 0 || row >= m_applicationModel->rowCount())
        return;
    Tree_Uygulama->setCurrentIndex(m_applicationModel->index(row, column));
}

void TF_KurHazirlama::LoadApplicationRows()
{
    ApplicationRows rows;
    if (qHastaUygulama.isOpen()) {
        for (qHastaUygulama.first(); !qHastaUygulama.eof(); qHastaUygulama.next()) {
            ApplicationTableRow r;
            r.label = qHastaUygulama.field(QStringLiteral("ACIKLAMA")).asString();
            const QDate date = qHastaUygulama.field(QStringLiteral("TARIH")).asDate();
            r.date = HasApplicationDate(date) ? date : QDate();
            r.status = qHastaUygulama.field(QStringLiteral("ONAY_DRM")).asInt();
            const QDate approved = qHastaUygulama.field(QStringLiteral("ONAY_TARIHI")).asDate();
            r.approvalDate = HasApplicationDate(approved) ? approved : QDate();
            r.id = qHastaUygulama.field(QStringLiteral("ID")).asInteger();
            const QVariant course = qHastaUygulama.field(QStringLiteral("HASTA_KUR_ID")).value();
            r.courseId = course.isNull() ? QVariant() : QVariant(qHastaUygulama.field(QStringLiteral("HASTA_KUR_ID")).asInteger());
            rows.push_back(r);
        }
    }
    // The order in which the save wrote them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ApplicationTableRow& a, const ApplicationTableRow& b) { return a.id < b.id; });
    setApplicationRows(std::move(rows));
}

void TF_KurHazirlama::ApplySchedulePopupEnabling()
{
    // Approving writes to the database at once: never while the course record is being edited.
    const bool pageRule = !isEditingCourse() && PageControl1->currentWidget() == pgDetail;
    const PopupEnabling e = ApplicationPopupEnabling(m_applicationModel->scheduleRows(), focusedApplicationRow(),
                                                     actkuronceki->isEnabled());
    enable(actonay, pageRule && e.approve);
    enable(actonay_kaldir, pageRule && e.withdraw);
    enable(actkuronceki, pageRule && e.reprepare);
}

void TF_KurHazirlama::onApplicationDateEdited(int row)
{
    if (focusedApplicationRow() != row)
        focusApplication(row, ApplicationTableModel::DateColumn);
    RespaceFollowingDates();
}

void TF_KurHazirlama::RespaceFollowingDates()
{
    m_respacedRows.clear();
    if (!isEditingCourse() && DateUpdateAnswer != QLatin1String("E")) {
        Tree_Uygulama->viewport()->update();
        return;
    }
    const bool yes = m_prompter->ask(kWarning, RespaceQuestion());
    DateUpdateAnswer = yes ? QStringLiteral("E") : QStringLiteral("H");
    if (!yes) {
        Tree_Uygulama->viewport()->update();
        return;
    }
    Dataset& q = m_ctx.qTmp;
    if (!ExecuteSql(q, QStringLiteral("Select GUN_SAYI,GUN_SAYI_DIGER From t_kur Where PROTOKOL_ID=:PROTOKOL_ID"),
                    SqlValues{{QStringLiteral("PROTOKOL_ID"), qHasta_Tedavi.field(QStringLiteral("Kur_Id")).value()}}))
        return;
    const int interval = q.isEmpty() ? 0 : q.field(QStringLiteral("GUN_SAYI")).asInt();
    const QString pattern = q.isEmpty() ? QString() : q.field(QStringLiteral("GUN_SAYI_DIGER")).asString();
    q.close();
    q.clearParams();

    const RespaceOutcome out = course::RespaceFollowingDates(m_applicationModel->scheduleRows(), focusedApplicationRow(),
                                                             interval, pattern);
    for (int i : out.moved)
        m_applicationModel->setDate(i, out.dates.at(i));
    m_respacedRows = out.moved;
    Tree_Uygulama->viewport()->update();
    if (!out.message.isEmpty())
        m_prompter->inform(kWarning, out.message);
}

void TF_KurHazirlama::runAddApplication()
{
    if (!isEditingCourse() || !m_prompter->ask(kWarning, kAddApplicationQuestion))
        return;
    ApplicationTableRow r;
    r.date = m_ctx.now().date();
    r.status = StatusPlanned;
    m_applicationModel->appendRow(r);
    Tree_Uygulama->setFocus(Qt::OtherFocusReason);
    focusApplication(m_applicationModel->rowCount() - 1, ApplicationTableModel::LabelColumn);
}

void TF_KurHazirlama::runDeleteApplication()
{
    if (!isEditingCourse())
        return;
    const int f = focusedApplicationRow();
    if (f < 0) {
        m_prompter->inform(kWarning, kNoApplicationToDelete);
        return;
    }
    if (!m_prompter->ask(kWarning, kDeleteApplicationPrefix + m_applicationModel->row(f).label + kDeleteApplicationSuffix))
        return;
    m_applicationModel->removeRowAt(f);
}

}  // namespace zev::course
