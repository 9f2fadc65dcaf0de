#pragma once
// A window that the main window can put straight into its new-record or edit state: the
// first-run path opens the doctor window and runs its insert command, the forced password
// change opens the password window and runs its edit command.

namespace zev {

class CommandWindow {
public:
    virtual ~CommandWindow() = default;
    // The window's "new record" command, with the focus where the user types first.
    virtual void runInsertCommand() {}
    // The window's "edit" command.
    virtual void runEditCommand() {}
};

}  // namespace zev
