// Lending a native dialog to the window it runs over, for the length of one modal run.
#pragma once

#include "afxwin.h"

namespace vkc::pui {

// While a dialog runs over another's loop it is owned by that one, so the user cannot reach the window below; when it
// ends it goes back to the owner it was made with, so it never dies with the other window. A null or dead `running`
// window, or the dialog itself, lends nothing.
class __OwnedWhileShown {
public:
    __OwnedWhileShown(CDialog& dialog, HWND running) : dialog_(dialog), window_(dialog.GetSafeHwnd()) {
        if (!running || running == window_ || !IsWindow(running) || !IsWindow(window_))
            return;
        savedParent_ = dialog_.m_pParentWnd;
        savedOwner_ = SetWindowLongPtrW(window_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(running));
        dialog_.m_pParentWnd = CWnd::FromHandle(running);
        lent_ = true;
    }
    __OwnedWhileShown(const __OwnedWhileShown&) = delete;
    __OwnedWhileShown& operator=(const __OwnedWhileShown&) = delete;
    ~__OwnedWhileShown() {
        if (!lent_)
            return;
        dialog_.m_pParentWnd = savedParent_;
        if (IsWindow(window_))
            SetWindowLongPtrW(window_, GWLP_HWNDPARENT, savedOwner_);
    }

private:
    CDialog& dialog_;
    const HWND window_;
    CWnd* savedParent_ = nullptr;
    LONG_PTR savedOwner_ = 0;
    bool lent_ = false;
};

} // namespace vkc::pui
