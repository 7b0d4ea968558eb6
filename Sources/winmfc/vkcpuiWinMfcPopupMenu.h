// The control of a pop-up menu: a drop-down list without typing whose rows are painted here in the interface's
// colours, as its text fields are.
// Disabled entries, separators among them, are grey and cannot be chosen: a click on one in the open list is
// swallowed, the list keys pass over them, type-ahead skips them, and a choice that still lands on one is taken back
// once the list has finished its notifications, which reports the change again.
#pragma once

#include "vkcpui__WinMfcEntryRows.h"
#include "vkcpui__WinMfcRoutedControl.h"

#include <string>

namespace vkc::pui {

class PopupMenu;
class WinMfcPopupMenu;

// The menu's drop-down list window, taken over when the list first asks the menu for its colours.
class WinMfcPopupMenuListBox : public CWnd {
public:
    explicit WinMfcPopupMenuListBox(WinMfcPopupMenu* menu);
    WinMfcPopupMenuListBox(const WinMfcPopupMenuListBox&) = delete;
    WinMfcPopupMenuListBox& operator=(const WinMfcPopupMenuListBox&) = delete;
    ~WinMfcPopupMenuListBox() override;

protected:
    // A release over a disabled row does nothing at all: the list stays open and the selection stays.
    void OnLButtonUp(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    WinMfcPopupMenu* menu_;
};

class WinMfcPopupMenu : public __WinMfcRoutedControl<CComboBox> {
public:
    // `owner` (not owned; null allowed) creates the window and deletes this object.
    explicit WinMfcPopupMenu(PopupMenu* owner);
    ~WinMfcPopupMenu() override;

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;

    PopupMenu* owner() const { return owner_; }
    // The window text as it was when the last choice was confirmed: the choice to go back to.
    const std::string& rememberedText() const { return rememberedText_; }
    const WinMfcPopupMenuListBox& listBox() const { return listBox_; }

protected:
    void PostNcDestroy() override;

    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    LRESULT OnComboSelEndOK(WPARAM wParam, LPARAM lParam);
    void OnSelChange();
    void OnSelEndOK();
    LRESULT OnCharToItem(WPARAM wParam, LPARAM lParam);
    // The list keys move to rows that can be chosen only, closed or open; Enter on the open list's disabled row
    // chooses nothing.
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    BOOL OnEraseBkgnd(CDC* dc);

    DECLARE_MESSAGE_MAP()

private:
    // The first enabled row whose text is exactly `text`; -1 when none.
    int32_t enabledRowShowing(const CString& text) const;
    // A key on the open list, done here when it is one of its keys; false leaves it to the list.
    bool openListKey(UINT key);

    PopupMenu* owner_;
    std::string rememberedText_;
    WinMfcPopupMenuListBox listBox_;
    __WinMfcEntryPaperBrush paper_;
};

} // namespace vkc::pui
