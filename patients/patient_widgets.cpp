#include "patient_widgets.h"

#include "dataset.h"
#include "lookup_model.h"
#include "patient_texts.h"
#include "prompter.h"
#include "sql_exec.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace zev::patients {

// ---------------------------------------------------------------- PopupLookupCombo

void PopupLookupCombo::showPopup()
{
    emit popupRequested();
    if (hasFocus() || !isEnabled())  // the window may have sent the focus elsewhere
        ui::LookupCombo::showPopup();
}

namespace {

bool userFocusChange(const QFocusEvent* e)
{
    return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
}

}  // namespace

void PopupLookupCombo::focusInEvent(QFocusEvent* event)
{
    ui::LookupCombo::focusInEvent(event);
    if (userFocusChange(event))
        emit entered();
}

void PopupLookupCombo::focusOutEvent(QFocusEvent* event)
{
    ui::LookupCombo::focusOutEvent(event);
    if (userFocusChange(event))
        emit left();
}

// ---------------------------------------------------------------- EventHook

EventHook::EventHook(QObject* watched, Fn fn, QObject* parent) : QObject(parent), m_fn(std::move(fn))
{
    watched->installEventFilter(this);
}

bool EventHook::eventFilter(QObject* watched, QEvent* event)
{
    m_fn(event);
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- ComboTextBinding

ComboTextBinding::ComboTextBinding(Dataset& dataset, const QString& fieldName, QComboBox* combo, int maxLength,
                                   QObject* parent)
    : ui::FieldBinding(dataset, fieldName, combo, parent), m_maxLength(maxLength)
{
    connect(combo, &QComboBox::activated, this, [this] { userChose(); });
    if (QLineEdit* e = combo->lineEdit()) {
        e->setMaxLength(maxLength);
        connect(e, &QLineEdit::textEdited, this, [this] { userEdited(); });
    }
}

QComboBox* ComboTextBinding::combo() const
{
    return static_cast<QComboBox*>(editor());
}

void ComboTextBinding::setItems(const QStringList& items)
{
    QComboBox* c = combo();
    const QString shown = c->currentText();
    c->clear();
    c->addItem(QString());
    c->addItems(items);
    refresh(true);
    if (c->isEditable() && isModified())
        c->setEditText(shown);
}

void ComboTextBinding::display(const QVariant& value)
{
    QComboBox* c = combo();
    const QString text = value.isNull() ? QString() : value.toString();
    if (c->isEditable()) {
        const int i = c->findText(text);
        c->setCurrentIndex(i);
        c->setEditText(text);
        return;
    }
    int i = c->findText(text);
    if (i < 0) {
        c->addItem(text);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

bool ComboTextBinding::readEditor(QVariant& value) const
{
    value = combo()->currentText().left(m_maxLength);
    return true;
}

// ---------------------------------------------------------------- ComorbidityPanel

ComorbidityPanel::ComorbidityPanel(Dataset& catalogue, ui::Prompter& prompter, const QString& descriptionCaption,
                                   const QString& prefix, QWidget* parent)
    : QWidget(parent), m_catalogue(catalogue), m_prompter(prompter)
{
    setObjectName(QStringLiteral("pnlEkHastalik") + prefix);
    m_model = new ui::LookupListModel(catalogue, QStringLiteral("ID"), QStringLiteral("ACIKLAMA"), this);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstEkHastalik") + prefix);
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("KAYIT NO"), descriptionCaption, QStringLiteral("ICD KOD")});
    m_list->setColumnHidden(0, true);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);

    m_picker = new ui::LookupCombo(this);
    m_picker->setObjectName(QStringLiteral("cmbEkHastalik") + prefix);
    m_picker->setLookupModel(m_model, true);
    m_picker->setMinimumContentsLength(18);
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    m_all = new QCheckBox(texts::kAllDiagnoses, this);
    m_all->setObjectName(QStringLiteral("chkTumTanilar") + prefix);
    connect(m_all, &QCheckBox::toggled, this, &ComorbidityPanel::readCatalogue);

    m_add = new QToolButton(this);
    m_add->setObjectName(QStringLiteral("btnHastalikEkle") + prefix);
    m_remove = new QToolButton(this);
    m_remove->setObjectName(QStringLiteral("btnHastalikSil") + prefix);
    for (QToolButton* b : {m_add, m_remove})
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto* label = new QLabel(texts::kDiseasePicker, this);
    label->setBuddy(m_picker);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_picker, 0, 1);
    grid->addWidget(m_all, 0, 2);
    grid->addWidget(m_add, 1, 2);
    grid->addWidget(m_remove, 2, 2);
    grid->addWidget(m_list, 1, 0, 3, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
}

void ComorbidityPanel::setActions(QAction* add, QAction* remove)
{
    m_add->setDefaultAction(add);
    m_remove->setDefaultAction(remove);
}

QList<ComorbidityPanel::Entry> ComorbidityPanel::entries() const
{
    QList<Entry> out;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = m_list->topLevelItem(i);
        out.push_back({it->data(0, Qt::UserRole), it->text(1), it->text(2)});
    }
    return out;
}

void ComorbidityPanel::setEntries(const QList<Entry>& entries)
{
    // The list is another patient's now: nothing picked for the previous one stays.
    m_picker->setKey(QVariant());
    showEntries(entries);
}

void ComorbidityPanel::showEntries(const QList<Entry>& entries)
{
    m_list->clear();
    for (const Entry& e : entries) {
        auto* it = new QTreeWidgetItem(m_list);
        it->setData(0, Qt::UserRole, e.id);
        it->setText(0, e.id.toString());
        it->setText(1, e.description);
        it->setText(2, e.code);
    }
}

void ComorbidityPanel::clear()
{
    setEntries({});
}

bool ComorbidityPanel::addPicked()
{
    m_picker->resolveTypedText();
    const QVariant key = m_picker->key();
    const QString text = m_picker->currentText().trimmed();
    if (key.isNull() || text.isEmpty()) {
        m_picker->setFocus(Qt::OtherFocusReason);
        m_prompter.inform(texts::kWarning, texts::kNoDiseaseChosen);
        return false;
    }
    for (const Entry& e : entries()) {
        if (e.description == text) {
            m_picker->setFocus(Qt::OtherFocusReason);
            m_prompter.inform(texts::kWarning, texts::kDiseaseTwice);
            return false;
        }
    }
    QString code;
    const int idField = m_catalogue.fieldIndex(QStringLiteral("ID"));
    const int codeField = m_catalogue.fieldIndex(QStringLiteral("ICD_KODU"));
    for (int r = 0; idField >= 0 && codeField >= 0 && r < m_catalogue.recordCount(); ++r) {
        if (m_catalogue.valueAt(r, idField) == key) {
            code = m_catalogue.valueAt(r, codeField).toString();
            break;
        }
    }
    QList<Entry> all = entries();
    all.push_back({QVariant(), text, code});
    showEntries(all);
    m_list->setCurrentItem(m_list->topLevelItem(m_list->topLevelItemCount() - 1));
    return true;
}

bool ComorbidityPanel::removeFocused()
{
    QTreeWidgetItem* it = m_list->currentItem();
    if (!it)
        return false;
    delete it;
    return true;
}

void ComorbidityPanel::readCatalogue()
{
    ExecuteSql(m_catalogue,
               m_all->isChecked() ? QStringLiteral("SELECT * FROM t_tani_icd_diger ORDER BY ID")
                                  : QStringLiteral("SELECT * FROM t_tani_icd_diger where STATUS=1 ORDER BY ID"),
               SqlMode::Open);
}

void ComorbidityPanel::setEditable(bool on)
{
    m_editable = on;
    m_picker->setEnabled(on);
    m_all->setEnabled(on);
    m_list->setEnabled(true);  // the entries stay readable
}

}  // namespace zev::patients
