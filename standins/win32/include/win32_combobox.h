// The COMBOBOX window class and its drop-down list, the class "ComboLBox".
//
// Kinds: CBS_DROPDOWNLIST (a selection field, no typing) and CBS_DROPDOWN (a child EDIT, identifier 1001, for the
// typed text). CBS_OWNERDRAWFIXED asks the parent to draw: WM_MEASUREITEM at creation (ODT_COMBOBOX; itemID -1 for
// the selection field, 0 for the rows) sets the heights, WM_DRAWITEM paints the selection field (ODS_COMBOBOXEDIT,
// ODS_SELECTED while the combo has the focus, ODS_DISABLED) and each row (ODA_DRAWENTIRE; ODA_SELECT when the
// hovered row changes; ODA_FOCUS). An owner-drawn combo without CBS_HASSTRINGS keeps CB_ADDSTRING's lParam as the
// row's item data and never reads it as text.
//
// Messages answering rows: CB_ERR (-1) for an index outside the rows. CB_SETCURSEL, CB_SELECTSTRING and WM_SETTEXT
// change the selection without any notification. A drop-down list's window text is its selected row's text;
// WM_SETTEXT on it selects the row of exactly that text (case ignored), CB_ERR and nothing changed when none.
//
// The list opens on a left press on the combo (a second press closes it), F4 or Alt+Down. It is a pop-up window of
// class "ComboLBox" owned by the combo, which asks the combo for its colours with WM_CTLCOLORLISTBOX (lParam the
// list's handle) before its first paint, answers LB_ITEMFROMPOINT (low word the row, high word 1 when the point is
// outside the rows) and tracks the row under the pointer as the hovered one, which LB_GETCURSEL answers and
// LB_SETCURSEL moves. It stays on the screen: below the combo when its rows fit there, else above, else on the side
// with more room showing as many rows as fit, and moved in from the left and right edges. With more rows than it
// shows (at most 30) it has a vertical scroll bar of SM_CXVSCROLL along its right edge: a press on an arrow scrolls a
// row, on the track a page, the thumb can be dragged, and a turn of the wheel (WM_MOUSEWHEEL, which the open list
// gets as the capture holder) scrolls three rows a notch; LB_GETTOPINDEX answers the first row shown. An owner-drawn
// row or selection field is clipped to its rectangle while the parent draws it.
//
// Notifications reach the parent as WM_COMMAND (high word of wParam the code, lParam the combo), always in this
// order:
//   choosing (a left release over a row of the open list, or Enter while it is open):
//     CBN_SELENDOK (the window text still shows the previous choice), then the row is selected and the window
//     text updated, the list closes (CBN_CLOSEUP), then CBN_SELCHANGE.
//   dismissing (a press outside the list, Escape or F4 while it is open): CBN_SELENDCANCEL, CBN_CLOSEUP.
//   keys on the closed combo (Up, Down, Home, End; a drop-down's edit keeps Home and End) and type-ahead on a
//     drop-down list: CBN_SELENDOK, selection and text, CBN_SELCHANGE (nothing when the selection would not move).
//     A typed character is first sent to the combo itself as WM_CHARTOITEM (low word of wParam the character, high
//     word the current row, lParam the list), so a subclass may decide: a row >= 0 selects that row, -2 does
//     nothing, -1 selects the first row after the current one (wrapping) whose text starts with the character.
//     The class's own answer is that row, or -2 when none matches.
//   keys on the open list: Up, Down, Page Up, Page Down, Home, End and type-ahead move the highlight only.
//   CBN_EDITCHANGE for every change the user makes in a drop-down's edit (never for CB_/WM_SETTEXT changes);
//   CBN_SETFOCUS and CBN_KILLFOCUS when the focus enters or leaves the combo (its edit included).
#pragma once

#include "win32_controls.h"
#include "win32_input.h"
#include "win32_keys.h"
#include "win32_window.h"

// ---- Styles
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L

// ---- Messages
#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDCONTROLRECT 0x0152
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

// ---- Notifications (WM_COMMAND's high word of wParam)
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// ---- The list
#define LB_ERR (-1)
#define LB_GETCOUNT 0x018B
#define LB_SETCURSEL 0x0186
#define LB_GETCURSEL 0x0188
#define LB_GETTOPINDEX 0x018E
#define LB_GETITEMHEIGHT 0x01A1
#define LB_ITEMFROMPOINT 0x01A9
#define WM_CHARTOITEM 0x002F

// The owner-draw state of the selection field.
#define ODS_COMBOBOXEDIT 0x1000

// The control identifier of a drop-down's edit.
#define VKC_COMBO_EDIT_ID 1001
