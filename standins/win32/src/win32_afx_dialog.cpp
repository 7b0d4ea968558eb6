// CDialog: dialogs from templates, the modal run and its owners; CButton.
#include "afxwin.h"
#include "win32_afx_state.h"

#include "win32_dialog.h"

namespace {

// While it lives, the next window the thread makes attaches to `wnd` (as CWnd::CreateEx does).
class DialogCreation {
public:
    // The hook covers this thread only. The pending window is set before the hook, so the callback
    // finds it from the first creation on.
    explicit DialogCreation(CWnd* wnd) {
        s_pending = wnd;
        m_hook = SetWindowsHookExW(WH_CBT, attach, nullptr, GetCurrentThreadId());
    }
    ~DialogCreation() {
        if (m_hook != nullptr)
            UnhookWindowsHookEx(m_hook);
        s_pending = nullptr;
    }
    DialogCreation(const DialogCreation&) = delete;
    DialogCreation& operator=(const DialogCreation&) = delete;

private:
    // Works once per guard: s_pending is cleared before SubclassWindow, so the controls created
    // after the dialog window, or anything made while subclassing, do not attach to the same
    // object.
    static LRESULT CALLBACK attach(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND && s_pending != nullptr) {
            CWnd* wnd = s_pending;
            s_pending = nullptr;
            wnd->SubclassWindow(reinterpret_cast<HWND>(wParam));
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // The hook callback gets no user pointer, so the waiting object travels in a static, one per
    // thread because the hook is per thread too.
    static thread_local CWnd* s_pending;
    HHOOK m_hook = nullptr;
};

thread_local CWnd* DialogCreation::s_pending = nullptr;

} // namespace

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent) : m_lpszTemplateName(MAKEINTATOM(templateId)), m_pParentWnd(parent) {}

CDialog::CDialog(LPCWSTR templateName, CWnd* parent) : m_lpszTemplateName(templateName), m_pParentWnd(parent) {}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    win32impl::AfxCallScope served(__builtin_return_address(0));
    return Create(MAKEINTATOM(templateId), parent);
}

// Refuses when this object already has a window, or when a parent is given whose window is gone. A
// null parent leaves m_pParentWnd as it was.
BOOL CDialog::CreateIndirect(const void* dialogTemplate, DWORD size, CWnd* parent, HINSTANCE instance) {
    if (m_hWnd != nullptr)
        return FALSE;
    if (parent != nullptr)
        m_pParentWnd = parent;
    HWND parentHandle = parent != nullptr ? parent->m_hWnd : nullptr;
    if (parent != nullptr && !::IsWindow(parentHandle))
        return FALSE;
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    // Message handlers run during creation and may delete this object. The token outlives it and
    // tells whether members can still be read.
    const std::shared_ptr<const bool> alive = GetLifeToken();
    HWND hwnd = nullptr;
    {
        // The inner scope takes the hook away as soon as creation returns, before the result is
        // looked at.
        DialogCreation creation(this);
        hwnd = win32impl::createDialog(instance, dialogTemplate, size, parentHandle, nullptr, 0);
    }
    if (!*alive)
        return FALSE;
    if (hwnd == nullptr) {
        // No window was made, so the modal flag set above must not stay on and suggest a loop to
        // run.
        m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL);
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    return TRUE;
}

// The result of OnInitDialog becomes the answer to WM_INITDIALOG: TRUE lets the system set the
// default focus, FALSE keeps the focus the handler chose.
LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

// When UpdateData(TRUE) fails, the dialog stays open so the input can be corrected.
void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

// Only ends the loop with a result. The window itself is destroyed later, by DoModal, once
// RunModalLoop has returned.
void CDialog::EndDialog(int result) {
    EndModalLoop(result);
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    // The dialog keyboard: Enter and Escape, unless the focus wants them.
    if (msg != nullptr && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hWnd != nullptr)
        return ::IsDialogMessageW(m_hWnd, msg);
    return FALSE;
}

// Finds the window to own the dialog. GetSafeOwner_ also gets the address of m_hWndTop, which
// PostModal uses to enable that window again.
HWND CDialog::PreModal() {
    win32impl::AfxCallScope served(__builtin_return_address(0));
    if (CWinApp* app = AfxGetApp())
        app->EnableModeless(FALSE);
    return GetSafeOwner_(m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr, &m_hWndTop);
}

// Undoes PreModal: enables the window in m_hWndTop if it still exists, forgets it, and turns the
// application's modeless state back on.
void CDialog::PostModal() {
    win32impl::AfxCallScope served(__builtin_return_address(0));
    if (m_hWndTop != nullptr && ::IsWindow(m_hWndTop))
        ::EnableWindow(m_hWndTop, TRUE);
    m_hWndTop = nullptr;
    if (CWinApp* app = AfxGetApp())
        app->EnableModeless(TRUE);
}

// Disables the owner, creates the dialog, runs its loop, then hides it, enables the owner and
// destroys the window, in that order. Returns the value given to EndDialog, or -1 when creation
// fails, an exception is caught or the object is deleted on the way.
INT_PTR CDialog::DoModal() {
    win32impl::AfxCallScope served(__builtin_return_address(0));
    const std::shared_ptr<const bool> alive = GetLifeToken();
    HWND owner = PreModal();
    bool ownerDisabled = false;
    // An owner that is already disabled is left alone and not noted, so an inner dialog does not
    // enable a window that an outer one is holding disabled.
    if (owner != nullptr && owner != ::GetDesktopWindow() && ::IsWindowEnabled(owner)) {
        ::EnableWindow(owner, FALSE);
        ownerDisabled = true;
    }
    m_nModalResult = -1;
    // CreateIndirect stores the parent it is given, which here is the owner found by PreModal, so
    // the original m_pParentWnd is saved and put back after Create.
    TRY {
        CWnd* parent = m_pParentWnd;
        const BOOL made = Create(m_lpszTemplateName, owner != nullptr ? CWnd::FromHandle(owner) : nullptr);
        m_pParentWnd = parent;
        if (made) {
            // A dialog ended while being created has no modal flag left, and the loop is skipped.
            if ((m_nFlags & WF_CONTINUEMODAL) != 0) {
                DWORD flags = MLF_SHOWONIDLE;
                if ((GetStyle() & DS_NOIDLEMSG) != 0)
                    flags |= MLF_NOIDLEMSG;
                RunModalLoop(flags);
            }
            // Hidden but not yet destroyed: the owner is enabled first, so that activation can go
            // back to it.
            if (*alive && m_hWnd != nullptr)
                SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
        }
    }
    CATCH_ALL(e) {
        e->Delete();
        if (*alive)
            m_nModalResult = -1;
    }
    END_CATCH_ALL
    if (ownerDisabled)
        ::EnableWindow(owner, TRUE);
    if (!*alive) // deleted inside its own loop: nothing of it may be touched
        return -1;
    // Activation moves by hand while the dialog is still the active window; destroying it first
    // would leave the choice of the next window to the system.
    if (owner != nullptr && m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(owner);
    DestroyWindow();
    if (!*alive)
        return -1;
    PostModal();
    return m_nModalResult;
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

// ---- CButton

BOOL CButton::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(L"BUTTON", caption, style, rect, parent, id);
}

// Draws nothing; an owner-drawn button overrides this.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

// Takes WM_DRAWITEM for the button itself and leaves the other notifications to CWnd.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}
