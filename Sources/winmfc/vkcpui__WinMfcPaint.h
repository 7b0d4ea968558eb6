// What the owner-drawn controls' painters share: the look of the window a control is in, solid fills and frames in
// interface colours, and the framed face of buttons.
#pragma once

#include "vkcaipColor.h"
#include "vkcpuiTheme.h"
#include "windows.h"

#include <cstdint>

namespace vkc::pui {

class Button;
class Widget;
class Window;

// Controls in modal and floating dialogs take the dialog colours; any other window the panel colours.
struct __WinMfcLook {
    bool inDialog = false;
    // The host's theme element: 20 dialogs, 10 panels.
    int32_t element = 10;
    // The colour sets' panel flag: 0 dialogs, 1 panels.
    int32_t panelFlag = 1;

    static __WinMfcLook of(const Window& window);
};

// A length in device pixels rounded to the nearest whole pixel, halves away from zero (as math::roundToInt).
int __px(double value);

// Solid GDI drawing in a Windows colour, or in an interface colour (each channel truncated to its byte).
void __fillRect(HDC dc, const RECT& rect, COLORREF colour);
void __frameRect(HDC dc, const RECT& rect, COLORREF colour);
void __fillRect(HDC dc, const RECT& rect, const aip::Color& colour);
void __frameRect(HDC dc, const RECT& rect, const aip::Color& colour);

// A button's frame and face over `rect`: the button Enter presses (__enterButton: the focused push button, else the
// default-styled one) has an outer ring of its window's text colour, seen on either theme's background, then one of
// the border colour; any other one ring of the background colour and one of the border colour; then a ring of the
// highlight colour and the face filling the rest.
void __drawButtonFrame(HDC dc, RECT rect, const ThemeColorSet& colours, Button& button);
// Repaints the push buttons of the button's window: the focus came to it or left it, and with the focus the button
// Enter presses may have changed.
void __repaintEnterFrames(const Widget& button);

} // namespace vkc::pui
