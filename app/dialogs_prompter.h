#pragma once
// The questions and notices of the shared editing pattern, shown through the program's boxes.

#include "dialogs.h"
#include "prompter.h"

#include <memory>

namespace zev {

inline std::unique_ptr<ui::Prompter> promptThrough(Dialogs& dialogs)
{
    return std::make_unique<ui::CallbackPrompter>(
        [&dialogs](const QString& title, const QString& text) { return dialogs.ask(title, text); },
        [&dialogs](const QString& title, const QString& text) { dialogs.inform(title, text); });
}

}  // namespace zev
