#include "field_binding.h"

#include "dataset.h"
#include "db_error.h"
#include "field_values.h"
#include "schema.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>
#include <utility>

namespace zev::ui {

FieldBinding::FieldBinding(Dataset& dataset, const QString& fieldName, QWidget* editor, QObject* parent)
    : QObject(parent), m_dataset(dataset), m_field(fieldName), m_editor(editor)
{
    if (editor)
        watchFocus(editor);
}

FieldBinding::~FieldBinding() = default;

void FieldBinding::setEditableWhen(std::function<bool()> condition)
{
    m_condition = std::move(condition);
    applyState();
}

void FieldBinding::setAlwaysReadOnly(bool on)
{
    m_alwaysReadOnly = on;
    applyState();
}

void FieldBinding::setLockMode(LockMode mode)
{
    m_lockMode = mode;
    applyState();
}

bool FieldBinding::isEditable() const
{
    return m_dataset.isEditing() && !m_alwaysReadOnly && (!m_condition || m_condition());
}

int FieldBinding::fieldIndex() const
{
    return m_dataset.isOpen() ? m_dataset.fieldIndex(m_field) : -1;
}

const schema::Column* FieldBinding::schemaColumn() const
{
    const schema::Table* t = m_dataset.tableName().isEmpty() ? nullptr : schema::findTable(m_dataset.tableName());
    return t ? t->column(m_field) : nullptr;
}

QVariant FieldBinding::storedValue() const
{
    const int i = fieldIndex();
    if (i < 0) {
        if (m_dataset.isOpen() && !m_warned) {
            m_warned = true;
            qWarning("%s: no field '%s' for %s", qPrintable(m_dataset.objectName()), qPrintable(m_field),
                     m_editor ? qPrintable(m_editor->objectName()) : "an editor");
        }
        return {};
    }
    return m_dataset.fieldAt(i).value();
}

bool FieldBinding::isEmpty() const
{
    return isEmptyValue(storedValue());
}

void FieldBinding::refresh(bool force)
{
    if (!m_editor)
        return;
    const QVariant v = storedValue();
    if (!force && m_modified && m_dataset.isEditing() && sameValue(v, m_shown))
        return;  // the user is typing over the value still stored
    m_updating = true;
    display(v);
    m_updating = false;
    m_shown = v;
    m_modified = false;
    m_rejection.clear();
}

void FieldBinding::applyState()
{
    if (m_editor)
        lock(!isEditable());
}

void FieldBinding::lock(bool locked)
{
    QWidget* w = m_editor;
    if (m_lockMode == LockMode::ReadOnly && w->metaObject()->indexOfProperty("readOnly") >= 0) {
        w->setProperty("readOnly", locked);
        w->setEnabled(true);
    } else {
        w->setEnabled(!locked);
    }
}

bool FieldBinding::sameAsShown(const QVariant& typed) const
{
    // An empty text stands for null.
    if (typed.typeId() == QMetaType::QString && typed.toString().isEmpty() && m_shown.isNull())
        return true;
    return sameValue(typed, m_shown);
}

QString FieldBinding::rejectionMessage() const
{
    return QStringLiteral("Geçersiz değer: ") + typedText();
}

QString FieldBinding::typedText() const
{
    if (!m_editor)
        return {};
    const QVariant t = m_editor->property("text");
    return t.isValid() ? t.toString().trimmed() : QString();
}

QString FieldBinding::takeRejection()
{
    return std::exchange(m_rejection, QString());
}

void FieldBinding::reject(const QString& message)
{
    m_rejection = message;
    emit rejected(message);
}

bool FieldBinding::commit()
{
    if (!m_modified || m_committing || !m_editor)
        return true;
    m_rejection.clear();
    if (!isEditable()) {
        refresh(true);
        return true;
    }
    QVariant typed;
    if (!readEditor(typed)) {
        // The typed text stays for correction; the record keeps its value.
        reject(rejectionMessage());
        return false;
    }
    m_modified = false;
    if (sameAsShown(typed)) {
        refresh(true);  // shows the stored value in its own form ("72,50" -> "72,5")
        return true;
    }
    if (typed.typeId() == QMetaType::QString && typed.toString().isEmpty())
        typed = QVariant();
    m_committing = true;
    bool ok = true;
    try {
        m_dataset.setField(m_field, typed);
    } catch (const FieldError& e) {
        qWarning("%s", qPrintable(e.message()));
        ok = false;
    }
    m_committing = false;
    if (!ok) {
        m_modified = true;
        reject(rejectionMessage());
        return false;
    }
    refresh(true);
    emit committed();
    return true;
}

void FieldBinding::watchFocus(QWidget* w)
{
    w->installEventFilter(this);
}

void FieldBinding::userEdited()
{
    if (!m_updating)
        m_modified = true;
}

void FieldBinding::userChose()
{
    if (m_updating)
        return;
    m_modified = true;
    commit();
}

bool FieldBinding::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Not when a popup opens (completion list, calendar) or another window is activated
        // (a message box): the editor is not left then.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason)
            commit();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zev::ui
