#include "vkcpuiWinMfcPopupMenu.h"

#include "vkcplatStringUtils.h"
#include "vkcpuiPopupMenu.h"
#include "vkcpuiWidget.h"
#include "vkcpui__WinMfcComboSelEndOK.h"
#include "vkcpui__WinMfcEntryRows.h"

#include <string>

namespace vkc::pui {

// ---- the list

BEGIN_MESSAGE_MAP(WinMfcPopupMenuListBox, CWnd)
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

WinMfcPopupMenuListBox::WinMfcPopupMenuListBox(WinMfcPopupMenu* menu) : menu_(menu) {}

WinMfcPopupMenuListBox::~WinMfcPopupMenuListBox() = default;

void WinMfcPopupMenuListBox::OnLButtonUp(UINT, CPoint point) {
    CRect client;
    GetClientRect(&client);
    if (menu_ && client.PtInRect(point)) {
        const auto hit = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y)));
        if (HIWORD(hit) == 0 && !isEntryEnabled(menu_->owner(), static_cast<int32_t>(LOWORD(hit))))
            return;
    }
    Default();
}

// ---- the menu

BEGIN_MESSAGE_MAP(WinMfcPopupMenu, __WinMfcRoutedControl<CComboBox>)
ON_WM_CTLCOLOR()
ON_REGISTERED_MESSAGE(__comboSelEndOKMessageNumber(), OnComboSelEndOK)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
ON_CONTROL_REFLECT(CBN_SELENDOK, OnSelEndOK)
ON_MESSAGE(WM_CHARTOITEM, OnCharToItem)
ON_WM_KEYDOWN()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

WinMfcPopupMenu::WinMfcPopupMenu(PopupMenu* owner)
    : __WinMfcRoutedControl<CComboBox>(owner, owner, 0), owner_(owner), listBox_(this) {}

WinMfcPopupMenu::~WinMfcPopupMenu() {
    // While this is still a pop-up menu, so that its list lets go of the list window before the wrapper goes.
    if (m_hWnd)
        DestroyWindow();
}

void WinMfcPopupMenu::PostNcDestroy() {
    listBox_.Detach();
    __WinMfcRoutedControl<CComboBox>::PostNcDestroy();
}

HBRUSH WinMfcPopupMenu::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    const HWND list = wnd ? wnd->GetSafeHwnd() : nullptr;
    if (ctlColor == CTLCOLOR_LISTBOX && !listBox_.GetSafeHwnd() && list && list != m_hWnd)
        listBox_.SubclassWindow(list);
    if (ctlColor == CTLCOLOR_LISTBOX)
        return paper_.brushFor(owner_, dc ? dc->GetSafeHdc() : nullptr);
    return CWnd::OnCtlColor(dc, wnd, ctlColor);
}

void WinMfcPopupMenu::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!item)
        return;
    const auto row = static_cast<int32_t>(item->itemID);
    if (row >= 0 && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        const bool enabled = __enabledItself(m_hWnd) && isEntryEnabled(owner_, row);
        CString text;
        GetLBText(row, text);
        __drawEntryRow(*item, text.GetString(), enabled, (item->itemState & ODS_SELECTED) != 0,
                       __entryRowPaper(owner_));
    }
    if (item->itemAction & ODA_FOCUS)
        ::DrawFocusRect(item->hDC, &item->rcItem);
}

void WinMfcPopupMenu::MeasureItem(LPMEASUREITEMSTRUCT item) {
    if (item)
        item->itemHeight = static_cast<UINT>(__entryRowHeight(owner_));
}

void WinMfcPopupMenu::OnSelChange() {
    if (owner_)
        owner_->fireValueChanged();
}

void WinMfcPopupMenu::OnSelEndOK() {
    if (!owner_)
        return;
    // The window text still shows the choice being replaced.
    CString text;
    GetWindowText(text);
    rememberedText_ = plat::cstringToUTF8(text);
    // Posted: the check must see the list's own notifications of this choice through first.
    if (const UINT message = __comboSelEndOKMessage())
        PostMessage(message, 0, 0);
}

LRESULT WinMfcPopupMenu::OnComboSelEndOK(WPARAM, LPARAM) {
    if (!owner_)
        return 0;
    CString text;
    GetWindowText(text);
    // The selected row is the choice when it shows the window text; a search by text would stop at the first row
    // that matches without regard to case, which may be another row with another enabled state.
    int32_t row = -1;
    const int32_t selected = GetCurSel();
    if (selected >= 0) {
        CString selectedText;
        GetLBText(selected, selectedText);
        if (std::wstring(selectedText.GetString()) == std::wstring(text.GetString()))
            row = selected;
    } else {
        row = FindStringExact(-1, text.GetString());
    }
    if (row < 0 || isEntryEnabled(owner_, row))
        return 0;
    const CString previous = plat::utf8ToCString(rememberedText_);
    SetWindowText(previous.GetString());
    // The text alone may land on a disabled row again: it is matched without regard to case, and an empty text
    // (no earlier choice) matches no row at all. Then the row showing exactly that text is taken, or none.
    const int32_t landed = GetCurSel();
    if (landed >= 0 && !isEntryEnabled(owner_, landed))
        SetCurSel(enabledRowShowing(previous));
    if (CWnd* parent = GetParent()) {
        const auto id = static_cast<UINT>(GetWindowLongW(m_hWnd, GWL_ID));
        // Comes back reflected, so the owner hears of the change back.
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
    }
    return 0;
}

int32_t WinMfcPopupMenu::enabledRowShowing(const CString& text) const {
    const std::wstring wanted = text.GetString();
    const int32_t count = GetCount();
    for (int32_t row = 0; row < count; ++row) {
        CString rowText;
        GetLBText(row, rowText);
        if (wanted == rowText.GetString() && isEntryEnabled(owner_, row))
            return row;
    }
    return -1;
}

LRESULT WinMfcPopupMenu::OnCharToItem(WPARAM, LPARAM) {
    const LRESULT answer = Default();
    if (answer >= 0 && !isEntryEnabled(owner_, static_cast<int32_t>(answer)))
        return -2; // the list takes no action
    return answer;
}

void WinMfcPopupMenu::OnKeyDown(UINT key, UINT, UINT) {
    if (owner_ && (openListKey(key) || __chooseRowByKey(m_hWnd, owner_, key, true)))
        return;
    Default();
}

bool WinMfcPopupMenu::openListKey(UINT key) {
    const HWND list = listBox_.GetSafeHwnd();
    if (!list || !GetDroppedState())
        return false;
    const auto hovered = static_cast<int32_t>(::SendMessageW(list, LB_GETCURSEL, 0, 0));
    switch (key) {
    case VK_RETURN:
        return hovered >= 0 && !isEntryEnabled(owner_, hovered);
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        break;
    default:
        return false;
    }
    RECT client{};
    ::GetClientRect(list, &client);
    const auto rowHeight = static_cast<int32_t>(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    const int32_t page = rowHeight > 0 ? (client.bottom - client.top) / rowHeight : 1;
    const int32_t row = __choosableRowForKey(owner_, GetCount(), hovered, key, page);
    if (row >= 0)
        ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    return true;
}

BOOL WinMfcPopupMenu::OnEraseBkgnd(CDC*) {
    return TRUE;
}

} // namespace vkc::pui
