// The modal run of a dialog window that already exists, shared by the modal dialog window and the borderless panel
// window: each runs its loop on the same window again and again, so nothing here creates or destroys a window.
//
// A DoModal reads:
//     HWND owner = PreModal();                    // __winMfcPreModal
//     __WinMfcModalRun run(*this, owner);         // disables the owner and saves the flags
//     ...                                          // what the window does before its loop
//     run.loop();                                  // RunModalLoop, then hides the window; -1 on an exception
//     run.restoreWindows();                        // enables what was disabled, gives the activation back
//     PostModal();                                 // __winMfcPostModal
//     run.restoreFlags();                          // so the next DoModal runs its loop again
//     return run.result();
//
// A handler run inside the loop may delete the window object (its owner's callback deletes the owner). The run keeps
// the object's life token and, once it is gone, touches nothing of it: the windows it disabled are enabled again all
// the same, and the result is -1.
#pragma once

#include "afxwin.h"
#include "vkcpui__WinMfcLifeToken.h"

#include <memory>

namespace vkc::pui {

// The loop's end code when an exception left it, or when the window object was deleted inside it.
constexpr int kModalRunFailed = -1;

// The owner window of a modal run from the parent given at construction: the application object stops modeless
// work, the first ancestor that is not a child window is the owner, and its top-level window, when enabled and not
// the owner, is disabled and remembered in the dialog (m_hWndTop) for __winMfcPostModal.
HWND __winMfcPreModal(CDialog& dialog);
// Enables the remembered top-level window when it still exists, forgets it, and lets the application object resume
// modeless work.
void __winMfcPostModal(CDialog& dialog);

class __WinMfcModalRun {
public:
    __WinMfcModalRun(CDialog& dialog, HWND owner);
    __WinMfcModalRun(const __WinMfcModalRun&) = delete;
    __WinMfcModalRun& operator=(const __WinMfcModalRun&) = delete;

    // Runs the loop while the continue-modal flag is set, then hides the window.
    void loop();
    void restoreWindows();
    void restoreFlags();
    // The modal result of the dialog, or -1 once the dialog object is gone.
    int result() const;
    bool dialogAlive() const { return __alive(alive_); }

private:
    CDialog& dialog_;
    HWND dialogWindow_;
    HWND owner_;
    __LifeToken alive_;
    bool ownerDisabled_ = false;
    UINT savedFlags_ = 0;
};

} // namespace vkc::pui
