// What the text field and text view handles share: the alignment codes and the selection in UTF-8 bytes.
#pragma once

#include "vkccore__ByteOffsets.h"

#include <cstdint>
#include <string>

namespace vkc::core {

// The interface layer's 1, 2, 3 as 10, 20, 30; anything else as 0.
inline int32_t __publicAlignment(int32_t platform) {
    return platform >= 1 && platform <= 3 ? platform * 10 : 0;
}

// 20 and 30 as 2 and 3; anything else as 1 (left).
inline int32_t __platformAlignment(int32_t alignment) {
    return alignment == 20 ? 2 : alignment == 30 ? 3 : 1;
}

// The widget's selection in bytes of its text; false, the outputs untouched, when it has none.
template <class P> bool __byteSelectionOf(P& widget, int32_t& start, int32_t& length) {
    int32_t platformStart = 0;
    int32_t platformLength = 0;
    if (!widget.selection(platformStart, platformLength))
        return false;
    return __byteSelection(widget.text(), platformStart, platformLength, start, length);
}

// Selects the bytes from `start` over `length` of the widget's text, as characters of its control.
template <class P> void __selectBytesOf(P& widget, int32_t start, int32_t length) {
    int32_t platformStart = 0;
    int32_t platformLength = 0;
    if (__platformSelection(widget.text(), start, length, platformStart, platformLength))
        widget.setSelection(platformStart, platformLength);
}

} // namespace vkc::core
