/*
 * Runs a Windows edit control on behalf of a widget: it colours the field, draws its frame, and
 * turns edits and focus loss into the widget's changing and changed events. Messages enter through
 * WindowProc, which handles keys, focus loss, printing and client-area placement before or around
 * CEdit's own processing; the message map serves the rest. Colours are computed anew for each
 * request, so the field and its frame agree. Calls that may run owner code are followed by a life
 * token check before members are touched again. Without the plug-in globals, WindowProc leaves
 * everything to CEdit.
 */
#include "vkcpui__WinMfcTextEdit.h"
#include "vkcpui__WinMfcDialogKeys.h"

#include "vkcaipIllustrator.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcmath.h"
#include "vkcpuiTheme.h"
#include "vkcpuiTooltips.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpuiValueChangingWidget.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpui__CallbackFailure.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcpui__WinMfcLifeToken.h"
#include "vkcpui__WinMfcPaint.h"

#include <algorithm>

namespace vkc::pui {

namespace {

constexpr int32_t kBackgroundVariant = 10;
constexpr int32_t kDisabledTextVariant = 50;
// The outer frame line of a focused control: element 10 in every window kind.
constexpr int32_t kFocusElement = 10;
constexpr int32_t kFocusVariant = 70;
constexpr int32_t kNormalKind = 2;

// The dark-interface grey ramp: the window's background red channel e maps to e + (128 + (71 - 128) t) / 255.
constexpr double kRampOrigin = 0.2;
constexpr double kRampStep = 32.0 / 255.0;
constexpr float kRampStart = 128.0f;
constexpr float kRampEnd = 71.0f;

constexpr double kDarkDisabledShade = 0.25;
constexpr double kLightDisabledShade = 0.17;

__WinMfcLook lookOf(const Widget& widget) {
    const Window* window = widget.window();
    return window ? __WinMfcLook::of(*window) : __WinMfcLook();
}

} // namespace

// Without the host facade the default colours stand. An enabled widget in a light interface keeps
// them too, since only the dark ramp and the disabled state change anything.
__WinMfcTextColours __WinMfcTextColours::of(const Widget& widget) {
    __WinMfcTextColours colours;
    const aip::Illustrator* app = aip::Illustrator::instance();
    if (!app)
        return colours;
    const int32_t element = lookOf(widget).element;
    const bool dark = app->isDarkTheme();
    if (dark) {
        const double e = app->themeColor(element, kBackgroundVariant).r;
        // A red channel of 0.2 gives t = 0, and 0.2 + 32/255, about 0.325, gives t = 1, so the
        // lift shrinks from 128/255 to 71/255 as the window background gets lighter.
        themeGrey((e - kRampOrigin) / kRampStep, static_cast<float>(e), kRampStart, kRampEnd, colours.background);
    }
    // Comes after the ramp so that the shade is taken off the finished background. The flag tells
    // CtlColor to set a text colour; otherwise the context keeps its own.
    if (!widget.isEnabled()) {
        colours.background.darken(dark ? kDarkDisabledShade : kLightDisabledShade);
        colours.disabledText = true;
        colours.text = app->themeColor(element, kDisabledTextVariant);
    }
    return colours;
}

BEGIN_MESSAGE_MAP(__WinMfcTextEdit, CEdit)
ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_ERASEBKGND()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEMOVE()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_PAINT()
END_MESSAGE_MAP()

__WinMfcTextEdit::~__WinMfcTextEdit() {
    if (brush_)
        DeleteObject(brush_);
}

bool __WinMfcTextEdit::interfaceRuns() {
    return __uiGlobals() != nullptr;
}

// The result steers MFC's reflection: FALSE lets the notification go on to the parent, TRUE ends
// it here. A change made by program, or while typed_ is quiet, still ends here but fires nothing.
BOOL __WinMfcTextEdit::OnChange() {
    if (!interfaceRuns() || !widget_)
        return FALSE;
    if (!__uiGlobals()->settingTextByProgram() && !typed_.quiet() && changing_)
        changing_->fireValueChanging();
    return TRUE;
}

// Windows goes on using the returned brush after this call, so it is held in brush_ and deleted
// only at the next request or in the destructor. A null return leaves the colours to the parent.
HBRUSH __WinMfcTextEdit::CtlColor(CDC* dc, UINT) {
    if (!widget_)
        return nullptr;
    const __WinMfcTextColours colours = __WinMfcTextColours::of(*widget_);
    if (brush_)
        DeleteObject(brush_);
    const COLORREF background = colours.background.toCOLORREF();
    brush_ = CreateSolidBrush(background);
    if (dc) {
        dc->SetBkColor(background);
        if (colours.disabledText)
            dc->SetTextColor(colours.text.toCOLORREF());
    }
    return brush_;
}

BOOL __WinMfcTextEdit::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void __WinMfcTextEdit::OnMouseLeave() {
    hovering_ = false;
    if (widget_) {
        const __LifeToken token = GetLifeToken();
        tooltipOnMouseLeave(widget_);
        if (!__alive(token))
            return;
    }
    CEdit::OnMouseLeave();
}

void __WinMfcTextEdit::OnMouseMove(UINT flags, CPoint point) {
    if (widget_) {
        const __LifeToken token = GetLifeToken();
        tooltipOnMouseMove(widget_);
        if (!__alive(token))
            return;
    }
    // Windows sends one leave notice per request, so tracking is asked for on the first move only;
    // OnMouseLeave clears the flag and the next entry asks again.
    if (!hovering_) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        TrackMouseEvent(&track);
        hovering_ = true;
    }
    CEdit::OnMouseMove(flags, point);
}

void __WinMfcTextEdit::OnPaint() {
    CEdit::OnPaint();
    // The frame lies outside the client area, which the paint context cannot reach, so it needs a
    // window context. Drawing it after CEdit's paint keeps it on top.
    CDC* dc = GetWindowDC();
    if (!dc)
        return;
    RECT clip{};
    dc->GetClipBox(&clip);
    paintBorder(dc->GetSafeHdc(), clip);
    ReleaseDC(dc);
}

// Works inwards from the window's edge: a one-pixel focus line, a one-pixel border, then the
// background band. For a rectangle 0, 0, 100, 20 the border runs along 1, 1, 99, 19 and the band
// starts at 2, 2 and ends at 98, 18.
void __WinMfcTextEdit::paintFrame(HDC dc, const RECT& rect) {
    aip::Illustrator* app = aip::Illustrator::instance();
    if (!widget_ || !dc || !app)
        return;
    ThemeColorSet set;
    themeColorSet(lookOf(*widget_).panelFlag, kNormalKind, set);
    const aip::Color background = __WinMfcTextColours::of(*widget_).background;

    const RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    __frameRect(dc, inner, set.border);

    // The band fills what lies between the frame and the client area and no more: the text starts at the client's
    // edge, and a band reaching over it would cut its first and last glyphs.
    const RECT client = clientInWindow(rect);
    const LONG l = rect.left + 2;
    const LONG t = rect.top + 2;
    const LONG r = rect.right - 2;
    const LONG b = rect.bottom - 2;
    // With a client area of 4, 3, 96, 17 in that rectangle the strips are 1 pixel high and 2 wide.
    // The max and min make a strip empty, not reversed, where the client reaches past the band.
    __fillRect(dc, RECT{l, t, r, std::max(t, client.top)}, background);
    __fillRect(dc, RECT{l, std::min(b, client.bottom), r, b}, background);
    __fillRect(dc, RECT{l, t, std::max(l, client.left), b}, background);
    __fillRect(dc, RECT{std::min(r, client.right), t, r, b}, background);

    // An unfocused control draws this line too, in the background colour, which covers the line
    // left from when it had the focus.
    const aip::Color outer = widget_->hasFocus() ? app->themeColor(kFocusElement, kFocusVariant) : set.background;
    __frameRect(dc, rect, outer);
}

RECT __WinMfcTextEdit::clientInWindow(const RECT& window) const {
    RECT client{};
    RECT placed{};
    ::GetClientRect(m_hWnd, &client);
    ::GetWindowRect(m_hWnd, &placed);
    POINT origin{0, 0};
    ::ClientToScreen(m_hWnd, &origin);
    // Both origins are screen positions, so their difference is the client's offset: a window at x
    // 200 whose client starts at 204 gives 4. The client rectangle itself starts at 0, so its
    // right and bottom are its size.
    const LONG x = window.left + origin.x - placed.left;
    const LONG y = window.top + origin.y - placed.top;
    return RECT{x, y, x + client.right, y + client.bottom};
}

LRESULT __WinMfcTextEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!interfaceRuns())
        return CEdit::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_KEYDOWN:
        if (__escapeClosesPopup(widget_, wParam))
            return 0;
        break;
    case WM_CHAR:
        // The Escape key-down has already been translated into a character message of its own, so
        // stopping the key-down does not stop this one.
        if (__isPopupEscapeChar(widget_, wParam))
            return 0;
        // Windows sends a character beyond U+FFFF as two messages, so one message need not be a
        // whole character; onChar waits until typed_ reports it complete.
        if (!typed_.complete(static_cast<wchar_t>(wParam)))
            return 0;
        return onChar(wParam, lParam);
    case WM_KILLFOCUS:
        return killFocus(wParam, lParam);
    case WM_PRINT:
        return print(wParam, lParam);
    case WM_NCCALCSIZE:
        if (widget_ && lParam) {
            // When wParam is set, lParam points to a parameter block whose first rectangle is the
            // proposed window; otherwise it points to the rectangle itself. CEdit then continues
            // from the adjusted rectangle.
            RECT* proposed =
                wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
            placeClientArea(*proposed);
        }
        break;
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

std::string __WinMfcTextEdit::typedKeyText() const {
    try {
        // The conversion may throw, and an exception must not travel out through the window
        // procedure; the failure is reported and the caller gets an empty string.
        return aip::wideToUtf8(typedCharacter());
    } catch (...) {
        __tellCallbackFailure(kInWindowMessage);
        return std::string();
    }
}

LRESULT __WinMfcTextEdit::insertTyped(LPARAM lParam) {
    // Calls CEdit's procedure directly, because sending the unit through this class's WindowProc
    // would feed it to typed_ again.
    return typed_.insert([this, lParam](wchar_t unit) { return CEdit::WindowProc(WM_CHAR, unit, lParam); });
}

LRESULT __WinMfcTextEdit::killFocus(WPARAM wParam, LPARAM lParam) {
    const __LifeToken token = GetLifeToken();
    const LRESULT result = CEdit::WindowProc(WM_KILLFOCUS, wParam, lParam);
    if (!__alive(token) || !widget_ || !changed_)
        return result;
    __PluginGlobals* globals = __uiGlobals();
    // Fires on focus loss without comparing the text, so the owner may hear of an unchanged value.
    if (globals && !globals->selectingByProgram())
        changed_->fireValueChanged();
    return result;
}

LRESULT __WinMfcTextEdit::print(WPARAM wParam, LPARAM lParam) {
    const __LifeToken token = GetLifeToken();
    const LRESULT result = CEdit::WindowProc(WM_PRINT, wParam, lParam);
    if (!__alive(token) || !widget_)
        return result;
    RECT window{};
    GetWindowRect(&window);
    // The printing context has its origin at the control's corner, so the screen rectangle is
    // reduced to its size: 200 to 300 becomes 0 to 100.
    paintBorder(reinterpret_cast<HDC>(wParam), RECT{0, 0, window.right - window.left, window.bottom - window.top});
    return result;
}

} // namespace vkc::pui
