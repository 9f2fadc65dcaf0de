#include "choice_bindings.h"

#include "lookup_combo.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>

namespace zev::ui {

// ---------------------------------------------------------------- LookupBinding

LookupBinding::LookupBinding(Dataset& dataset, const QString& fieldName, LookupCombo* combo, QObject* parent)
    : FieldBinding(dataset, fieldName, combo, parent)
{
    connect(combo, &LookupCombo::keyChosen, this, &LookupBinding::userChose);
    applyState();
    refresh(true);
}

LookupCombo* LookupBinding::combo() const
{
    return static_cast<LookupCombo*>(editor());
}

void LookupBinding::display(const QVariant& value)
{
    combo()->setKey(value);
}

bool LookupBinding::readEditor(QVariant& value) const
{
    value = combo()->key();
    return true;
}

// ---------------------------------------------------------------- ChoiceBinding

ChoiceBinding::ChoiceBinding(Dataset& dataset, const QString& fieldName, QComboBox* combo, const ValueTexts& choices,
                             QObject* parent)
    : FieldBinding(dataset, fieldName, combo, parent), m_choices(choices)
{
    combo->setEditable(false);
    combo->clear();
    for (const ValueText& c : choices)
        combo->addItem(c.text, c.value);
    connect(combo, &QComboBox::activated, this, &ChoiceBinding::userChose);
    applyState();
    refresh(true);
}

QComboBox* ChoiceBinding::combo() const
{
    return static_cast<QComboBox*>(editor());
}

void ChoiceBinding::display(const QVariant& value)
{
    int row = -1;
    for (int i = 0; i < m_choices.size() && row < 0; ++i)
        if (!value.isNull() && sameValue(m_choices[i].value, value))
            row = i;
    combo()->setCurrentIndex(row);
}

bool ChoiceBinding::readEditor(QVariant& value) const
{
    const int i = combo()->currentIndex();
    value = i >= 0 && i < m_choices.size() ? m_choices[i].value : QVariant();
    return true;
}

// ---------------------------------------------------------------- RadioGroupBinding

RadioGroupBinding::RadioGroupBinding(Dataset& dataset, const QString& fieldName, const QList<RadioOption>& options,
                                     QObject* parent)
    : FieldBinding(dataset, fieldName, options.isEmpty() ? nullptr : options.front().button, parent),
      m_options(options), m_group(new QButtonGroup(this))
{
    m_group->setExclusive(true);
    for (int i = 0; i < options.size(); ++i) {
        m_group->addButton(options[i].button, i);
        if (i > 0)
            watchFocus(options[i].button);
    }
    connect(m_group, &QButtonGroup::buttonClicked, this, &RadioGroupBinding::userChose);
    applyState();
    refresh(true);
}

QAbstractButton* RadioGroupBinding::checkedButton() const
{
    return m_group->checkedButton();
}

QWidget* RadioGroupBinding::editor() const
{
    if (QAbstractButton* b = m_group->checkedButton())
        return b;
    return FieldBinding::editor();
}

void RadioGroupBinding::display(const QVariant& value)
{
    QAbstractButton* match = nullptr;
    for (const RadioOption& o : m_options)
        if (!value.isNull() && sameValue(o.value, value)) {
            match = o.button;
            break;
        }
    if (match) {
        match->setChecked(true);
    } else if (QAbstractButton* b = m_group->checkedButton()) {
        m_group->setExclusive(false);  // an exclusive group cannot uncheck its last button
        b->setChecked(false);
        m_group->setExclusive(true);
    }
}

bool RadioGroupBinding::readEditor(QVariant& value) const
{
    const int id = m_group->checkedId();
    value = id >= 0 && id < m_options.size() ? m_options[id].value : QVariant();
    return true;
}

void RadioGroupBinding::lock(bool locked)
{
    for (const RadioOption& o : m_options)
        o.button->setEnabled(!locked);
}

// ---------------------------------------------------------------- CheckBinding

CheckBinding::CheckBinding(Dataset& dataset, const QString& fieldName, QCheckBox* box, const QVariant& checkedValue,
                           const QVariant& uncheckedValue, QObject* parent)
    : FieldBinding(dataset, fieldName, box, parent), m_checked(checkedValue), m_unchecked(uncheckedValue)
{
    box->setTristate(false);
    connect(box, &QCheckBox::clicked, this, &CheckBinding::userChose);
    applyState();
    refresh(true);
}

QCheckBox* CheckBinding::checkBox() const
{
    return static_cast<QCheckBox*>(editor());
}

void CheckBinding::display(const QVariant& value)
{
    checkBox()->setChecked(!value.isNull() && sameValue(value, m_checked));
}

bool CheckBinding::readEditor(QVariant& value) const
{
    value = checkBox()->isChecked() ? m_checked : m_unchecked;
    return true;
}

}  // namespace zev::ui
