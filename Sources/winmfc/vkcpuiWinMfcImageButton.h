// The control of a button that shows a picture (PNG or SVG, light or dark, with rollover pictures): the picture
// centred on a framed face; disabled, a faded copy on the background inside a thin border. Moves and leaves repaint
// it; other changes repaint through the owner.
#pragma once

#include "vkcpui__WinMfcRoutedButton.h"

namespace vkc::pui {

class Button;

class WinMfcImageButton : public __WinMfcRoutedButton {
public:
    // `owner` (not owned) creates the window and deletes this object.
    explicit WinMfcImageButton(Button* owner);
    ~WinMfcImageButton() override;

    void DrawItem(LPDRAWITEMSTRUCT item) override;

    Button* owner() const { return owner_; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    Button* owner_;
};

} // namespace vkc::pui
