// What check boxes and text radio buttons paint: a mark picture for the state and theme, read from the plug-in's
// resources at every paint, and the caption to its right.
#pragma once

#include "windows.h"

#include <cstdint>

namespace vkc::pui {

class Widget;

struct __WinMfcMarks {
    // The light interface's marks for states 0, -1 and 1 are `first`, `first` + 1 and `first` + 2; the dark
    // interface's are 3 further on.
    uint16_t first = 0;
    // Where the mark's top-left corner sits in the item.
    POINT at{0, 0};
};

// The resource identifier of the mark for `state` (anything but 1 and -1 counts as 0).
uint16_t __markId(const __WinMfcMarks& marks, int32_t state, bool dark);

// What BM_GETCHECK answers for `state`: the state the mark shows (BST_CHECKED, BST_INDETERMINATE or BST_UNCHECKED).
LRESULT __checkOf(int32_t state);

// Paints the item of `owner`'s control: the background, the mark (faded while the owner is disabled; none when it
// cannot be loaded) and the caption 18 pixels in, one line, vertically centred, in the text colour of an enabled
// or a disabled window as `windowEnabled` says. Nothing for an owner without a window.
void __drawMarkedCaption(HDC dc, const RECT& item, Widget& owner, bool windowEnabled, int32_t state,
                         const __WinMfcMarks& marks);

} // namespace vkc::pui
