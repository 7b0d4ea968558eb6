// CComboBox: the MFC wrapper of the COMBOBOX class.
#include "afxwin.h"

#include <string>

// ---- CComboBox

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(L"COMBOBOX", L"", style, rect, parent, id);
}

// Draws nothing, yet OnChildNotify still reports WM_DRAWITEM as handled, so an owner-drawn combo
// has to override this.
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

// Turns the two owner-draw messages into method calls and answers TRUE for them; the rest goes to
// CWnd. pResult may be null.
BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}

void CComboBox::GetLBText(int index, CString& text) const {
    // A negative length (CB_ERR for a bad index) gives an empty text.
    const int length = GetLBTextLen(index);
    if (length < 0) {
        text = CString();
        return;
    }
    // One extra character holds the terminator: length 5 needs 6.
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(static_cast<size_t>(length));
    text = CString(buffer.c_str());
}
