// The dragging side of a text drag: the default ending (button released drops, Escape cancels), for one drag.
#pragma once

#include <afxole.h>

namespace vkc::pui {

class WinMfcDragDropSource : public COleDropSource {
public:
    WinMfcDragDropSource() = default;
    ~WinMfcDragDropSource() override;
};

} // namespace vkc::pui
