// What the COMBOBOX class and its "ComboLBox" list share. Internal to the stand-in.
#pragma once

#include "win32_combobox.h"
#include "win32_gdi.h"

#include <memory>
#include <string>
#include <vector>

namespace win32::combo {

struct Row {
    std::wstring text; // empty for an owner-drawn combo without CBS_HASSTRINGS
    ULONG_PTR data = 0;
};

// One combo's state. Handlers hold a shared copy while they send notifications, so a parent that destroys the
// combo meanwhile leaves them a live object; `self` is cleared then and they stop.
struct Combo {
    HWND self = nullptr;
    HWND list = nullptr;
    HWND edit = nullptr;
    DWORD style = 0;
    std::vector<Row> rows;
    int selected = -1;
    int hovered = -1;      // the list's highlighted row while it is open
    int top = 0;           // the list's first visible row
    int fit = 0;           // the rows the open list has room for on the screen; 0 before it first opened
    bool dragging = false; // the list's scroll-bar thumb follows the pointer
    int dragOffset = 0;    // where the thumb was pressed, from its top
    bool dropped = false;
    bool focused = false;
    int fieldHeight = 0;
    int rowHeight = 0;
    HFONT font = nullptr;
    WNDPROC editProc = nullptr; // the edit's procedure under the combo's subclass
    int userEditDepth = 0;      // > 0 while the edit handles the user's keys

    bool alive() const { return self != nullptr && IsWindow(self); }
    bool ownerDraw() const { return (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    bool hasStrings() const { return !ownerDraw() || (style & CBS_HASSTRINGS) != 0; }
    bool isDropDownList() const { return (style & 3) == CBS_DROPDOWNLIST; }
    bool validRow(int row) const { return row >= 0 && row < static_cast<int>(rows.size()); }
};

std::shared_ptr<Combo> comboOf(HWND combo);
// The combo a list window belongs to.
std::shared_ptr<Combo> comboOfList(HWND list);

// Sends WM_COMMAND(code) to the combo's parent; false when the combo is gone afterwards.
bool notify(const std::shared_ptr<Combo>& c, int code);

// The list: made hidden at the combo's creation, owned by it.
HWND createList(const std::shared_ptr<Combo>& c);
void openList(const std::shared_ptr<Combo>& c);
// Hides the list and tells CBN_CLOSEUP; false when the combo is gone afterwards (or nothing was open).
bool closeList(const std::shared_ptr<Combo>& c);
// Moves the list's highlight, redrawing the two rows (ODA_SELECT, ODA_FOCUS).
void hoverRow(const std::shared_ptr<Combo>& c, int row);
// The rows the open list shows at once: all of them up to 30, fewer when the screen has no room for more; a list
// holding more shows a scroll bar.
int visibleRows(const Combo& c);

// The user's choice and its notifications in the documented order.
void choose(const std::shared_ptr<Combo>& c, int row, bool closing);
void dismiss(const std::shared_ptr<Combo>& c);

// Paints one row (the list) or the selection field (row -1 field) through the parent for owner-drawn combos.
void drawItem(const Combo& c, HDC hdc, int item, const RECT& rect, UINT action, UINT state);
int textHeight(HFONT font);
// A button face with a filled triangle in its middle, pointing up or down: the drop button and the list's scroll
// arrows.
void drawArrowBox(HDC hdc, const RECT& box, bool up, COLORREF colour);

} // namespace win32::combo
