// The scripted user's steps on the plug-ins' windows: each plays real input and prints one line for what it did, or
// one line on stderr for what it could not do (false).
#pragma once

#include <string>

#include "windows.h"

namespace hostsim::cli {

// The shown top-level window titled `title` (a panel, a dialog, an alert), the newest of several; null when none.
HWND shownWindow(const std::string& title);

// A left click on the enabled control captioned CAPTION of the shown window WINDOW ("WINDOW/CAPTION").
bool clickStep(const std::string& argument);
// The pop-up menu entry TEXT of the shown window WINDOW ("WINDOW/TEXT"), chosen as a user does: a click opens the
// list, a click on the entry's row chooses it.
bool chooseStep(const std::string& argument);
// A click (or a double click) on the row ROW of a list, column or tree view of the shown window WINDOW
// ("WINDOW/ROW"): the row whose text (a column view's first column) is ROW, or with "#N" the window's only view's Nth
// row from 1 as shown (a tree's expanded rows). A row scrolled out of view is brought into it with the wheel first.
bool clickRowStep(const std::string& argument, bool twice);
// Sets the control beside the label LABEL of the shown window WINDOW to VALUE ("WINDOW/LABEL=VALUE") as a user does:
// a slider to a position, a stepper pressed up or down, a text field typed into.
bool setStep(const std::string& argument);

} // namespace hostsim::cli
