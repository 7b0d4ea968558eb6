/*
 * Turns the owner's fixed-widths setting into answers to three header messages. The setting is
 * read again at each message, so a change applies from the next one.
 */
#include "vkcpui__WinMfcCVHeader.h"

#include "vkcpuiColumnView.h"

namespace vkc::pui {

BEGIN_MESSAGE_MAP(__WinMfcCVHeader, CHeaderCtrl)
ON_NOTIFY_REFLECT(HDN_BEGINTRACKA, OnBeginTrack)
ON_NOTIFY_REFLECT(HDN_BEGINTRACKW, OnBeginTrack)
ON_WM_LBUTTONDBLCLK()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

__WinMfcCVHeader::__WinMfcCVHeader(ColumnView* owner) : owner_(owner) {}

__WinMfcCVHeader::~__WinMfcCVHeader() = default;

bool __WinMfcCVHeader::widthsFixed() const {
    return owner_ && owner_->fixedWidths();
}

void __WinMfcCVHeader::OnBeginTrack(NMHDR*, LRESULT* result) {
    // A nonzero result makes the header refuse the divider drag.
    if (widthsFixed() && result)
        *result = 1;
}

void __WinMfcCVHeader::OnLButtonDblClk(UINT, CPoint) {
    if (!widthsFixed())
        Default();
}

BOOL __WinMfcCVHeader::OnSetCursor(CWnd*, UINT, UINT) {
    // Default() would set the sizing pointer over a divider, so it is skipped here.
    if (widthsFixed())
        return TRUE;
    return static_cast<BOOL>(Default());
}

} // namespace vkc::pui
