// Each module that made an application object has its own application state, as each MFC DLL has on Windows: the
// afx functions answer the application, instance and resource module of the module that calls them.
#pragma once

#include "afxwin.h"

namespace win32impl {

// The application the code at `caller` works for: the newest live application its module made, else the
// program's, else none. A caller inside the stand-in works for the module whose call is being served (AfxCallScope).
CWinApp* appFor(const void* caller);

// Marks the module of `caller` as the one a stand-in entry serves while it runs, so what the stand-in asks on its
// own behalf (the resource module of a dialog template, the instance of a window) answers that module. A caller
// inside the stand-in keeps the module of the call already being served; scopes nest per thread.
class AfxCallScope {
public:
    explicit AfxCallScope(const void* caller);
    ~AfxCallScope();
    AfxCallScope(const AfxCallScope&) = delete;
    AfxCallScope& operator=(const AfxCallScope&) = delete;

private:
    HMODULE m_saved;
};

HINSTANCE instanceFor(const void* caller);

} // namespace win32impl
