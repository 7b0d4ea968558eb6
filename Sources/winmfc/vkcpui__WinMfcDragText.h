// The text drag every dragging control runs from its mouse handler: labels with their drag data, colour wells and
// custom widgets with text of their own.
#pragma once

#include <afxole.h>

#include <string>

namespace vkc::pui {

// Offers `text` (UTF-8) as CF_UNICODETEXT for copying and runs the drag loop until the drop or the cancel, starting
// at once. Answers the effect the drop took (DROPEFFECT_NONE when nothing took it); the data is released after.
DROPEFFECT __dragText(const std::string& text);

} // namespace vkc::pui
