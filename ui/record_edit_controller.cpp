#include "record_edit_controller.h"

#include "binding_set.h"
#include "connection.h"
#include "dataset.h"
#include "db_error.h"
#include "editor_behaviours.h"
#include "field_values.h"
#include "prompter.h"
#include "sql_exec.h"

#include <QCloseEvent>
#include <QWidget>

namespace zev::ui {

RecordEditController::RecordEditController(Dataset& dataset, Prompter& prompter, BindingSet* bindings, QObject* parent)
    : QObject(parent), m_dataset(dataset), m_prompter(prompter), m_bindings(bindings)
{
    if (bindings) {
        if (!bindings->prompter())
            bindings->setPrompter(&prompter, m_title);
        connect(bindings, &BindingSet::updated, this, &RecordEditController::updateActions);
    } else {
        connect(&dataset, &Dataset::scrolled, this, &RecordEditController::updateActions);
        connect(&dataset, &Dataset::stateChanged, this, &RecordEditController::updateActions);
        connect(&dataset, &Dataset::dataChanged, this, &RecordEditController::updateActions);
    }
}

void RecordEditController::setTitle(const QString& title)
{
    m_title = title;
    if (m_bindings && m_bindings->prompter() == &m_prompter)
        m_bindings->setPrompter(&m_prompter, title);
}

void RecordEditController::setSaveQuestion(const QString& text)
{
    if (text.isEmpty())
        m_saveQuestion = nullptr;
    else
        m_saveQuestion = [text] { return text; };
}

void RecordEditController::setCloseRefusal(const QString& text, std::function<void()> then)
{
    m_closeRefusal = text;
    m_afterCloseRefusal = std::move(then);
}

void RecordEditController::addRequired(const QString& field, const QString& message, QWidget* editor)
{
    Step s;
    s.field = field;
    s.message = message;
    s.editor = editor;
    s.isEmpty = [this, field] {
        const int i = m_dataset.isOpen() ? m_dataset.fieldIndex(field) : -1;
        return i < 0 || isEmptyValue(m_dataset.fieldAt(i).value());
    };
    m_steps << s;
}

void RecordEditController::addRequired(std::function<bool()> isEmpty, const QString& message, QWidget* editor)
{
    Step s;
    s.isEmpty = std::move(isEmpty);
    s.message = message;
    s.editor = editor;
    m_steps << s;
}

void RecordEditController::addCheck(std::function<bool()> passes)
{
    Step s;
    s.passes = std::move(passes);
    m_steps << s;
}

void RecordEditController::clearChecks()
{
    m_steps.clear();
}

void RecordEditController::setUpdateActions(std::function<void()> updateActions)
{
    m_updateActions = std::move(updateActions);
    this->updateActions();
}

void RecordEditController::updateActions()
{
    if (m_updateActions)
        m_updateActions();
}

void RecordEditController::guardClose(QWidget* window)
{
    if (m_guarded)
        m_guarded->removeEventFilter(this);
    m_guarded = window;
    if (window)
        window->installEventFilter(this);
}

bool RecordEditController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_guarded && event->type() == QEvent::Close && !canClose()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool RecordEditController::isEditing() const
{
    return m_dataset.isEditing();
}

bool RecordEditController::ask(const QString& text)
{
    return text.isEmpty() || m_prompter.ask(m_title, text);
}

void RecordEditController::focusField(QWidget* editor)
{
    if (editor && editor->isEnabled())
        revealAndFocus(editor);
}

QWidget* RecordEditController::editorFor(const Step& s) const
{
    if (s.editor)
        return s.editor;
    return m_bindings && !s.field.isEmpty() ? m_bindings->editorOf(s.field) : nullptr;
}

bool RecordEditController::startInsert()
{
    if (!m_dataset.isOpen() || !m_dataset.canModify() || isEditing())
        return false;
    m_dataset.append();
    emit inserting();
    focusField(m_firstField);
    return true;
}

bool RecordEditController::startEdit()
{
    if (!m_dataset.isOpen() || !m_dataset.canModify() || isEditing() || m_dataset.isEmpty())
        return false;
    if (!ask(m_editQuestion))
        return false;
    m_dataset.edit();
    emit editing();
    focusField(m_firstField);
    return true;
}

bool RecordEditController::save()
{
    if (!isEditing())
        return false;
    // A typed value that cannot be stored stops the save in its field.
    if (m_bindings && !m_bindings->commitAll()) {
        m_bindings->reportRejection(m_prompter, m_title);
        return false;
    }
    focusField(m_commitFocus ? m_commitFocus.data() : m_firstField.data());
    for (const Step& s : std::as_const(m_steps)) {
        if (s.passes) {
            if (!s.passes())
                return false;
            continue;
        }
        if (s.isEmpty && s.isEmpty()) {
            focusField(editorFor(s));
            m_prompter.inform(m_title, s.message);
            return false;
        }
    }
    if (m_saveQuestion && !ask(m_saveQuestion()))
        return false;
    try {
        if (m_post)
            m_post();
        else
            m_dataset.post();
    } catch (const DbError& e) {
        m_dataset.connection().reportError(QStringLiteral("Hata"), errorBoxText(e.message(), e.statement()));
        return false;
    }
    emit saved();
    return true;
}

bool RecordEditController::cancel()
{
    if (!isEditing())
        return false;
    if (!ask(m_cancelQuestion))
        return false;
    m_dataset.cancel();
    emit cancelled();
    return true;
}

bool RecordEditController::canClose()
{
    if (!isEditing())
        return true;
    m_prompter.inform(m_title, m_closeRefusal);
    if (m_afterCloseRefusal)
        m_afterCloseRefusal();
    return false;
}

}  // namespace zev::ui
