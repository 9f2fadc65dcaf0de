#include "binding_set.h"

#include "dataset.h"
#include "editor_behaviours.h"
#include "prompter.h"
#include "schema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

namespace zev::ui {

BindingSet::BindingSet(Dataset& dataset, QObject* parent) : QObject(parent), m_dataset(dataset)
{
    connect(&dataset, &Dataset::scrolled, this, &BindingSet::onScrolled);
    connect(&dataset, &Dataset::stateChanged, this, &BindingSet::onStateChanged);
    connect(&dataset, &Dataset::dataChanged, this, &BindingSet::onDataChanged);
}

TextBinding* BindingSet::text(QLineEdit* edit, const QString& field, int maxLength, InputFilter filter)
{
    auto* b = new TextBinding(m_dataset, field, edit);
    b->setMaxLength(maxLength);
    b->setInputFilter(filter);
    return adopt(b);
}

MemoBinding* BindingSet::memo(QPlainTextEdit* edit, const QString& field)
{
    return adopt(new MemoBinding(m_dataset, field, edit));
}

NumberBinding* BindingSet::number(QLineEdit* edit, const QString& field)
{
    return adopt(new NumberBinding(m_dataset, field, edit));
}

DateBinding* BindingSet::date(DateEdit* edit, const QString& field)
{
    return adopt(new DateBinding(m_dataset, field, edit));
}

LookupBinding* BindingSet::lookup(LookupCombo* combo, const QString& field)
{
    return adopt(new LookupBinding(m_dataset, field, combo));
}

ChoiceBinding* BindingSet::choice(QComboBox* combo, const QString& field, const ValueTexts& choices)
{
    return adopt(new ChoiceBinding(m_dataset, field, combo, choices));
}

RadioGroupBinding* BindingSet::radio(const QString& field, const QList<RadioOption>& options)
{
    return adopt(new RadioGroupBinding(m_dataset, field, options));
}

CheckBinding* BindingSet::check(QCheckBox* box, const QString& field, const QVariant& checkedValue,
                                const QVariant& uncheckedValue)
{
    return adopt(new CheckBinding(m_dataset, field, box, checkedValue, uncheckedValue));
}

FieldBinding* BindingSet::add(FieldBinding* binding)
{
    Q_ASSERT(&binding->dataset() == &m_dataset);
    binding->setParent(this);
    binding->setLockMode(m_lockMode);
    connect(binding, &FieldBinding::rejected, this, [this, binding] { onRejected(binding); });
    m_bindings << binding;
    binding->applyState();
    binding->refresh(true);
    return binding;
}

FieldBinding* BindingSet::binding(const QString& field) const
{
    for (FieldBinding* b : m_bindings)
        if (schema::sameName(b->fieldName(), field))
            return b;
    return nullptr;
}

FieldBinding* BindingSet::bindingOf(const QWidget* editor) const
{
    for (FieldBinding* b : m_bindings)
        if (b->editor() == editor)
            return b;
    return nullptr;
}

QWidget* BindingSet::editorOf(const QString& field) const
{
    FieldBinding* b = binding(field);
    return b ? b->editor() : nullptr;
}

void BindingSet::setLockMode(LockMode mode)
{
    m_lockMode = mode;
    for (FieldBinding* b : std::as_const(m_bindings))
        b->setLockMode(mode);
}

void BindingSet::setPrompter(Prompter* prompter, const QString& title)
{
    m_prompter = prompter;
    m_title = title;
}

bool BindingSet::commitAll()
{
    bool all = true;
    const QList<FieldBinding*> bindings = m_bindings;  // a commit may run window code
    m_committingAll = true;
    for (FieldBinding* b : bindings)
        all = b->commit() && all;
    m_committingAll = false;
    return all;
}

bool BindingSet::reportRejection(Prompter& prompter, const QString& title)
{
    for (FieldBinding* b : std::as_const(m_bindings)) {
        if (!b->hasRejection())
            continue;
        const QString message = b->takeRejection();
        if (QWidget* e = b->editor(); e && e->isEnabled())
            revealAndFocus(e);
        prompter.inform(title, message);
        return true;
    }
    return false;
}

void BindingSet::onRejected(FieldBinding* binding)
{
    // The save reports what commitAll refused itself.
    if (!m_prompter || m_committingAll || m_noticePending)
        return;
    // Not inside the focus change that left the editor: the box and the way back come after it.
    m_noticePending = true;
    QTimer::singleShot(0, this, [this, b = QPointer<FieldBinding>(binding)] {
        m_noticePending = false;
        if (!b || !b->hasRejection() || !m_dataset.isEditing() || !m_prompter)
            return;
        const QString message = b->takeRejection();
        QWidget* e = b->editor();
        if (e && e->isEnabled())
            revealAndFocus(e);
        m_prompter->inform(m_title, message);
        if (e && e->isEnabled())
            revealAndFocus(e);
    });
}

void BindingSet::refreshAll(bool force)
{
    for (FieldBinding* b : std::as_const(m_bindings))
        b->refresh(force);
}

void BindingSet::applyState()
{
    for (FieldBinding* b : std::as_const(m_bindings))
        b->applyState();
}

void BindingSet::onScrolled()
{
    refreshAll(true);
    emit updated();
}

void BindingSet::onStateChanged()
{
    applyState();
    // Browse after a post or cancel: what is stored is shown, whatever was typed.
    refreshAll(!m_dataset.isEditing());
    emit updated();
}

void BindingSet::onDataChanged()
{
    refreshAll(false);
    emit updated();
}

}  // namespace zev::ui
