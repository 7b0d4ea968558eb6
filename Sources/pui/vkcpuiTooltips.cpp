/*
 * Delays, places and hides the single tooltip window that all widgets share. A pointer move
 * cancels the widget's waiting request and queues a fresh one, so the text appears only once the
 * pointer has rested for the whole delay. The request record is held by both the widget's list and
 * the scheduled call, which hands it to showTooltip when the delay ends. The widget recorded in
 * the native controls ties the window to its owner, so that a widget going away hides only its own
 * tooltip.
 */
#include "vkcpuiTooltips.h"

#include "afxwin.h"
#include "vkcaipScheduledCallbackHelper.h"
#include "vkcmath.h"
#include "vkcplatStringUtils.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__NativeWindow.h"
#include "vkcutilsCallback.h"

#include <algorithm>

namespace vkc::pui {

namespace {

constexpr double kTooltipDelay = 1.0;
constexpr double kBelowCursor = 20.0;
constexpr int kWrapWidth = 300;
constexpr int kExtraWidth = 12;
constexpr int kExtraHeight = 8;
constexpr int kScreenMargin = 6;

// The scheduled display of one request; the widget's list holds the same record.
class ShowTooltipCall : public utils::Callback {
public:
    // Shared ownership keeps the record valid until the call has run, even when the widget's list
    // has let go of it.
    explicit ShowTooltipCall(std::shared_ptr<Widget::_TooltipDataWin> request) : request_(std::move(request)) {}
    void execute() override { showTooltip(*request_); }
    Callback* clone() const override { return new ShowTooltipCall(request_); }

private:
    std::shared_ptr<Widget::_TooltipDataWin> request_;
};

// Looked up afresh at each use and null when the controls, the dialog or its window is missing, so
// every caller tests the result.
HWND tooltipWindow() {
    __NativeControls* controls = __nativeControls();
    CDialog* tooltip = controls ? controls->sharedTooltip() : nullptr;
    const HWND window = tooltip ? tooltip->GetSafeHwnd() : nullptr;
    return window && IsWindow(window) ? window : nullptr;
}

// The text's wrapped size in the tooltip's font; false when it cannot be measured.
bool measure(HWND window, const std::string& text, RECT& rect) {
    HDC dc = GetDC(window);
    if (!dc)
        return false;
    HFONT font = __interfaceFont(8);
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    // DT_CALCRECT draws nothing and rewrites the rectangle: short text narrows it, longer text
    // wraps at 300 and grows downward, so the height of 10 is only a starting value.
    rect = RECT{0, 0, kWrapWidth, 10};
    const std::wstring wide = plat::utf8ToWString(text);
    DrawTextW(dc, wide.c_str(), -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    // The font must be out of the device context before it is deleted.
    if (previous)
        SelectObject(dc, previous);
    if (font)
        DeleteObject(font);
    ReleaseDC(window, dc);
    return true;
}

// Moves a tooltip placed below the cursor so that all of it shows: in from the right edge, above the cursor rather
// than past the bottom, and never before the screen's left or top edge (a tooltip wider or taller than the screen
// shows its start).
void keepOnScreen(aip::Point& at, int width, int height) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // On a 1920 wide screen, x 1850 and width 112 reach 1962, so x becomes 1920 - 112 - 6 = 1802.
    if (at.x + width >= screenWidth)
        at.x = screenWidth - width - kScreenMargin;
    // The point already lies 20 below the cursor; taking that off again puts the tooltip's bottom
    // edge at cursor height.
    if (at.y + height >= screenHeight)
        at.y = at.y - kBelowCursor - height;
    at.x = std::max(at.x, 0.0);
    at.y = std::max(at.y, 0.0);
}

} // namespace

void tooltipOnMouseMove(Widget* widget) {
    if (!widget)
        return;
    // Comes before the text test, so a widget whose text was emptied meanwhile still loses its
    // waiting request.
    widget->cancelTooltips();
    if (widget->tooltip().empty())
        return;
    const HWND tooltip = tooltipWindow();
    if (tooltip && IsWindowVisible(tooltip))
        return;
    auto request = std::make_shared<Widget::_TooltipDataWin>();
    const aip::Point cursor = cursorScreenPoint();
    request->position = aip::Point(cursor.x, cursor.y + kBelowCursor);
    request->widget = widget;
    widget->tooltips_->pushBack(request);
    aip::scheduleCallback(new ShowTooltipCall(request), kTooltipDelay);
}

void tooltipOnMouseLeave(Widget* widget) {
    if (!widget)
        return;
    widget->cancelTooltips();
    const HWND tooltip = tooltipWindow();
    if (tooltip && IsWindowVisible(tooltip))
        ShowWindow(tooltip, SW_HIDE);
}

void tooltipWidgetGone(Widget* widget) {
    __NativeControls* controls = __nativeControls();
    if (!widget || !controls || controls->tooltipWidget() != widget)
        return;
    controls->setTooltipWidget(nullptr);
    // No leave will come from a control that is gone.
    const HWND tooltip = tooltipWindow();
    if (tooltip && IsWindowVisible(tooltip))
        ShowWindow(tooltip, SW_HIDE);
}

void showTooltip(Widget::_TooltipDataWin& request) {
    // The flag is read before it is set, so a second run on the same record stops here, and a
    // cancelled request ends up done as well.
    const bool wasDone = request.done;
    request.done = true;
    if (wasDone || request.cancelled || !request.widget)
        return;
    __NativeControls* controls = __nativeControls();
    const HWND tooltip = tooltipWindow();
    if (!controls || !tooltip)
        return;
    // Recorded before the window shows, since tooltipWidgetGone compares against it.
    controls->setTooltipWidget(request.widget);
    RECT size{};
    if (!measure(tooltip, request.widget->tooltip(), size))
        return;
    const int width = size.right - size.left + kExtraWidth;
    const int height = size.bottom - size.top + kExtraHeight;
    keepOnScreen(request.position, width, height);
    MoveWindow(tooltip, static_cast<int>(math::roundToInt(request.position.x)),
               static_cast<int>(math::roundToInt(request.position.y)), width, height, TRUE);
    ShowWindow(tooltip, SW_SHOWNOACTIVATE);
}

aip::Point cursorScreenPoint() {
    CURSORINFO info{};
    // GetCursorInfo fails unless the size is filled in first.
    info.cbSize = sizeof(CURSORINFO);
    if (!GetCursorInfo(&info))
        return aip::Point(0, 0);
    return aip::Point(info.ptScreenPos.x, info.ptScreenPos.y);
}

} // namespace vkc::pui
