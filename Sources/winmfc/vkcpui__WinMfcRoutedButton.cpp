#include "vkcpui__WinMfcRoutedButton.h"

#include "vkcaipPoint.h"
#include "vkcmath.h"
#include "vkcpuiClickWidget.h"
#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiTooltips.h"
#include "vkcpuiWidget.h"
#include "win32_input.h"

#include <memory>

namespace vkc::pui {

namespace {

enum ModifierBit : int32_t { kShiftBit = 1, kAltBit = 2, kCtrlBit = 4 };

// A move closer than this to the last point, with the same keys, is the pointer resting.
constexpr double kSamePointTolerance = 0.01;

// The control's life token: false once the control is destroyed. The window procedure up the stack holds a copy
// as well, so the token outlives the control and only its value tells.
using LifeToken = std::shared_ptr<const bool>;

// Answers whether the control outlived the owner call just made.
bool alive(const LifeToken& token) {
    return token && *token;
}

} // namespace

BEGIN_MESSAGE_MAP(__WinMfcRoutedButton, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

__WinMfcRoutedButton::~__WinMfcRoutedButton() = default;

int32_t __WinMfcRoutedButton::modifierBits(UINT keyFlags) {
    int32_t bits = 0;
    if (keyFlags & MK_SHIFT)
        bits |= kShiftBit;
    if (GetKeyState(VK_MENU) < 0)
        bits |= kAltBit;
    if (keyFlags & MK_CONTROL)
        bits |= kCtrlBit;
    return bits;
}

void __WinMfcRoutedButton::OnLButtonDown(UINT flags, CPoint point) {
    press(kLeftPress, flags, point);
}

void __WinMfcRoutedButton::OnRButtonDown(UINT flags, CPoint point) {
    press(kRightPress, flags, point);
}

void __WinMfcRoutedButton::OnLButtonUp(UINT flags, CPoint) {
    release(kLeftRelease, flags);
}

void __WinMfcRoutedButton::OnRButtonUp(UINT flags, CPoint) {
    release(kRightRelease, flags);
}

void __WinMfcRoutedButton::OnLButtonDblClk(UINT, CPoint) {
    // The second press of a double click is no press of its own: only the double click is reported.
    if (clicks_) {
        const LifeToken token = GetLifeToken();
        clicks_->fireDoubleClick();
        if (!alive(token))
            return;
    }
    finish(kDoubleClick);
}

void __WinMfcRoutedButton::OnMouseMove(UINT flags, CPoint point) {
    Window* window = widget_ ? widget_->window() : nullptr;
    if (!events_ || !window) {
        Default();
        return;
    }
    const double scale = widget_->scaleFactor(window);
    const int32_t bits = modifierBits(flags);
    const aip::Point scaled(point.x / scale, point.y / scale);
    const aip::Point& current = events_->currentPoint();
    if (math::approxEqual(scaled.x, current.x, kSamePointTolerance) &&
        math::approxEqual(scaled.y, current.y, kSamePointTolerance) && bits == events_->modifiers()) {
        Default();
        return;
    }
    const LifeToken token = GetLifeToken();
    tooltipOnMouseMove(widget_);
    if (!alive(token))
        return;
    if (events_->isHovering()) {
        events_->mouseMove(aip::Point(point.x, point.y), bits);
        if (!alive(token))
            return;
    } else {
        // The pointer has just come in: remember where, and ask for the one leave notice that ends the hover.
        events_->setCurrentPoint(scaled);
        events_->setModifiers(bits);
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(TRACKMOUSEEVENT);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        track.dwHoverTime = HOVER_DEFAULT;
        TrackMouseEvent(&track);
    }
    events_->setHovering(true);
    finish(kMove);
}

void __WinMfcRoutedButton::OnMouseLeave() {
    if (events_) {
        events_->setHovering(false);
        const LifeToken token = GetLifeToken();
        tooltipOnMouseLeave(widget_);
        if (!alive(token))
            return;
    }
    finish(kLeave);
}

BOOL __WinMfcRoutedButton::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void __WinMfcRoutedButton::press(Routed which, UINT flags, CPoint point) {
    if (events_) {
        const LifeToken token = GetLifeToken();
        // Both buttons make the same press: the owner cannot tell them apart.
        events_->mouseDown(aip::Point(point.x, point.y), modifierBits(flags));
        if (!alive(token))
            return;
    }
    finish(which);
}

void __WinMfcRoutedButton::release(Routed which, UINT flags) {
    if (events_) {
        const LifeToken token = GetLifeToken();
        events_->mouseUp(modifierBits(flags));
        if (!alive(token))
            return;
        // Every left release the control gets clicks, wherever the pointer is now; the right button never does.
        if (which == kLeftRelease) {
            changeStateOnLeftRelease();
            if (!alive(token))
                return;
            if (clicks_) {
                clicks_->fireClick();
                if (!alive(token))
                    return;
            }
        }
    }
    finish(which);
}

void __WinMfcRoutedButton::finish(Routed which) {
    if (events_ && (repaints_ & which))
        InvalidateRgn(nullptr, FALSE);
    Default();
}

} // namespace vkc::pui
