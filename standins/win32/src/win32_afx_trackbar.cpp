// CSliderCtrl: the MFC wrapper of the TRACKBAR class.
#include "afxcmn.h"

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(TRACKBAR_CLASSW, L"", style, rect, parent, id);
}
