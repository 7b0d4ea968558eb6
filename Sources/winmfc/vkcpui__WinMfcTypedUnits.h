// A character typed outside the Basic Multilingual Plane reaches an edit control as two WM_CHARs, one per UTF-16
// unit. Our edits take them as the one character they are: the first unit waits for its partner, the owner is told
// the whole character, and the change the first unit makes on its own is no change to report.
#pragma once

#include "windows.h"

#include <functional>
#include <string>

namespace vkc::pui {

class __WinMfcTypedUnits {
public:
    // Takes a WM_CHAR's unit: false when it opens a pair, held back until its partner comes. A held unit whose
    // partner never comes is dropped: alone it is no character.
    bool complete(wchar_t unit);
    // The character the last unit taken completed: the pair, or the unit alone.
    std::wstring character() const;
    // Inserts that character by handing each of its units to `insertUnit` (the edit's own WM_CHAR), all but the
    // last while `quiet()` holds. Answers the last one's result.
    LRESULT insert(const std::function<LRESULT(wchar_t)>& insertUnit);
    // True while a unit that does not finish its character is inserted: the change it makes is not reported.
    bool quiet() const { return quiet_; }

private:
    wchar_t held_ = 0;
    wchar_t first_ = 0; // the first unit of the character just completed, when it is a pair
    wchar_t last_ = 0;
    bool quiet_ = false;
};

} // namespace vkc::pui
