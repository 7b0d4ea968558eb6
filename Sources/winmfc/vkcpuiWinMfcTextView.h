// The control of a multi-line text view: the text field's colours and frame around a fixed 3-pixel inset, Ctrl+A
// selecting the whole text, and no tab characters in the text. Enter, Escape and Tab key-downs are the edit
// control's own.
#pragma once

#include "vkcpui__WinMfcTextEdit.h"

namespace vkc::pui {

class TextView;

class WinMfcTextView : public __WinMfcTextEdit {
public:
    // `owner` (not owned) creates the window and deletes this object.
    explicit WinMfcTextView(TextView* owner);
    ~WinMfcTextView() override;

    void paintBorder(HDC dc, const RECT& rect) override;

    TextView* owner() const { return owner_; }

private:
    // The fixed inset inside the proposed window rectangle, its height taken from the owner's frame.
    void placeClientArea(RECT& rect) override;
    LRESULT onChar(WPARAM wParam, LPARAM lParam) override;

    TextView* owner_;
};

} // namespace vkc::pui
