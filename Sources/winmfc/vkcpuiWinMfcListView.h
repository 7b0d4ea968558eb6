// The control of a list view: a one-column report list that draws its own rows and selection; custom draw gives
// plain rows the interface background and adds each entry's picture at the row's start. A row the user selects is
// reported as the owner's value change.
#pragma once

#include "vkcpui__WinMfcRoutedControl.h"

namespace vkc::pui {

class ListView;

class WinMfcListView : public __WinMfcRoutedControl<CListCtrl> {
public:
    // `owner` (not owned; null allowed) creates the window and deletes this object.
    explicit WinMfcListView(ListView* owner);
    ~WinMfcListView() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

    ListView* owner() const { return owner_; }

protected:
    void OnCustomDraw(NMHDR* header, LRESULT* result);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    // A press on a row whose entry is disabled does nothing at all; elsewhere as every routed control.
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    // The entry's picture on row `item` of the notification; true when one was drawn.
    bool drawRowImage(const NMLVCUSTOMDRAW& draw);
    // Whether `point` lies on a row whose entry is disabled.
    bool onDisabledRow(CPoint point);

    ListView* owner_;
};

} // namespace vkc::pui
