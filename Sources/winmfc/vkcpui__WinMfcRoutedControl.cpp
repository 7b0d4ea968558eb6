#include "vkcpui__WinMfcRoutedControl.h"

#include "vkcaipPoint.h"
#include "vkcmath.h"
#include "vkcplatSystemInfo.h"
#include "vkcpuiClickWidget.h"
#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiTooltips.h"
#include "vkcpuiWidget.h"
#include "vkcpui__WinMfcDialogKeys.h"
#include "vkcpui__WinMfcPaint.h"
#include "win32_input.h"

#include <type_traits>

namespace vkc::pui {

namespace {

// A move closer than this to the last point, with the same keys, is the pointer resting.
constexpr double kSamePointTolerance = 0.01;

} // namespace

int32_t __WinMfcRouting::modifierBits(UINT keyFlags) {
    int32_t bits = 0;
    if (keyFlags & MK_SHIFT)
        bits |= plat::kModifierShift;
    if (GetKeyState(VK_MENU) < 0)
        bits |= plat::kModifierAlt;
    if (keyFlags & MK_CONTROL)
        bits |= plat::kModifierControl;
    return bits;
}

int32_t __WinMfcRouting::currentModifierBits() {
    UINT flags = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        flags |= MK_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        flags |= MK_CONTROL;
    return modifierBits(flags);
}

// The message map of a class template: what BEGIN_MESSAGE_MAP writes for a plain class.
template <class Base> const AFX_MSGMAP* __WinMfcRoutedControl<Base>::GetMessageMap() const {
    return GetThisMessageMap();
}

template <class Base> const AFX_MSGMAP* __WinMfcRoutedControl<Base>::GetThisMessageMap() {
    using ThisClass [[maybe_unused]] = __WinMfcRoutedControl<Base>;
    static const AFX_MSGMAP_ENTRY messageEntries[] = {
        ON_WM_LBUTTONDOWN() ON_WM_RBUTTONDOWN() ON_WM_LBUTTONUP() ON_WM_RBUTTONUP() ON_WM_LBUTTONDBLCLK()
            ON_WM_MOUSEMOVE() ON_WM_MOUSELEAVE(){0, 0, 0, 0, 0, nullptr},
    };
    static const AFX_MSGMAP messageMap = {&Base::GetThisMessageMap, &messageEntries[0]};
    return &messageMap;
}

template <class Base> __WinMfcRoutedControl<Base>::~__WinMfcRoutedControl() = default;

template <class Base> LRESULT __WinMfcRoutedControl<Base>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && __escapeClosesPopup(widget_, wParam))
        return 0;
    // Outside a dialog no dialog manager takes Tab first: the window's tab order moves the focus on.
    if (message == WM_KEYDOWN && wParam == VK_TAB && __tabAlongOrder(widget_, GetKeyState(VK_SHIFT) < 0))
        return 0;
    if constexpr (std::is_same_v<Base, CButton>) {
        // The focus coming to a push button or leaving it changes the button Enter presses: the window's buttons
        // redraw their frames.
        if ((message == WM_SETFOCUS || message == WM_KILLFOCUS) && widget_ &&
            (this->SendMessage(WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
            const __LifeToken token = this->GetLifeToken();
            const LRESULT done = Base::WindowProc(message, wParam, lParam);
            if (__alive(token))
                __repaintEnterFrames(*widget_);
            return done;
        }
        // Space presses a button holding the focus and releasing it clicks, as a left click over it does.
        // A radio button takes its keys itself.
        if (message == WM_KEYUP && wParam == VK_SPACE &&
            (this->SendMessage(WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) == 0) {
            const bool pressed = (this->SendMessage(BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
            const __LifeToken token = this->GetLifeToken();
            const LRESULT done = Base::WindowProc(message, wParam, lParam);
            if (!pressed || !__alive(token) || !clicks_)
                return done;
            changeStateOnLeftRelease();
            if (__alive(token))
                clicks_->fireClick();
            if (__alive(token) && events_)
                this->InvalidateRgn(nullptr, FALSE);
            return done;
        }
    }
    return Base::WindowProc(message, wParam, lParam);
}

template <class Base> void __WinMfcRoutedControl<Base>::OnLButtonDown(UINT flags, CPoint point) {
    press(kLeftPress, flags, point);
}

template <class Base> void __WinMfcRoutedControl<Base>::OnRButtonDown(UINT flags, CPoint point) {
    press(kRightPress, flags, point);
}

template <class Base> void __WinMfcRoutedControl<Base>::OnLButtonUp(UINT flags, CPoint point) {
    release(kLeftRelease, flags, point);
}

template <class Base> void __WinMfcRoutedControl<Base>::OnRButtonUp(UINT flags, CPoint point) {
    release(kRightRelease, flags, point);
}

template <class Base> void __WinMfcRoutedControl<Base>::OnLButtonDblClk(UINT, CPoint) {
    // The second press of a double click is no press of its own: only the double click is reported.
    if (clicks_) {
        const __LifeToken token = this->GetLifeToken();
        clicks_->fireDoubleClick();
        if (!__alive(token))
            return;
    }
    finish(kDoubleClick);
}

template <class Base> void __WinMfcRoutedControl<Base>::OnMouseMove(UINT flags, CPoint point) {
    Window* window = widget_ ? widget_->window() : nullptr;
    const bool ranFirst = defaultsFirst_ & kMove;
    if (ranFirst && !defaultFirst(kMove))
        return;
    if (!events_ || !window) {
        if (!ranFirst)
            this->Default();
        return;
    }
    const double scale = widget_->scaleFactor(window);
    const int32_t bits = modifierBits(flags);
    const aip::Point scaled(point.x / scale, point.y / scale);
    const aip::Point& current = events_->currentPoint();
    if (math::approxEqual(scaled.x, current.x, kSamePointTolerance) &&
        math::approxEqual(scaled.y, current.y, kSamePointTolerance) && bits == events_->modifiers()) {
        if (!ranFirst)
            this->Default();
        return;
    }
    const __LifeToken token = this->GetLifeToken();
    if (!inside(point)) {
        // Only a control holding the capture hears of a pointer outside it: a press dragged away. The owner
        // follows the drag, but the control shows its plain face until the pointer comes back.
        events_->setHovering(false);
        events_->mouseMove(aip::Point(point.x, point.y), bits);
        if (!__alive(token))
            return;
        finish(kMove);
        return;
    }
    tooltipOnMouseMove(widget_);
    if (!__alive(token))
        return;
    if (events_->isHovering()) {
        events_->mouseMove(aip::Point(point.x, point.y), bits);
        if (!__alive(token))
            return;
    } else {
        // The pointer has just come in: remember where, and ask for the one leave notice that ends the hover.
        events_->setCurrentPoint(scaled);
        events_->setModifiers(bits);
        pointerEntered();
        if (!__alive(token))
            return;
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(TRACKMOUSEEVENT);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = this->m_hWnd;
        track.dwHoverTime = HOVER_DEFAULT;
        TrackMouseEvent(&track);
    }
    events_->setHovering(true);
    finish(kMove);
}

template <class Base> void __WinMfcRoutedControl<Base>::OnMouseLeave() {
    if (events_) {
        events_->setHovering(false);
        const __LifeToken token = this->GetLifeToken();
        pointerLeft();
        if (!__alive(token))
            return;
        tooltipOnMouseLeave(widget_);
        if (!__alive(token))
            return;
    }
    finish(kLeave);
}

template <class Base> void __WinMfcRoutedControl<Base>::press(Routed which, UINT flags, CPoint point) {
    if (!defaultFirst(which))
        return;
    if (events_) {
        const __LifeToken token = this->GetLifeToken();
        beforePress(which);
        if (!__alive(token))
            return;
        // Both buttons make the same press: the owner cannot tell them apart.
        events_->mouseDown(aip::Point(point.x, point.y), modifierBits(flags));
        if (!__alive(token))
            return;
    }
    finish(which);
}

template <class Base> bool __WinMfcRoutedControl<Base>::inside(CPoint point) const {
    RECT client{};
    ::GetClientRect(this->m_hWnd, &client);
    return point.x >= client.left && point.x < client.right && point.y >= client.top && point.y < client.bottom;
}

template <class Base> void __WinMfcRoutedControl<Base>::release(Routed which, UINT flags, CPoint point) {
    if (!defaultFirst(which))
        return;
    if (events_) {
        const __LifeToken token = this->GetLifeToken();
        events_->mouseUp(modifierBits(flags));
        if (!__alive(token))
            return;
        // A left release over the control clicks it; one elsewhere ends a press the user backed out of, as with
        // any button. The right button never clicks.
        if (which == kLeftRelease && (inside(point) || clicksWhereverReleased())) {
            changeStateOnLeftRelease();
            if (!__alive(token))
                return;
            if (clicks_) {
                clicks_->fireClick();
                if (!__alive(token))
                    return;
            }
        }
    }
    finish(which);
}

template <class Base> bool __WinMfcRoutedControl<Base>::defaultFirst(Routed which) {
    if (!(defaultsFirst_ & which))
        return true;
    const __LifeToken token = this->GetLifeToken();
    this->Default();
    return __alive(token);
}

template <class Base> void __WinMfcRoutedControl<Base>::finish(Routed which) {
    if (events_ && (repaints_ & which))
        this->InvalidateRgn(nullptr, FALSE);
    const __LifeToken token = this->GetLifeToken();
    if (!(defaultsFirst_ & which))
        this->Default();
    if (__alive(token))
        afterDefaultProcessing(which);
}

template class __WinMfcRoutedControl<CButton>;
template class __WinMfcRoutedControl<CWnd>;
template class __WinMfcRoutedControl<CComboBox>;
template class __WinMfcRoutedControl<CSliderCtrl>;
template class __WinMfcRoutedControl<CListCtrl>;
template class __WinMfcRoutedControl<CTreeCtrl>;

} // namespace vkc::pui
