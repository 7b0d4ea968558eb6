// The control of a button with a caption: a face framed in the host's interface colours, the caption centred on
// one line. Hover, presses and clicks repaint it at once.
#pragma once

#include "vkcpui__WinMfcRoutedButton.h"

namespace vkc::pui {

class Button;

class WinMfcTextButton : public __WinMfcRoutedButton {
public:
    // `owner` (not owned) creates the window and deletes this object.
    explicit WinMfcTextButton(Button* owner);
    ~WinMfcTextButton() override;

    void DrawItem(LPDRAWITEMSTRUCT item) override;

    Button* owner() const { return owner_; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    Button* owner_;
};

} // namespace vkc::pui
