// CSliderCtrl: the MFC wrapper of the TRACKBAR class (win32_trackbar.h).
#pragma once

#include "afxwin.h"
#include "win32_trackbar.h"

// Drives a trackbar window by TBM_ messages; position, range and step sizes are kept by the
// window, and the class adds no data members. Create has to succeed before the other calls mean
// anything. Scalars come back as the message result, while rectangles are written through the
// caller's pointer.
class CSliderCtrl : public CWnd {
public:
    // A TRACKBAR child of `parent`; false when the window cannot be made (a TBS_VERT style among them).
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
    // Moves the thumb and redraws; no notification.
    void SetPos(int pos) { SendMessage(TBM_SETPOS, TRUE, static_cast<LPARAM>(pos)); }
    int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
    void GetRange(int& min, int& max) const {
        min = GetRangeMin();
        max = GetRangeMax();
    }
    void SetRangeMin(int min, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMIN, redraw, static_cast<LPARAM>(min)); }
    void SetRangeMax(int max, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMAX, redraw, static_cast<LPARAM>(max)); }
    // The minimum is always sent without a redraw and the caller's flag goes with the maximum, so
    // one repaint at most is requested, once both ends are set. SetRange(10, 50, TRUE) sends 10
    // silently, then 50 with the redraw.
    void SetRange(int min, int max, BOOL redraw = FALSE) {
        SetRangeMin(min, FALSE);
        SetRangeMax(max, redraw);
    }
    int GetLineSize() const { return static_cast<int>(SendMessage(TBM_GETLINESIZE)); }
    // Returns the previous line size, which lets a caller restore it later; SetPageSize does the
    // same for the page size.
    int SetLineSize(int size) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, static_cast<LPARAM>(size))); }
    int GetPageSize() const { return static_cast<int>(SendMessage(TBM_GETPAGESIZE)); }
    int SetPageSize(int size) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, static_cast<LPARAM>(size))); }
    void GetThumbRect(LPRECT rect) const { SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(rect)); }
    void GetChannelRect(LPRECT rect) const { SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(rect)); }
    int GetThumbLength() const { return static_cast<int>(SendMessage(TBM_GETTHUMBLENGTH)); }
    // Honoured only with TBS_FIXEDLENGTH.
    void SetThumbLength(int length) { SendMessage(TBM_SETTHUMBLENGTH, static_cast<WPARAM>(length)); }
};
