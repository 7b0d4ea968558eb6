// The control of a label with a caption: the caption on one line, vertically centred, or wrapped from the top when
// it is too long; a filled or rounded background of the label's own colours, custom text colours, a link look
// (colour and underline) while a panel is linked, a rollover look, and a text drag that starts with the first move
// while a button is held. The owner repaints it on every change.
#pragma once

#include "vkcpui__WinMfcLabelControl.h"

namespace vkc::pui {

class WinMfcTextLabel : public __WinMfcLabelControl {
public:
    // `owner` (not owned) creates the window and deletes this object.
    explicit WinMfcTextLabel(Label* owner);
    ~WinMfcTextLabel() override;

    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    void afterDefaultProcessing(Routed which) override;

    DECLARE_MESSAGE_MAP()
};

} // namespace vkc::pui
