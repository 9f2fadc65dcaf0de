#pragma once
// How the ui helpers ask and inform: the windows wire this to their Dialogs, tests to a script.

#include <QString>
#include <functional>

namespace zev::ui {

class Prompter {
public:
    virtual ~Prompter() = default;
    // Yes/No question; true for Yes.
    virtual bool ask(const QString& title, const QString& text) = 0;
    // Notice with an OK button.
    virtual void inform(const QString& title, const QString& text) = 0;
};

// A Prompter made of two functions, e.g.
//   CallbackPrompter p([&](auto& t, auto& x) { return dialogs.ask(t, x); },
//                      [&](auto& t, auto& x) { dialogs.inform(t, x); });
class CallbackPrompter final : public Prompter {
public:
    using AskFn = std::function<bool(const QString& title, const QString& text)>;
    using InformFn = std::function<void(const QString& title, const QString& text)>;

    CallbackPrompter(AskFn ask, InformFn inform) : m_ask(std::move(ask)), m_inform(std::move(inform)) {}

    bool ask(const QString& title, const QString& text) override { return m_ask ? m_ask(title, text) : false; }
    void inform(const QString& title, const QString& text) override { if (m_inform) m_inform(title, text); }

private:
    AskFn m_ask;
    InformFn m_inform;
};

}  // namespace zev::ui
