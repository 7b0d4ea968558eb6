// The control of a label that shows a picture: the theme's picture, or its rollover picture while the pointer is
// over it, centred on the label's background; faded while disabled. A press on a draggable image label drags its
// drag data at once. Moves and leaves repaint it.
#pragma once

#include "vkcpui__WinMfcLabelControl.h"

namespace vkc::pui {

class WinMfcImageLabel : public __WinMfcLabelControl {
public:
    // `owner` (not owned) creates the window and deletes this object.
    explicit WinMfcImageLabel(Label* owner);
    ~WinMfcImageLabel() override;

    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    void afterDefaultProcessing(Routed which) override;

    DECLARE_MESSAGE_MAP()
};

} // namespace vkc::pui
