#include "scripted_dialogs.h"

namespace zev::test {

QList<ScriptedDialogs::Entry> ScriptedDialogs::entries(Kind kind) const
{
    QList<Entry> out;
    for (const Entry& e : m_entries)
        if (e.kind == kind)
            out << e;
    return out;
}

QStringList ScriptedDialogs::texts(Kind kind) const
{
    QStringList out;
    for (const Entry& e : m_entries)
        if (e.kind == kind)
            out << e.text;
    return out;
}

QStringList ScriptedDialogs::titles(Kind kind) const
{
    QStringList out;
    for (const Entry& e : m_entries)
        if (e.kind == kind)
            out << e.title;
    return out;
}

const ScriptedDialogs::Entry* ScriptedDialogs::last(Kind kind) const
{
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it)
        if (it->kind == kind)
            return &*it;
    return nullptr;
}

QList<ScriptedDialogs::Entry> ScriptedDialogs::unanswered() const
{
    QList<Entry> out;
    for (const Entry& e : m_entries)
        if (!e.answered)
            out << e;
    return out;
}

bool ScriptedDialogs::allAnswersUsed() const
{
    return m_asks.isEmpty() && m_inputs.isEmpty() && m_openFiles.isEmpty() && m_saveFiles.isEmpty()
           && m_modals.isEmpty() && m_openUrls.isEmpty();
}

void ScriptedDialogs::clear()
{
    m_entries.clear();
    m_asks.clear();
    m_inputs.clear();
    m_openFiles.clear();
    m_saveFiles.clear();
    m_openUrls.clear();
    m_modals.clear();
}

bool ScriptedDialogs::ask(const QString& title, const QString& text, Preselect preselected)
{
    const bool answered = !m_asks.isEmpty();
    m_entries << Entry{Kind::Ask, title, text, {}, preselected, answered};
    return answered ? m_asks.dequeue() : false;
}

void ScriptedDialogs::inform(const QString& title, const QString& text)
{
    m_entries << Entry{Kind::Inform, title, text, {}, Preselect::Yes, true};
}

std::optional<QString> ScriptedDialogs::input(const QString& title, const QString& prompt,
                                              const QString& defaultText)
{
    const bool answered = !m_inputs.isEmpty();
    m_entries << Entry{Kind::Input, title, prompt, defaultText, Preselect::Yes, answered};
    return answered ? m_inputs.dequeue() : std::nullopt;
}

QString ScriptedDialogs::openFileName(const QString& title, const QString& directory, const QString& filter)
{
    const bool answered = !m_openFiles.isEmpty();
    m_entries << Entry{Kind::OpenFile, title, directory, filter, Preselect::Yes, answered};
    return answered ? m_openFiles.dequeue() : QString();
}

QString ScriptedDialogs::saveFileName(const QString& title, const QString& directory, const QString& filter)
{
    const bool answered = !m_saveFiles.isEmpty();
    m_entries << Entry{Kind::SaveFile, title, directory, filter, Preselect::Yes, answered};
    return answered ? m_saveFiles.dequeue() : QString();
}

bool ScriptedDialogs::openUrl(const QUrl& url)
{
    m_entries << Entry{Kind::OpenUrl, {}, url.toString(), url.toString(), Preselect::Yes, true};
    return m_openUrls.isEmpty() ? true : m_openUrls.dequeue();
}

int ScriptedDialogs::execModal(QDialog& dialog)
{
    const bool answered = !m_modals.isEmpty();
    m_entries << Entry{Kind::Modal, dialog.windowTitle(), dialog.windowTitle(),
                       QString::fromLatin1(dialog.metaObject()->className()), Preselect::Yes, answered};
    if (!answered)
        return QDialog::Rejected;
    const auto driver = m_modals.dequeue();
    return driver(dialog);
}

}  // namespace zev::test
