#pragma once
// The editing pattern of a data window over its main dataset: the record is read-only until "new"
// or a confirmed "edit"; the save commits what is being typed, runs the checks in their fixed order
// (at the first empty required field the focus goes to it and the window's message is shown), asks
// whether to save and posts; "Vazgeç" asks before discarding; closing the window while the record
// is being edited is refused. The window's updateActions() runs after every scroll, state change
// and data change of the dataset. The texts are the window's; this class owns order and focus.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace zev {
class Dataset;
}

namespace zev::ui {

class BindingSet;
class Prompter;

class RecordEditController : public QObject {
    Q_OBJECT
public:
    // With bindings, updateActions runs after the editors have followed the dataset.
    RecordEditController(Dataset& dataset, Prompter& prompter, BindingSet* bindings = nullptr,
                         QObject* parent = nullptr);

    Dataset& dataset() const { return m_dataset; }
    BindingSet* bindings() const { return m_bindings; }

    // --- texts (title of every box "Uyarı" by default) ---
    void setTitle(const QString& title);
    // Asked before an edit starts; empty (the default): the edit starts without a question.
    void setEditQuestion(const QString& text) { m_editQuestion = text; }
    // Asked before posting; a function for texts naming the record ("Ali Veli Bilgileri Kayıt
    // Edilsin Mi?"); empty: posts without a question.
    void setSaveQuestion(const QString& text);
    void setSaveQuestion(std::function<QString()> text) { m_saveQuestion = std::move(text); }
    // Default "Kayıt İşleminden Vazgeçilsin Mi?"; empty: cancels without a question.
    void setCancelQuestion(const QString& text) { m_cancelQuestion = text; }
    // Default "Kayıt İşleminizi Tamamlayınız"; `then` runs after the notice (e.g. the save command).
    void setCloseRefusal(const QString& text, std::function<void()> then = {});

    // --- fields and checks ---
    // Focus after "new" and "edit" (its page is shown).
    void setFirstField(QWidget* editor) { m_firstField = editor; }
    // Where the save moves the focus after committing the typed values; default: the first field.
    void setCommitFocus(QWidget* editor) { m_commitFocus = editor; }
    // Checked at save in the order added, with the window's own checks among them.
    // A required field is empty when null, blank or the empty date; the editor defaults to the
    // field's bound editor.
    void addRequired(const QString& field, const QString& message, QWidget* editor = nullptr);
    void addRequired(std::function<bool()> isEmpty, const QString& message, QWidget* editor);
    // A check of the window's own (it shows its own message and moves the focus); false stops.
    void addCheck(std::function<bool()> passes);
    void clearChecks();

    // How the record is written; default Dataset::post(). May throw DbError: it is reported in the
    // "Hata" box of the connection and the record stays in edit.
    void setPost(std::function<void()> post) { m_post = std::move(post); }

    // Run after every scroll, state change and data change of the dataset, and once at once.
    void setUpdateActions(std::function<void()> updateActions);
    void updateActions();

    // Refuses closing the window while the record is being edited.
    void guardClose(QWidget* window);

    // --- commands ---
    bool isEditing() const;
    bool startInsert();  // appends an empty record and focuses the first field
    bool startEdit();    // asks the edit question (when given), edits and focuses the first field
    bool save();         // true when the record was posted
    bool cancel();       // true when the pending insert or edit was discarded
    bool canClose();     // false (after the notice) while editing

signals:
    void inserting();
    void editing();
    void saved();
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Step {
        std::function<bool()> isEmpty;  // a required field
        std::function<bool()> passes;   // or a check of the window's own
        QString field;
        QString message;
        QPointer<QWidget> editor;
    };
    QWidget* editorFor(const Step& s) const;
    bool ask(const QString& text);
    void focusField(QWidget* editor);

    Dataset& m_dataset;
    Prompter& m_prompter;
    QPointer<BindingSet> m_bindings;
    QString m_title = QStringLiteral("Uyarı");
    QString m_editQuestion;
    std::function<QString()> m_saveQuestion;
    QString m_cancelQuestion = QStringLiteral("Kayıt İşleminden Vazgeçilsin Mi?");
    QString m_closeRefusal = QStringLiteral("Kayıt İşleminizi Tamamlayınız");
    std::function<void()> m_afterCloseRefusal;
    QPointer<QWidget> m_firstField;
    QPointer<QWidget> m_commitFocus;
    QList<Step> m_steps;
    std::function<void()> m_post;
    std::function<void()> m_updateActions;
    QPointer<QWidget> m_guarded;
};

}  // namespace zev::ui
