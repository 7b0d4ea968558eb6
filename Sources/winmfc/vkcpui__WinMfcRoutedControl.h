// The mouse routing the controls share (the button family, lists, trees, sliders, and plain child windows such as
// steppers and custom widgets): each mouse message becomes a call on the owning widget's press, release, move and
// click parts, then the control's window class does its own processing (first, for the messages a control names).
// `Base` is the control's MFC class (CButton, CWnd, ...).
//
// The control keeps no mouse state: hover, the current point and the modifier bits belong to the owner. A
// callback run from a handler may delete the owner and with it this control, so after every owner call a handler
// checks the control's life token and returns at once when it is gone.
#pragma once

#include "afxcmn.h"
#include "afxwin.h"
#include "vkcpui__WinMfcLifeToken.h"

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

    // Modifier bits, as plat::ModifierKey names them. Shift and Ctrl come from a mouse message's key flags; the message
    // carries no Alt, so Alt is the key's state as of the message being handled.
    static int32_t modifierBits(UINT keyFlags);
    // The same bits from the keys' state as of the message being handled, for an event no mouse message carries.
    static int32_t currentModifierBits();
};

template <class Base> class __WinMfcRoutedControl : public Base, public __WinMfcRouting {
public:
    __WinMfcRoutedControl(const __WinMfcRoutedControl&) = delete;
    __WinMfcRoutedControl& operator=(const __WinMfcRoutedControl&) = delete;
    ~__WinMfcRoutedControl() override;

protected:
    // `owner` (null allowed: then every message gets the default processing only) is a widget kind with the click
    // and custom-events parts; `repaints` is the set of routed messages after which the control repaints;
    // `defaultsFirst` the set whose default processing runs before the owner hears of them (a trackbar moves its
    // thumb first, and the owner reads the value it moved to).
    template <class Owner>
    __WinMfcRoutedControl(Owner* owner, unsigned repaints, unsigned defaultsFirst = 0)
        : widget_(owner), events_(owner), clicks_(owner), repaints_(repaints), defaultsFirst_(defaultsFirst) {}
    // For a kind without the click part (the list controls, custom widgets): its releases click nothing.
    __WinMfcRoutedControl(Widget* widget, CustomEventsWidget* events, unsigned repaints)
        : widget_(widget), events_(events), clicks_(nullptr), repaints_(repaints), defaultsFirst_(0) {}

    Widget* ownerWidget() const { return widget_; }
    CustomEventsWidget* ownerEvents() const { return events_; }

    // The hooks below but the last run only while the control has an owner; the control may be gone after each.
    // Before the owner hears of a press (a custom widget takes the focus here); nothing here.
    virtual void beforePress(Routed which) { (void)which; }
    // The pointer has just come in, after the owner has its point and keys (a custom widget greets it here);
    // nothing here.
    virtual void pointerEntered() {}
    // The pointer has just left, after the owner stopped hovering (a custom widget says goodbye here); nothing here.
    virtual void pointerLeft() {}
    // The state change a left release makes before its click (a check box toggles, a radio button selects);
    // nothing here.
    virtual void changeStateOnLeftRelease() {}
    // Whether a left release away from the control still clicks it (a slider's drag ends wherever the pointer
    // is); not here.
    virtual bool clicksWhereverReleased() const { return false; }
    // Runs after a routed message's default processing and the owner's calls, owner or not (a label starts its
    // drag here); nothing here. Not reached for a move that changes nothing, nor for one while the owner is in no
    // window.
    virtual void afterDefaultProcessing(Routed which) { (void)which; }

    // Escape closes the borderless pop-up the control stands in, before any kind's own key handling sees it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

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
    void release(Routed which, UINT flags, CPoint point);
    // Whether a point of the control's client coordinates lies on it.
    bool inside(CPoint point) const;
    // The default processing of a message whose owner calls come after it; false when the control went with it.
    bool defaultFirst(Routed which);
    // The end of every handler that got this far: the repaint its message asks for, then the default processing
    // unless it ran first.
    void finish(Routed which);

    Widget* widget_;
    CustomEventsWidget* events_;
    ClickWidget* clicks_;
    unsigned repaints_;
    unsigned defaultsFirst_;
};

// Made for these classes only (in the routing's source file).
extern template class __WinMfcRoutedControl<CButton>;
extern template class __WinMfcRoutedControl<CWnd>;
extern template class __WinMfcRoutedControl<CComboBox>;
extern template class __WinMfcRoutedControl<CSliderCtrl>;
extern template class __WinMfcRoutedControl<CListCtrl>;
extern template class __WinMfcRoutedControl<CTreeCtrl>;

} // namespace vkc::pui
