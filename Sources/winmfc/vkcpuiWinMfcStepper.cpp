#include "vkcpuiWinMfcStepper.h"

#include "gdiplus.h"
#include "vkcaipIllustrator.h"
#include "vkcmath.h"
#include "vkcpuiStepper.h"
#include "vkcpuiTheme.h"
#include "vkcpuiWindow.h"
#include "vkcpui__WinMfcPaint.h"

namespace vkc::pui {

namespace {

constexpr int32_t kBackgroundVariant = 10;
// Theme kinds: disabled, plain.
constexpr int32_t kDisabledKind = 1;
constexpr int32_t kPlainKind = 2;

BYTE channel(double value) {
    return static_cast<BYTE>(math::roundToInt(value * 255));
}

RECT inset(const RECT& rect, LONG by) {
    return RECT{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

void drawHalf(HDC dc, const RECT& part, const ThemeColorSet& colours) {
    __frameRect(dc, part, colours.border);
    __frameRect(dc, inset(part, 1), colours.highlight);
    __fillRect(dc, inset(part, 2), colours.face);
}

// A filled triangle centred in `part`, its tip up or down.
void drawArrow(Gdiplus::Graphics& graphics, const Gdiplus::SolidBrush& brush, const RECT& part, bool up, double s) {
    const INT cx = (part.right - part.left) / 2;
    const INT cy = part.top + (part.bottom - part.top) / 2;
    const INT dx = __px(4 * s);
    const INT dy = up ? __px(2 * s) : -__px(2 * s);
    Gdiplus::GraphicsPath path;
    path.AddLine(cx - dx, cy + dy, cx, cy - dy);
    path.AddLine(cx, cy - dy, cx + dx, cy + dy);
    path.CloseFigure();
    graphics.FillPath(&brush, &path);
}

} // namespace

BEGIN_MESSAGE_MAP(WinMfcStepper, __WinMfcRoutedControl<CWnd>)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

// Its colours follow the hover and press state: it repaints whenever that may have changed.
WinMfcStepper::WinMfcStepper(Stepper* owner)
    : __WinMfcRoutedControl<CWnd>(owner, owner,
                                  kMove | kLeave | kLeftPress | kLeftRelease | kRightPress | kRightRelease),
      owner_(owner) {}

WinMfcStepper::~WinMfcStepper() = default;

void WinMfcStepper::afterDefaultProcessing(Routed which) {
    if (which == kLeftPress && owner_)
        SetFocus();
}

BOOL WinMfcStepper::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void WinMfcStepper::OnSetFocus(CWnd* oldWnd) {
    CWnd::OnSetFocus(oldWnd);
    InvalidateRgn(nullptr, TRUE);
}

void WinMfcStepper::OnKillFocus(CWnd* newWnd) {
    CWnd::OnKillFocus(newWnd);
    InvalidateRgn(nullptr, TRUE);
}

void WinMfcStepper::OnKeyDown(UINT key, UINT repeats, UINT flags) {
    // Bit 14 of the flags: the key was already down, an auto-repeat of the same press.
    constexpr UINT kRepeatFlag = 1u << 14;
    const bool up = key == VK_UP || key == VK_PRIOR;
    const bool down = key == VK_DOWN || key == VK_NEXT;
    if (!owner_ || !(up || down)) {
        CWnd::OnKeyDown(key, repeats, flags);
        return;
    }
    if (flags & kRepeatFlag)
        return;
    // The callback may delete the stepper and this control with it: nothing is touched afterwards.
    owner_->step(up);
}

UINT WinMfcStepper::OnGetDlgCode() {
    return DLGC_WANTARROWS;
}

void WinMfcStepper::OnPaint() {
    Window* window = owner_ ? owner_->window() : nullptr;
    aip::Illustrator* app = aip::Illustrator::instance();
    if (!window || !app) {
        CWnd::OnPaint();
        return;
    }
    const __WinMfcLook look = __WinMfcLook::of(*window);
    const double s = owner_->scaleFactor(window);
    const bool enabled = owner_->isEnabled();
    ThemeColorSet colours;
    if (!enabled)
        themeColorSet(look.panelFlag, kDisabledKind, colours);
    else if (owner_->isHovering())
        hotThemeColorSet(look.panelFlag, colours);
    else
        themeColorSet(look.panelFlag, kPlainKind, colours);
    // The half a held button went down on shows pressed until the release.
    ThemeColorSet pressed;
    pressedThemeColorSet(look.panelFlag, pressed);
    const bool held = enabled && owner_->isTracking();
    const bool upperHeld = held && owner_->isUpperHalf(owner_->downPoint().y);
    const bool lowerHeld = held && !upperHeld;

    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(m_hWnd, &ps);
    if (!dc)
        return;
    // The whole client area goes through the buffer, so it lines up with the window whatever part is repainted.
    RECT area{};
    ::GetClientRect(m_hWnd, &area);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const HDC memory = CreateCompatibleDC(dc);
    const HBITMAP bitmap = memory ? CreateCompatibleBitmap(dc, width, height) : nullptr;
    if (!bitmap) {
        if (memory)
            DeleteDC(memory);
        EndPaint(m_hWnd, &ps);
        return;
    }
    const HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    __fillRect(memory, area, app->themeColor(look.element, kBackgroundVariant));
    // Split where the owner tells the halves apart: half the height.
    const LONG split = area.top + __px(height / 2.0);
    const RECT upper{area.left, area.top, area.right, split};
    const RECT lower{area.left, split, area.right, area.bottom};
    drawHalf(memory, upper, upperHeld ? pressed : colours);
    drawHalf(memory, lower, lowerHeld ? pressed : colours);
    {
        Gdiplus::Graphics graphics(memory);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        const aip::Color& ink = colours.border;
        const Gdiplus::SolidBrush brush(Gdiplus::Color(0xFF, channel(ink.r), channel(ink.g), channel(ink.b)));
        drawArrow(graphics, brush, upper, true, s);
        drawArrow(graphics, brush, lower, false, s);
    }
    if (enabled && ::GetFocus() == m_hWnd) {
        const RECT focus = inset(area, 2);
        DrawFocusRect(memory, &focus);
    }
    BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(m_hWnd, &ps);
}

} // namespace vkc::pui
