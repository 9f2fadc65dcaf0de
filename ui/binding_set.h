#pragma once
// All bindings of one dataset in a window: created through it, refreshed together after every
// scroll, state change and data change of the dataset, and committed together by the save.

#include "choice_bindings.h"
#include "field_binding.h"
#include "text_bindings.h"

#include <QList>
#include <QObject>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace zev::ui {

class DateEdit;
class LookupCombo;
class Prompter;

class BindingSet : public QObject {
    Q_OBJECT
public:
    explicit BindingSet(Dataset& dataset, QObject* parent = nullptr);

    Dataset& dataset() const { return m_dataset; }

    TextBinding* text(QLineEdit* edit, const QString& field, int maxLength = 0,
                      InputFilter filter = InputFilter::None);
    MemoBinding* memo(QPlainTextEdit* edit, const QString& field);
    NumberBinding* number(QLineEdit* edit, const QString& field);
    DateBinding* date(DateEdit* edit, const QString& field);
    LookupBinding* lookup(LookupCombo* combo, const QString& field);
    ChoiceBinding* choice(QComboBox* combo, const QString& field, const ValueTexts& choices);
    RadioGroupBinding* radio(const QString& field, const QList<RadioOption>& options);
    CheckBinding* check(QCheckBox* box, const QString& field, const QVariant& checkedValue = true,
                        const QVariant& uncheckedValue = false);
    // Takes a binding made elsewhere (of this set's dataset); the set owns it.
    FieldBinding* add(FieldBinding* binding);

    const QList<FieldBinding*>& bindings() const { return m_bindings; }
    FieldBinding* binding(const QString& field) const;          // the first binding of the field
    FieldBinding* bindingOf(const QWidget* editor) const;
    QWidget* editorOf(const QString& field) const;

    // For every binding, present and later.
    void setLockMode(LockMode mode);

    // With a prompter, a typed text that cannot be stored is refused at once: when its editor is
    // left, the notice ("Geçersiz tarih: 31.02.1960") is shown and the focus goes back to it.
    void setPrompter(Prompter* prompter, const QString& title = QStringLiteral("Uyarı"));
    Prompter* prompter() const { return m_prompter; }

    // Writes every typed value into the record; false when one could not be stored (that editor
    // keeps the typed text), the others are written all the same. Shows no notice itself.
    bool commitAll();
    // Focuses the first editor whose text was refused and shows its notice; false when none was.
    bool reportRejection(Prompter& prompter, const QString& title);
    void refreshAll(bool force = false);
    // Re-locks the editors (after a condition given to FieldBinding::setEditableWhen changed).
    void applyState();

signals:
    // After the editors followed a scroll, state change or data change of the dataset.
    void updated();

private:
    template <typename B>
    B* adopt(B* b)
    {
        add(b);
        return b;
    }
    void onScrolled();
    void onStateChanged();
    void onDataChanged();
    void onRejected(FieldBinding* binding);

    Dataset& m_dataset;
    Prompter* m_prompter = nullptr;
    QString m_title = QStringLiteral("Uyarı");
    bool m_committingAll = false;
    bool m_noticePending = false;
    QList<FieldBinding*> m_bindings;
    LockMode m_lockMode = LockMode::Disable;
};

}  // namespace zev::ui
