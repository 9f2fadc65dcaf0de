#pragma once
// Dialogs for tests: questions, input boxes, file dialogs and modal windows take their answers
// from queues the test fills beforehand; every box shown is recorded with its title and text.
// A call that finds no answer queued is recorded as unanswered and gets the cautious answer
// (No, cancelled, no file, rejected), so a test can check that nothing unexpected was asked.

#include "dialogs.h"

#include <QDialog>
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

namespace zev::test {

class ScriptedDialogs final : public zev::Dialogs {
public:
    enum class Kind { Ask, Inform, Input, OpenFile, SaveFile, OpenUrl, Modal };

    struct Entry {
        Kind kind;
        QString title;
        QString text;           // message, prompt, or the modal window's title
        QString detail;         // input default, file filter, url, or the modal window's class name
        Preselect preselected;  // for Ask
        bool answered;          // an answer was queued for it
    };

    // --- answers, used in order ---
    void answerAsk(bool yes) { m_asks.enqueue(yes); }
    void answerInput(std::optional<QString> text) { m_inputs.enqueue(std::move(text)); }
    void answerOpenFile(const QString& path) { m_openFiles.enqueue(path); }
    void answerSaveFile(const QString& path) { m_saveFiles.enqueue(path); }
    // Drives the modal window (fills fields, presses buttons) and returns its result.
    void answerModal(std::function<int(QDialog&)> driver) { m_modals.enqueue(std::move(driver)); }
    // Whether the next shell open succeeds (true when nothing is queued: a handler was found).
    void answerOpenUrl(bool opened) { m_openUrls.enqueue(opened); }

    // --- what was shown ---
    const QList<Entry>& entries() const { return m_entries; }
    QList<Entry> entries(Kind kind) const;
    QStringList texts(Kind kind) const;   // texts of the boxes of one kind, in order
    QStringList titles(Kind kind) const;
    const Entry* last(Kind kind) const;   // nullptr when none
    int count(Kind kind) const { return int(entries(kind).size()); }
    QList<Entry> unanswered() const;      // questions, inputs, files and windows without a queued answer
    bool allAnswersUsed() const;          // every queued answer was consumed
    void clear();

    bool ask(const QString& title, const QString& text, Preselect preselected = Preselect::Yes) override;
    void inform(const QString& title, const QString& text) override;
    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& defaultText = {}) override;
    QString openFileName(const QString& title, const QString& directory, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& directory, const QString& filter) override;
    bool openUrl(const QUrl& url) override;
    int execModal(QDialog& dialog) override;

private:
    QList<Entry> m_entries;
    QQueue<bool> m_asks;
    QQueue<std::optional<QString>> m_inputs;
    QQueue<QString> m_openFiles;
    QQueue<QString> m_saveFiles;
    QQueue<std::function<int(QDialog&)>> m_modals;
    QQueue<bool> m_openUrls;
};

}  // namespace zev::test
