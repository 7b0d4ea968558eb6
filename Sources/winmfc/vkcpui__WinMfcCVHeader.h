// The header of a column view, subclassing the list's own header window: while the owner keeps its column widths
// fixed, dividers cannot be dragged, show no sizing pointer and do not size a column on a double click.
#pragma once

#include "afxcmn.h"

namespace vkc::pui {

class ColumnView;

class __WinMfcCVHeader : public CHeaderCtrl {
public:
    // `owner` is not owned; null behaves as widths that may change.
    explicit __WinMfcCVHeader(ColumnView* owner);
    ~__WinMfcCVHeader() override;

protected:
    void OnBeginTrack(NMHDR* header, LRESULT* result);
    void OnLButtonDblClk(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);

    DECLARE_MESSAGE_MAP()

private:
    bool widthsFixed() const;

    ColumnView* owner_;
};

} // namespace vkc::pui
