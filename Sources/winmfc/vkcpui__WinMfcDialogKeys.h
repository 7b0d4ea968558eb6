// Enter, Escape and Tab in a control that takes every key itself: the text field and a combo box's edit field give
// them one meaning through this one place. In a modal dialog Enter and Escape act as its default and cancel
// buttons; in a borderless pop-up Escape closes it, and Enter stays the control's own (a field commits its text).
// Tab moves the focus on along the owner's tab order when it has one, else to the view's next tab stop, and
// Shift+Tab moves it back.
#pragma once

#include "windows.h"

namespace vkc::pui {

class Widget;

// The answer to WM_GETDLGCODE of a control that handles the dialog keys here: characters, every key and Tab, so
// that the dialog manager leaves Enter, Escape and Tab to the control.
constexpr LRESULT __kDialogKeysCode = DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTTAB;

// Whether `key`, pressed in `from` (the owner's control), was handled here. Other keys, Enter and Escape outside a
// modal dialog with its native window, and everything while the owner is in no window are left to the control.
// Shift counts as it stood when the key was pressed (GetKeyState), not as it is when the key is handled.
bool __dialogKeyDown(Widget& owner, HWND from, WPARAM key);

// Tab (or, `backwards`, Shift+Tab) along the owner's tab order, where a window's order lists it (a panel's, built by
// the plug-in): the focus goes to the next (previous) widget of the order. False when no order lists the owner.
bool __tabAlongOrder(Widget* owner, bool backwards);

// The tab stop after (or, `backwards`, before) `from` among the controls of `container` that the dialog manager
// walks, passing by those out of the user's sight (outside their view, or of no size: a hidden cancel button); null
// when there is none.
HWND __nextTabStop(HWND container, HWND from, bool backwards);
// Tab and Shift+Tab in a dialog window's PreTranslateMessage, for a focus that does not take Tab itself: the focus
// moves to the next tab stop in sight. True when the key was taken.
bool __dialogTabKey(HWND dialog, MSG* msg);

// Escape in a control of a borderless pop-up closes the pop-up, whatever kind of control has the focus; true when
// it did (the control may be gone then). Any other key, or a control elsewhere, is left alone.
bool __escapeClosesPopup(const Widget* owner, WPARAM key);
// Whether `character` is the Escape that closes the pop-up `owner` stands in: it is typed into nothing.
bool __isPopupEscapeChar(const Widget* owner, WPARAM character);

} // namespace vkc::pui
