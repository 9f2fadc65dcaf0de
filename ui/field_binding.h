#pragma once
// A binding between one field of a Dataset and one editor. The editor shows the current record's
// value after every scroll and data change, can be typed into only while the dataset is in edit
// or insert state, and writes the typed value into the record (setField) when it commits: on focus
// out, on Enter, or at once for a choice (list, radio button, check box).

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

namespace zev {
class Dataset;
namespace schema { struct Column; }
}

namespace zev::ui {

// How an editor is locked outside edit and insert state: disabled (greyed, skipped by the focus
// chain) or read-only (text can still be selected and copied). Editors without a read-only mode
// (combos, check boxes, radio buttons) are always disabled.
enum class LockMode { Disable, ReadOnly };

class FieldBinding : public QObject {
    Q_OBJECT
public:
    FieldBinding(Dataset& dataset, const QString& fieldName, QWidget* editor, QObject* parent = nullptr);
    ~FieldBinding() override;

    Dataset& dataset() const { return m_dataset; }
    const QString& fieldName() const { return m_field; }
    // The widget that takes the focus for this field.
    virtual QWidget* editor() const { return m_editor; }

    // Editable only while the dataset is editing and, when set, the condition holds (the window's
    // own enabling rule, e.g. "only when smoking is Evet"). Call BindingSet::applyState() when the
    // condition's inputs change.
    void setEditableWhen(std::function<bool()> condition);
    void setAlwaysReadOnly(bool on);
    void setLockMode(LockMode mode);
    LockMode lockMode() const { return m_lockMode; }
    bool isEditable() const;

    // Shows the current record's value. Without force, an editor the user is typing into keeps its
    // text while the stored value is still the one it was showing.
    void refresh(bool force = false);
    // Locks or unlocks the editor for the dataset's state.
    void applyState();
    // Writes what was typed into the record. Returns false when the text cannot be stored (not a
    // date, out of range): nothing is written, the editor keeps the typed text for correction and
    // rejected() tells what is wrong.
    bool commit();
    // The notice of the last refused text, until it is taken (shown) or the text is committed.
    bool hasRejection() const { return !m_rejection.isEmpty(); }
    QString takeRejection();

    bool isModified() const { return m_modified; }
    // The current record's value; null when the dataset is closed, empty or lacks the field.
    QVariant storedValue() const;
    bool isEmpty() const;

signals:
    void committed();  // after a typed value was written to the record
    // A typed text that cannot be stored: "Geçersiz tarih: 31.02.2026".
    void rejected(const QString& message);

protected:
    virtual void display(const QVariant& value) = 0;
    // The typed value in the form setField takes; false when it cannot be read.
    virtual bool readEditor(QVariant& value) const = 0;
    // Whether the typed value is the value shown (then nothing is written).
    virtual bool sameAsShown(const QVariant& typed) const;
    // What the notice says about a typed text readEditor refused.
    virtual QString rejectionMessage() const;
    // The text typed, as the user sees it (for the notices).
    virtual QString typedText() const;
    virtual void lock(bool locked);
    // Widgets whose focus-out commits the binding (by default the editor).
    void watchFocus(QWidget* w);

    void userEdited();  // the user changed the text: commit later
    void userChose();   // the user picked a value: commit now
    bool isUpdating() const { return m_updating; }
    const QVariant& shownValue() const { return m_shown; }
    // The field's column in the schema, when the dataset is an editable single-table result.
    const schema::Column* schemaColumn() const;
    int fieldIndex() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reject(const QString& message);

    Dataset& m_dataset;
    QString m_field;
    QPointer<QWidget> m_editor;
    std::function<bool()> m_condition;
    bool m_alwaysReadOnly = false;
    LockMode m_lockMode = LockMode::Disable;
    QVariant m_shown;
    bool m_modified = false;
    bool m_updating = false;
    bool m_committing = false;
    mutable bool m_warned = false;
    QString m_rejection;
};

}  // namespace zev::ui
