// The mouse routing the controls share (the button family, and plain child windows such as steppers and custom
// widgets): each mouse message becomes a call on the owning widget's press, release, move and click parts, then
// the control's window class does its own processing. `Base` is the control's MFC class (CButton, CWnd, ...).
//
// The control keeps no mouse state: hover, the current point and the modifier bits belong to the owner. A
// callback run from a handler may delete the owner and with it this control, so after every owner call a handler
// checks the control's life token and returns at once when it is gone.
#pragma once

#include "afxcmn.h"
#include "afxwin.h"

#include <cstdint>

namespace vkc::pui {

class ClickWidget;
class CustomEventsWidget;
class Widget;

// What does not depend on the control's MFC class.
struct __WinMfcRouting {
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
    // The same bits from the keys' state as of the message being handled, for an event no mouse message carries.
    static int32_t currentModifierBits();
};

template <class Base>
class __WinMfcRoutedControl : public Base, public __WinMfcRouting {
public:
    __WinMfcRoutedControl(const __WinMfcRoutedControl&) = delete;
    __WinMfcRoutedControl& operator=(const __WinMfcRoutedControl&) = delete;
    ~__WinMfcRoutedControl() override;

protected:
    // `owner` (null allowed: then every message gets the default processing only) is a widget kind with the click
    // and custom-events parts; `repaints` is the set of routed messages after which the control repaints.
    template <class Owner>
    __WinMfcRoutedControl(Owner* owner, unsigned repaints)
        : widget_(owner), events_(owner), clicks_(owner), repaints_(repaints) {}
    // For a kind without the click part (the list controls): its releases click nothing.
    __WinMfcRoutedControl(Widget* widget, CustomEventsWidget* events, unsigned repaints)
        : widget_(widget), events_(events), clicks_(nullptr), repaints_(repaints) {}

    Widget* ownerWidget() const { return widget_; }
    CustomEventsWidget* ownerEvents() const { return events_; }

    // The state change a left release makes before its click (a check box toggles, a radio button selects);
    // nothing here. The control may be gone afterwards.
    virtual void changeStateOnLeftRelease() {}
    // Runs after a routed message's default processing (a label starts its drag here); nothing here. Not reached
    // for a move that changes nothing, nor for one while the owner is in no window.
    virtual void afterDefaultProcessing(Routed which) { (void)which; }

    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();

    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;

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

// Made for these classes only (in the routing's source file).
extern template class __WinMfcRoutedControl<CButton>;
extern template class __WinMfcRoutedControl<CWnd>;
extern template class __WinMfcRoutedControl<CComboBox>;
extern template class __WinMfcRoutedControl<CListCtrl>;
extern template class __WinMfcRoutedControl<CTreeCtrl>;

} // namespace vkc::pui
