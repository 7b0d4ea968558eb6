// The mouse routing every owner-drawn button-family control shares (buttons, and later labels, check boxes and
// radio buttons): each mouse message becomes a call on the owning widget's press, release, move and click parts,
// then the Windows button class does its own processing.
//
// The control keeps no mouse state: hover, the current point and the modifier bits belong to the owner. A
// callback run from a handler may delete the owner and with it this control, so after every owner call a handler
// checks the control's life token and returns at once when it is gone.
#pragma once

#include "afxwin.h"

#include <cstdint>

namespace vkc::pui {

class ClickWidget;
class CustomEventsWidget;
class Widget;

class __WinMfcRoutedButton : public CButton {
public:
    // The routed messages, as bits of the set a control repaints after.
    enum Routed : unsigned {
        kLeftPress = 1u << 0,
        kRightPress = 1u << 1,
        kLeftRelease = 1u << 2,
        kRightRelease = 1u << 3,
        kDoubleClick = 1u << 4,
        kMove = 1u << 5,
        kLeave = 1u << 6,
    };

    // Modifier bits: 1 Shift, 2 Alt, 4 Ctrl. Shift and Ctrl come from a mouse message's key flags; the message
    // carries no Alt, so Alt is the key's state as of the message being handled.
    static int32_t modifierBits(UINT keyFlags);

    __WinMfcRoutedButton(const __WinMfcRoutedButton&) = delete;
    __WinMfcRoutedButton& operator=(const __WinMfcRoutedButton&) = delete;
    ~__WinMfcRoutedButton() override;

protected:
    // `owner` (null allowed: then every message gets the default processing only) is a widget kind with the click
    // and custom-events parts; `repaints` is the set of routed messages after which the control repaints.
    template <class Owner>
    __WinMfcRoutedButton(Owner* owner, unsigned repaints)
        : widget_(owner), events_(owner), clicks_(owner), repaints_(repaints) {}

    Widget* ownerWidget() const { return widget_; }
    CustomEventsWidget* ownerEvents() const { return events_; }

    // The state change a left release makes before its click (a check box toggles, a radio button selects);
    // nothing here. The control may be gone afterwards.
    virtual void changeStateOnLeftRelease() {}

    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    // The background is never erased on its own: DrawItem paints the whole item.
    BOOL OnEraseBkgnd(CDC* dc);

    DECLARE_MESSAGE_MAP()

private:
    void press(Routed which, UINT flags, CPoint point);
    void release(Routed which, UINT flags);
    // The end of every handler that got this far: the repaint its message asks for, then the default processing.
    void finish(Routed which);

    Widget* widget_;
    CustomEventsWidget* events_;
    ClickWidget* clicks_;
    unsigned repaints_;
};

} // namespace vkc::pui
