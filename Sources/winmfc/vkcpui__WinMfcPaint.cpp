/*
 * Supplies the fills, frames and button face that owner-drawn controls share. Interface colours
 * are converted to Windows colours and end in the same two brush routines, which make a brush, use
 * it once and delete it. The window's type decides which theme element a control takes its colours
 * from.
 */
#include "vkcpui__WinMfcPaint.h"

#include "vkcaipIllustrator.h"
#include "vkcmath.h"
#include "vkcpuiButton.h"
#include "vkcpuiWindow.h"

namespace vkc::pui {

namespace {

constexpr int32_t kDialogElement = 20;
constexpr int32_t kPanelElement = 10;
constexpr int32_t kTextVariant = 20;

template <class Draw> void withBrush(COLORREF colour, Draw draw) {
    HBRUSH brush = CreateSolidBrush(colour);
    // When no brush can be made the drawing is skipped, leaving the pixels as they were.
    if (!brush)
        return;
    draw(brush);
    DeleteObject(brush);
}

void shrink(RECT& rect) {
    ++rect.left;
    ++rect.top;
    --rect.right;
    --rect.bottom;
}

} // namespace

int __px(double value) {
    return static_cast<int>(math::roundToInt(value));
}

__WinMfcLook __WinMfcLook::of(const Window& window) {
    __WinMfcLook look;
    look.inDialog = window.type() == kModalDialogWindow || window.type() == kFloatingDialogWindow;
    look.element = look.inDialog ? kDialogElement : kPanelElement;
    look.panelFlag = look.inDialog ? 0 : 1;
    return look;
}

void __fillRect(HDC dc, const RECT& rect, COLORREF colour) {
    withBrush(colour, [&](HBRUSH brush) { FillRect(dc, &rect, brush); });
}

void __frameRect(HDC dc, const RECT& rect, COLORREF colour) {
    withBrush(colour, [&](HBRUSH brush) { FrameRect(dc, &rect, brush); });
}

void __fillRect(HDC dc, const RECT& rect, const aip::Color& colour) {
    __fillRect(dc, rect, colour.toCOLORREF());
}

void __frameRect(HDC dc, const RECT& rect, const aip::Color& colour) {
    __frameRect(dc, rect, colour.toCOLORREF());
}

void __drawButtonFrame(HDC dc, RECT rect, const ThemeColorSet& colours, Button& button) {
    Window* window = button.window();
    // Emphasis implies a window, which is why the look can be read from it below without another
    // check.
    const bool emphasised = window && window->widgets() && __enterButton(*window->widgets()) == &button;
    aip::Illustrator* app = aip::Illustrator::instance();
    if (emphasised && app)
        __frameRect(dc, rect, app->themeColor(__WinMfcLook::of(*window).element, kTextVariant));
    else
        __frameRect(dc, rect, emphasised ? colours.border : colours.background);
    // The rings go inward one pixel at a time: a 20 x 20 button has rings of 20, 18 and 16, and a
    // 14 x 14 face.
    shrink(rect);
    __frameRect(dc, rect, colours.border);
    shrink(rect);
    __frameRect(dc, rect, colours.highlight);
    shrink(rect);
    __fillRect(dc, rect, colours.face);
}

void __repaintEnterFrames(const Widget& button) {
    Window* window = button.window();
    if (!window || !window->widgets())
        return;
    // The button that had the outer ring before is not recorded, so each push button is redrawn,
    // not just the given one.
    for (Widget* widget : *window->widgets())
        if (dynamic_cast<Button*>(widget))
            widget->redraw();
}

} // namespace vkc::pui
