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
// Shift counts only while it is held: a Shift pressed and released since the last look is no Shift+Tab.
bool __dialogKeyDown(Widget& owner, HWND from, WPARAM key);

// Escape in a control of a borderless pop-up closes the pop-up, whatever kind of control has the focus; true when
// it did (the control may be gone then). Any other key, or a control elsewhere, is left alone.
bool __escapeClosesPopup(const Widget* owner, WPARAM key);
// Whether `character` is the Escape that closes the pop-up `owner` stands in: it is typed into nothing.
bool __isPopupEscapeChar(const Widget* owner, WPARAM character);

} // namespace vkc::pui
