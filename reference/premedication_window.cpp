// TF_Premedikasyon: the list of premedication texts per drug or per protocol, with its menu, its
// toolbar "Genel" and its commands.

#include "premedication_window.h"

#include "app_context.h"
#include "connection.h"
#include "dataset.h"
#include "db_error.h"
#include "dialogs.h"
#include "editor_behaviours.h"
#include "premedication_rules.h"
#include "sql_exec.h"
#include "sql_quote.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace zev {

const QString TF_Premedikasyon::kCaption = QStringLiteral("Premedikasyon Seçim Ekranı");
const QString TF_Premedikasyon::kActivateCaption = QStringLiteral("Aktif Premedikasyon Olarak Seç");
const QString TF_Premedikasyon::kDeactivateCaption = QStringLiteral("Aktif Premedikasyon Seçimini Kaldır");

namespace {

const QString kWarning = QStringLiteral("Uyarı");
const QString kInformation = QStringLiteral("Bilgi");
const QString kError = QStringLiteral("Hata");
const QString kActive = QStringLiteral("1");
const QString kInactive = QStringLiteral("0");

const QString kSaveQuestion = QStringLiteral("Seçim Yaptığınız Premedikasyonlar Kayıt Edilecektir Onaylıyor Musunuz?");
const QString kSaveDone = QStringLiteral("İşleminiz Başarı İle Tamamlandı");
const QString kNewDrugTitle = QStringLiteral("Yeni İlaç Ekle");
const QString kNewDrugPrompt = QStringLiteral("Lütfen eklemek istediğiniz ilacı sisteme kaydettiğiniz adıyla giriniz");
const QString kNewTextTitle = QStringLiteral("Yeni Premedikasyon Ekle");
const QString kNewTextPrompt = QStringLiteral("Lütfen premedikasyon bilgisini giriniz");
const QString kNewDrugDone = QStringLiteral("İlaç ekleme işlemi tamamlandı.");
const QString kDeleteDone = QStringLiteral("İlaç silme işlemi tamamlandı.");

const QString kSelectDrugs = QStringLiteral("SELECT * FROM t_ilac_premedikasyon");
const QString kSelectProtocols = QStringLiteral("SELECT * FROM t_kur");

}  // namespace

// ---------------------------------------------------------------------------------------------
// PremedicationListModel

PremedicationListModel::PremedicationListModel(QObject* parent) : QAbstractTableModel(parent) {}

void PremedicationListModel::setRows(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void PremedicationListModel::setStatus(int row, const QString& status)
{
    if (row < 0 || row >= m_rows.size() || m_rows[row].status == status)
        return;
    m_rows[row].status = status;
    const QModelIndex i = index(row, Tree_Pre_4);
    emit dataChanged(i, i);
}

void PremedicationListModel::removeListRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

QString PremedicationListModel::statusCaption(const QString& status)
{
    if (status == kActive)
        return QStringLiteral("Aktif");
    if (status == kInactive)
        return QStringLiteral("Pasif");
    return status;
}

int PremedicationListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PremedicationListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PremedicationListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& r = m_rows[index.row()];
    const bool display = role == Qt::DisplayRole || role == Qt::ToolTipRole;
    if (!display && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case Tree_Pre_1:
        return r.id;
    case Tree_Pre_2:
        return r.name;
    case Tree_Pre_3:
        return r.text;
    case Tree_Pre_4:
        return display ? QVariant(statusCaption(r.status)) : QVariant(r.status);
    default:
        return {};
    }
}

bool PremedicationListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    Row& r = m_rows[index.row()];
    switch (index.column()) {
    case Tree_Pre_3:
        r.text = value;
        break;
    case Tree_Pre_4:
        r.status = value.toString();
        break;
    default:
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags PremedicationListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == Tree_Pre_3 || index.column() == Tree_Pre_4)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant PremedicationListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Tree_Pre_1:
        return QStringLiteral("Kayıt No");
    case Tree_Pre_2:
        return QStringLiteral("İlaç Adı");
    case Tree_Pre_3:
        return QStringLiteral("Premedikasyon");
    case Tree_Pre_4:
        return QStringLiteral("Durum");
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------------
// Cell editors: a memo for the text, a choice of "Aktif"/"Pasif" for the status. Each delegate
// knows its open editor, so that "Kaydet" can commit what is being typed.

class TF_Premedikasyon::CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(ui::EditorBehaviours* behaviours, QObject* parent)
        : QStyledItemDelegate(parent), m_behaviours(behaviours) {}

    void commitOpenEditor()
    {
        if (QWidget* editor = m_editor.data()) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

protected:
    QWidget* track(QWidget* editor) const
    {
        m_editor = editor;
        if (m_behaviours)
            m_behaviours->attach(editor, ui::Behaviour::FocusColour);
        return editor;
    }

private:
    ui::EditorBehaviours* m_behaviours;
    mutable QPointer<QWidget> m_editor;
};

class TF_Premedikasyon::TextDelegate final : public CellDelegate {
public:
    using CellDelegate::CellDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QPlainTextEdit(parent);
        editor->setObjectName(QStringLiteral("cxPremedikasyon"));
        editor->setTabChangesFocus(true);  // Tab goes to the next cell
        return track(editor);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* memo = static_cast<QPlainTextEdit*>(editor);
        memo->setPlainText(index.data(Qt::EditRole).toString());
        memo->moveCursor(QTextCursor::End);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString text = static_cast<QPlainTextEdit*>(editor)->toPlainText();
        // A cell only looked at keeps its value (a null stays null).
        if (text != index.data(Qt::EditRole).toString())
            model->setData(index, text, Qt::EditRole);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // Room for a few lines even in a one-line row.
        QRect r = option.rect;
        r.setHeight(std::max(r.height(), 4 * option.fontMetrics.lineSpacing() + 8));
        editor->setGeometry(r);
    }
};

class TF_Premedikasyon::StatusDelegate final : public CellDelegate {
public:
    using CellDelegate::CellDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("cxDurum"));
        combo->addItem(PremedicationListModel::statusCaption(kActive), kActive);
        combo->addItem(PremedicationListModel::statusCaption(kInactive), kInactive);
        auto* self = const_cast<StatusDelegate*>(this);
        QObject::connect(combo, &QComboBox::activated, self, [self, combo] {
            emit self->commitData(combo);
            emit self->closeEditor(combo, QAbstractItemDelegate::NoHint);
        });
        return track(combo);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole).toString()));
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentData(), Qt::EditRole);
    }
};

// ---------------------------------------------------------------------------------------------
// The window

struct TF_Premedikasyon::ActionDef {
    QAction* TF_Premedikasyon::*action;
    const char* name;
    const char* caption;
    const char* shortcut;
    void (TF_Premedikasyon::*slot)();
    QStyle::StandardPixmap icon;
    bool groupBreakBefore;
};

TF_Premedikasyon::TF_Premedikasyon(AppContext& context, QWidget* parent)
    : QDialog(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("TF_Premedikasyon"));
    setWindowTitle(kCaption);
    resize(960, 560);

    m_behaviours = new ui::EditorBehaviours(this);
    qIlac_Premedikasyon = new Dataset(m_ctx.connection(), QStringLiteral("qIlac_Premedikasyon"), this);
    qIlac_Premedikasyon->setSql(QStringLiteral("SELECT * FROM t_ilac_premedikasyon ORDER BY ILAC_ADI"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createMenu();
    createActions();
    createList();
    layout->setMenuBar(mnuAna);
    layout->addWidget(tbGenel);
    layout->addWidget(Tree_Pre_, 1);

    // Creation: the drug rows; no idle disconnect while the window is open.
    loadDrugRows();
    m_ctx.setIdleTimerEnabled(false);
    setListMode(0);
}

TF_Premedikasyon::~TF_Premedikasyon()
{
    // The list and its model are destroyed after this body: their last signals must not reach
    // a window that is no longer whole.
    disconnect(m_model, nullptr, this, nullptr);
    if (Tree_Pre_->selectionModel())
        disconnect(Tree_Pre_->selectionModel(), nullptr, this, nullptr);
    if (!m_ctx.patientWindowOpen && !m_ctx.courseWindowOpen)
        m_ctx.setIdleTimerEnabled(true);
    m_ctx.qtmp_premedikasyon.close();
    m_ctx.qtmp_premedikasyon.setSql(QString());
    emit discarded();
}

TF_Premedikasyon* TF_Premedikasyon::openForProtocol(AppContext& context, qint64 protocolId, QWidget* parent)
{
    auto* window = new TF_Premedikasyon(context, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->setListMode(kProtocolMode);
    window->loadProtocolRows(kSelectProtocols + QStringLiteral(" WHERE PROTOKOL_ID=") + sql::integer(protocolId),
                             context.qtmp_pre_kur, true);
    return window;
}

void TF_Premedikasyon::createMenu()
{
    mnuAna = new QMenuBar(this);
    mnuAna->setObjectName(QStringLiteral("mnuAna"));
    auto add = [this](QAction*& action, const char* name, const QString& caption) {
        action = mnuAna->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
    };
    add(mm_Ilaclar, "mm_Ilaclar", QStringLiteral("İLAÇLAR"));
    add(mm_Bosluk, "mm_Bosluk", QStringLiteral("   "));
    add(mm_KurProtokolleri, "mm_KurProtokolleri", QStringLiteral("KÜR PROTOKOLLERİ"));
    connect(mm_Ilaclar, &QAction::triggered, this, &TF_Premedikasyon::mm_IlaclarClick);
    connect(mm_KurProtokolleri, &QAction::triggered, this, &TF_Premedikasyon::mm_KurProtokolleriClick);
}

void TF_Premedikasyon::createActions()
{
    using Self = TF_Premedikasyon;
    static const ActionDef defs[] = {
        {&Self::actEdit, "actEdit", "Aktif Premedikasyon Olarak Seç", "Ctrl+D", &Self::actEditExecute,
         QStyle::SP_DialogApplyButton, false},
        {&Self::actInsert, "actInsert", "Yeni İlaç Ekle (F4)", "F4", &Self::actInsertExecute,
         QStyle::SP_FileIcon, true},
        {&Self::actDelete, "actDelete", "Seçili İlacı Sil", "Delete", &Self::actDeleteExecute,
         QStyle::SP_TrashIcon, false},
        {&Self::actSave, "actSave", "Kaydet", "Ctrl+S", &Self::actSaveExecute,
         QStyle::SP_DialogSaveButton, false},
        {&Self::actCancel, "actCancel", "Vazgeç", "Ctrl+I", &Self::actCancelExecute,
         QStyle::SP_DialogCancelButton, false},
        {&Self::actExit, "actExit", "&Kapat", "Ctrl+F4", &Self::actExitExecute,
         QStyle::SP_DialogCloseButton, true},
    };
    tbGenel = new QToolBar(QStringLiteral("Genel"), this);
    tbGenel->setObjectName(QStringLiteral("tbGenel"));
    tbGenel->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbGenel->setMovable(false);
    for (const ActionDef& d : defs) {
        auto* a = new QAction(style()->standardIcon(d.icon), QString::fromUtf8(d.caption), this);
        a->setObjectName(QString::fromLatin1(d.name));
        a->setShortcut(QKeySequence(QString::fromLatin1(d.shortcut), QKeySequence::PortableText));
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, d.slot);
        addAction(a);  // its shortcut works wherever the focus is in the window
        if (d.groupBreakBefore) {
            QAction* separator = tbGenel->addSeparator();
            if (!m_drugGroupBreak)
                m_drugGroupBreak = separator;  // stands after "Aktif Premedikasyon ..." alone
        }
        tbGenel->addAction(a);
        this->*d.action = a;
    }
}

void TF_Premedikasyon::createList()
{
    m_model = new PremedicationListModel(this);
    Tree_Pre_ = new QTableView(this);
    Tree_Pre_->setObjectName(QStringLiteral("Tree_Pre_"));
    Tree_Pre_->setModel(m_model);
    Tree_Pre_->setShowGrid(true);
    Tree_Pre_->setTabKeyNavigation(true);
    Tree_Pre_->setWordWrap(true);
    Tree_Pre_->setSelectionBehavior(QAbstractItemView::SelectItems);
    Tree_Pre_->setSelectionMode(QAbstractItemView::SingleSelection);
    Tree_Pre_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                               | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    Tree_Pre_->verticalHeader()->hide();
    Tree_Pre_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QHeaderView* header = Tree_Pre_->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(PremedicationListModel::Tree_Pre_3, QHeaderView::Stretch);
    header->resizeSection(PremedicationListModel::Tree_Pre_1, 70);
    header->resizeSection(PremedicationListModel::Tree_Pre_2, 260);
    header->resizeSection(PremedicationListModel::Tree_Pre_4, 90);
    Tree_Pre_->setColumnHidden(PremedicationListModel::Tree_Pre_1, true);

    auto* text = new TextDelegate(m_behaviours, this);
    auto* status = new StatusDelegate(m_behaviours, this);
    m_delegates = {text, status};
    Tree_Pre_->setItemDelegateForColumn(PremedicationListModel::Tree_Pre_3, text);
    Tree_Pre_->setItemDelegateForColumn(PremedicationListModel::Tree_Pre_4, status);

    connect(Tree_Pre_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { focusChanged(current.isValid() ? current.row() : -1); });
    // The caption follows the focused row's status when it is changed in place as well.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        const int row = focusedRow();
        if (row >= from.row() && row <= to.row())
            focusChanged(row);
    });
}

void TF_Premedikasyon::setListMode(int mode)
{
    m_listMode = mode;
    Tree_Pre_->setColumnHidden(PremedicationListModel::Tree_Pre_4, isProtocolMode());
    updateActions();
}

void TF_Premedikasyon::updateActions()
{
    // The drug commands do not exist in protocol mode: hidden, and their shortcuts do nothing.
    const bool drugMode = !isProtocolMode();
    for (QAction* a : {actEdit, actInsert, actDelete}) {
        a->setVisible(drugMode);
        a->setEnabled(drugMode);
    }
    m_drugGroupBreak->setVisible(drugMode);
}

int TF_Premedikasyon::focusedRow() const
{
    const QModelIndex current = Tree_Pre_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TF_Premedikasyon::focusChanged(int row)
{
    if (row < 0)
        return;
    const QString& status = m_model->row(row).status;
    if (status == kActive)
        actEdit->setText(kDeactivateCaption);
    else if (status == kInactive)
        actEdit->setText(kActivateCaption);
}

void TF_Premedikasyon::focusRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex i = m_model->index(row, PremedicationListModel::Tree_Pre_2);
    Tree_Pre_->setCurrentIndex(i);
    Tree_Pre_->scrollTo(i);
}

void TF_Premedikasyon::commitOpenEditor()
{
    for (CellDelegate* d : m_delegates)
        d->commitOpenEditor();
}

void TF_Premedikasyon::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close the window and drop the list's changes; "&Kapat" does.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- loading ---

void TF_Premedikasyon::loadDrugRows()
{
    Dataset& q = m_ctx.qtmp_premedikasyon;
    QList<PremedicationListModel::Row> rows;
    if (ExecuteSql(q, kSelectDrugs, SqlMode::Open)) {
        for (q.first(); !q.eof(); q.next())
            rows.append({q.field(QStringLiteral("ID")).asInteger(), q.field(QStringLiteral("ILAC_ADI")).asString(),
                         q.value(QStringLiteral("PREMEDIKASYON")), q.field(QStringLiteral("STATUS")).asString()});
    }
    m_model->setRows(std::move(rows));
    focusRow(0);
}

void TF_Premedikasyon::loadProtocolRows(const QString& statement, Dataset& q, bool firstOnly)
{
    QList<PremedicationListModel::Row> rows;
    if (ExecuteSql(q, statement, SqlMode::Open)) {
        for (q.first(); !q.eof(); q.next()) {
            rows.append({q.field(QStringLiteral("ID")).asInteger(), q.field(QStringLiteral("K_ADI")).asString(),
                         q.value(QStringLiteral("ACIKLAMA")), QString()});
            if (firstOnly)
                break;
        }
    }
    m_model->setRows(std::move(rows));
    focusRow(0);
}

// --- menu ---

void TF_Premedikasyon::mm_IlaclarClick()
{
    setListMode(1);
    loadDrugRows();
    m_ctx.setIdleTimerEnabled(false);
}

void TF_Premedikasyon::mm_KurProtokolleriClick()
{
    setListMode(kProtocolMode);
    loadProtocolRows(kSelectProtocols, m_ctx.qtmp_premedikasyon, false);
}

// --- commands ---

bool TF_Premedikasyon::CheckOneActivePerDrug()
{
    QList<PremedicationStatusRow> rows;
    rows.reserve(m_model->rowCount());
    for (const PremedicationListModel::Row& r : m_model->rows())
        rows.append({r.name, r.status});
    const std::optional<int> second = secondActiveSelection(rows);
    if (!second)
        return true;
    m_ctx.dialogs().inform(kWarning, twoSelectionsMessage(rows[*second].drug));
    return false;
}

void TF_Premedikasyon::actEditExecute()
{
    if (isProtocolMode())
        return;
    const int row = focusedRow();
    if (row < 0)
        return;
    commitOpenEditor();
    m_model->setStatus(row, m_model->row(row).status == kActive ? kInactive : kActive);
    if (!CheckOneActivePerDrug())
        m_model->setStatus(row, kInactive);
}

void TF_Premedikasyon::actInsertExecute()
{
    if (isProtocolMode())
        return;
    Dialogs& dialogs = m_ctx.dialogs();
    const std::optional<QString> name = dialogs.input(kNewDrugTitle, kNewDrugPrompt);
    if (!name || name->isEmpty())
        return;
    const std::optional<QString> text = dialogs.input(kNewTextTitle, kNewTextPrompt);
    if (!text || text->isEmpty())
        return;

    Dataset& q = *qIlac_Premedikasyon;
    if (!ExecuteSql(q, kSelectDrugs, SqlMode::Open))
        return;
    try {
        q.append();
        q.setField(QStringLiteral("ILAC_ADI"), *name);
        q.setField(QStringLiteral("PREMEDIKASYON"), *text);
        q.setField(QStringLiteral("STATUS"), 0);
        q.post();
    } catch (const DbError& e) {
        q.cancel();
        q.close();
        m_ctx.connection().reportError(kError, errorBoxText(e.message(), e.statement()));
        return;
    }
    q.close();

    loadDrugRows();
    m_ctx.setIdleTimerEnabled(false);
    focusRow(m_model->rowCount() - 1);
    dialogs.inform(kWarning, kNewDrugDone);
}

void TF_Premedikasyon::actDeleteExecute()
{
    if (isProtocolMode())
        return;
    const int row = focusedRow();
    if (row < 0)
        return;
    const QString statement = QStringLiteral("DELETE FROM t_ilac_premedikasyon WHERE ID=")
                              + sql::integer(m_model->row(row).id);
    if (!ExecuteCommand(m_ctx.qtmp7, statement))
        return;  // the "Hata" box has been shown; the row stays
    m_model->removeListRow(row);
    m_ctx.dialogs().inform(kWarning, kDeleteDone);
}

void TF_Premedikasyon::actSaveExecute()
{
    commitOpenEditor();
    if (!m_ctx.dialogs().ask(kWarning, kSaveQuestion))
        return;

    const bool protocol = isProtocolMode();
    // One statement text for every row, so that it is translated once however long the list.
    const QString update = protocol ? QStringLiteral("UPDATE t_kur SET ACIKLAMA = :METIN WHERE ID=:ID")
                                    : QStringLiteral("UPDATE t_ilac_premedikasyon SET PREMEDIKASYON = :METIN WHERE ID=:ID");
    Statements statements;
    for (const PremedicationListModel::Row& r : m_model->rows())
        statements.append({update, {{QStringLiteral("METIN"), r.text.isNull() ? QVariant() : QVariant(r.text.toString())},
                                    {QStringLiteral("ID"), r.id}}});
    // Statuses only when every drug has at most one active text; otherwise the stored statuses
    // stay as they are and only the texts are written.
    if (!protocol && CheckOneActivePerDrug()) {
        statements.append({QStringLiteral("UPDATE t_ilac_premedikasyon SET STATUS=0"), {}});
        QStringList active;
        for (const PremedicationListModel::Row& r : m_model->rows())
            if (r.status == kActive)
                active << sql::integer(r.id);
        if (!active.isEmpty()) {
            const std::optional<QString> ids = sql::integerList(active);
            if (!ids)
                return;
            statements.append(
                {QStringLiteral("UPDATE t_ilac_premedikasyon SET STATUS=1 WHERE ID IN (") + *ids + QStringLiteral(")"), {}});
        }
    }
    if (!runInOneTransaction(statements))
        return;
    m_ctx.dialogs().inform(kInformation, kSaveDone);
}

void TF_Premedikasyon::actExitExecute()
{
    close();
}

// All statements or none: on the first failure everything is rolled back, and only then is the
// "Hata" box shown, so that no lock is held while it waits for the user.
bool TF_Premedikasyon::runInOneTransaction(const Statements& statements)
{
    Dataset& q = m_ctx.qtmp7;
    QString message;
    QString failed;
    try {
        Transaction tx(m_ctx.connection());
        for (const auto& [statement, values] : statements)
            ExecuteCommand(q, statement, values, SqlErrors::Throw);
        tx.commit();
        return true;
    } catch (const DbError& e) {
        message = e.message();
        failed = e.statement();
    }
    q.close();
    m_ctx.connection().reportError(kError, errorBoxText(message, failed));
    return false;
}

}  // namespace zev
