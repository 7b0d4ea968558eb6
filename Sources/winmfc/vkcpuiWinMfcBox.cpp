/*
 * Paints a box control while its background is being erased, as either a divider line or a frame
 * with a title set into its top edge. Colours come from the theme of the window the owner sits in,
 * and measures are multiplied by the owner's scale factor before they become pixels. Frame and
 * divider lines go through one helper that draws joined segments with a temporary pen. Without an
 * owner, a window or the application object, nothing is painted.
 */
#include "vkcpuiWinMfcBox.h"

#include "vkcaipIllustrator.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiBox.h"
#include "vkcpuiTheme.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpuiWindows.h"
#include "vkcpui__WinMfcPaint.h"

#include <string>

namespace vkc::pui {

namespace {

// The theme's disabled text variant.
constexpr int32_t kDisabledTextVariant = 30;
// The frame's top lies this far below the box's top; the title sits centred on it.
constexpr double kFrameTop = 6.0;
constexpr double kTitleInset = 5.0;
constexpr double kTitleBelowFrame = 4.0;
constexpr double kTitlePadding = 4.0;

// One solid one-pixel line (or outline) through `points`, the first a move, the rest lines.
template <size_t N> void polyLine(HDC dc, const POINT (&points)[N], const aip::Color& colour) {
    // Without a pen the line is left out. Otherwise the pen must be swapped out of the device
    // context before it is deleted, since a selected pen must not be destroyed.
    HPEN pen = CreatePen(PS_SOLID, 1, colour.toCOLORREF());
    if (!pen)
        return;
    HGDIOBJ previous = SelectObject(dc, pen);
    BYTE types[N];
    types[0] = PT_MOVETO;
    for (size_t i = 1; i < N; ++i)
        types[i] = PT_LINETO;
    PolyDraw(dc, points, types, static_cast<int>(N));
    SelectObject(dc, previous);
    DeleteObject(pen);
}

// The second line sits one pixel below or to the right of the first. Whether it is drawn depends
// on the frame's own size, not on the pixel area: a height of 1.5 gives one line, 2.0 gives two.
void drawDivider(HDC dc, const RECT& area, const aip::Rect& frame, bool horizontal, const ThemeColorSet& colours) {
    const LONG L = area.left, T = area.top, R = area.right, B = area.bottom;
    // Thinner than two pixels there is room for the dark line only.
    if (horizontal) {
        polyLine(dc, {POINT{L, T}, POINT{R, T}}, colours.highlight);
        if (frame.size.height >= 2.0)
            polyLine(dc, {POINT{L, T + 1}, POINT{R, T + 1}}, colours.face);
    } else {
        polyLine(dc, {POINT{L, T}, POINT{L, B}}, colours.highlight);
        if (frame.size.width >= 2.0)
            polyLine(dc, {POINT{L + 1, T}, POINT{L + 1, B}}, colours.face);
    }
}

// The outlines are closed by repeating their first point. For an area of 0, 0, 200, 100 at scale
// 1, with __px leaving whole numbers as they are, F is 6, X is 199 and Y is 99. The face outline
// then runs from (0, 6) to (199, 99) and the highlight from (1, 5) to (198, 98), one pixel up and
// inside at the left and right.
void drawTitledFrame(HDC dc, const RECT& area, Box& box, double s, const ThemeColorSet& colours) {
    const LONG L = area.left;
    const LONG F = area.top + __px(kFrameTop * s);
    const LONG X = area.right - __px(s);
    const LONG Y = area.bottom - __px(s);
    polyLine(dc, {POINT{L, F}, POINT{X, F}, POINT{X, Y}, POINT{L, Y}, POINT{L, F}}, colours.face);
    polyLine(dc,
             {POINT{L + 1, F - 1}, POINT{X - 1, F - 1}, POINT{X - 1, Y - 1}, POINT{L + 1, Y - 1}, POINT{L + 1, F - 1}},
             colours.highlight);

    // With the same numbers the title gets 5, 0, 194, 10, whose vertical middle, 5, is the
    // highlight line.
    RECT title{L + __px(kTitleInset * s), F - __px(kFrameTop * s), X - __px(kTitleInset * s),
               F + __px(kTitleBelowFrame * s)};
    // A negative height asks for character height rather than cell height. Points are converted at
    // 96 per inch, so size 12 gives -16; the scale factor plays no part here.
    HFONT font = CreateFontW(-MulDiv(box.fontSize(), 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             0, 0, 0, 0, L"Tahoma");
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    std::wstring text = plat::utf8ToWString(box.text());
    // The opaque text background, the panel colour, hides the frame line behind the title.
    DrawTextExW(dc, text.data(), static_cast<int>(text.size()), &title,
                DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER, nullptr);
    title.right += __px(kTitlePadding * s);
    DrawTextExW(dc, text.data(), static_cast<int>(text.size()), &title,
                DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER, nullptr);
    // If no font could be made, the text was drawn in the context's current font and there is
    // nothing to put back.
    if (font) {
        SelectObject(dc, previous);
        DeleteObject(font);
    }
}

} // namespace

BEGIN_MESSAGE_MAP(WinMfcBox, CWnd)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

WinMfcBox::WinMfcBox(Box* owner) : owner_(owner) {}

WinMfcBox::~WinMfcBox() = default;

LRESULT WinMfcBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCHITTEST)
        return HTTRANSPARENT;
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL WinMfcBox::OnEraseBkgnd(CDC* cdc) {
    Window* window = owner_ ? owner_->window() : nullptr;
    aip::Illustrator* app = aip::Illustrator::instance();
    // TRUE tells Windows that the erasing is done, so it does not fill the background itself, even
    // when nothing was painted.
    if (!window || !app || !cdc)
        return TRUE;
    const HDC dc = cdc->GetSafeHdc();
    const __WinMfcLook look = __WinMfcLook::of(*window);
    const double s = owner_->scaleFactor(window);
    // The lines are laid out on the whole client area; a partial repaint is only clipped to what it repaints.
    RECT area{};
    ::GetClientRect(m_hWnd, &area);
    ThemeColorSet colours;
    boxThemeColors(look.panelFlag, 0, colours);
    // The border colour serves as the title's text colour below, so replacing it greys the title
    // of a disabled box and leaves the frame lines alone.
    if (!__enabledItself(m_hWnd))
        colours.border = app->themeColor(look.element, kDisabledTextVariant);
    const COLORREF oldText = SetTextColor(dc, colours.border.toCOLORREF());
    const COLORREF oldBack = SetBkColor(dc, colours.background.toCOLORREF());
    if (owner_->isDivider())
        drawDivider(dc, area, owner_->frame(), owner_->isHorizontal(), colours);
    else
        drawTitledFrame(dc, area, *owner_, s, colours);
    // The context belongs to the caller, so its text and background colours are put back.
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    return TRUE;
}

void WinMfcBox::OnLButtonDown(UINT, CPoint) {
    Default();
    // Without an owner or a window the press closes nothing.
    Window* window = owner_ ? owner_->window() : nullptr;
    if (window && window->type() != kBorderlessPanelWindow)
        hideBorderlessPanels();
}

} // namespace vkc::pui
