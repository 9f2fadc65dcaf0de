#pragma once
// Bindings of fields chosen from a list: a lookup combo storing the key of a lookup list, a fixed
// choice combo (yes/no, "E"/"K"), a radio group with a value per button and a check box. A choice
// is written into the record at once.

#include "field_binding.h"
#include "field_values.h"

#include <QList>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;

namespace zev::ui {

class LookupCombo;

class LookupBinding : public FieldBinding {
    Q_OBJECT
public:
    // The combo must have its lookup list set (LookupCombo::setLookupModel).
    LookupBinding(Dataset& dataset, const QString& fieldName, LookupCombo* combo, QObject* parent = nullptr);
    LookupCombo* combo() const;

protected:
    void display(const QVariant& value) override;
    bool readEditor(QVariant& value) const override;
};

// A non-editable combo filled with the given texts, storing the value of the chosen one.
class ChoiceBinding : public FieldBinding {
    Q_OBJECT
public:
    ChoiceBinding(Dataset& dataset, const QString& fieldName, QComboBox* combo, const ValueTexts& choices,
                  QObject* parent = nullptr);
    QComboBox* combo() const;
    const ValueTexts& choices() const { return m_choices; }

protected:
    void display(const QVariant& value) override;
    bool readEditor(QVariant& value) const override;

private:
    ValueTexts m_choices;
};

struct RadioOption {
    QAbstractButton* button;
    QVariant value;
};

// Radio buttons, one value each; a stored value no button has leaves every button unchecked.
class RadioGroupBinding : public FieldBinding {
    Q_OBJECT
public:
    RadioGroupBinding(Dataset& dataset, const QString& fieldName, const QList<RadioOption>& options,
                      QObject* parent = nullptr);
    QWidget* editor() const override;  // the checked button, else the first
    QAbstractButton* checkedButton() const;

protected:
    void display(const QVariant& value) override;
    bool readEditor(QVariant& value) const override;
    void lock(bool locked) override;

private:
    QList<RadioOption> m_options;
    QButtonGroup* m_group;
};

// A check box storing one value when ticked and another when cleared (by default true/false;
// e.g. "Y"/"N" for a text column). Null shows as cleared.
class CheckBinding : public FieldBinding {
    Q_OBJECT
public:
    CheckBinding(Dataset& dataset, const QString& fieldName, QCheckBox* box, const QVariant& checkedValue = true,
                 const QVariant& uncheckedValue = false, QObject* parent = nullptr);
    QCheckBox* checkBox() const;

protected:
    void display(const QVariant& value) override;
    bool readEditor(QVariant& value) const override;

private:
    QVariant m_checked;
    QVariant m_unchecked;
};

}  // namespace zev::ui
