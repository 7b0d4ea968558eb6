// The drop-down list a combo box or pop-up menu shows while it is open, found as a user finds it: on screen.
#pragma once

#include "win32sim_window.h"
#include "windows.h"

namespace vkctest {

// The drop-down list shown at the moment, painted as the user sees it before clicking into it (its paint is what
// ties it to its control); null when none is shown.
inline HWND shownDropDown() {
    HWND list = nullptr;
    for (HWND w = FindWindowExW(nullptr, nullptr, L"ComboLBox", nullptr); w && !list;
         w = FindWindowExW(nullptr, w, L"ComboLBox", nullptr))
        if (IsWindowVisible(w))
            list = w;
    if (list)
        win32sim::render(list);
    return list;
}

} // namespace vkctest
