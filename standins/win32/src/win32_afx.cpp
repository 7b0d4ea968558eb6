#include "afxwin.h"
#include "win32_afx_state.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace {

HMODULE afxModuleOf(const void* address) {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(address), &module);
    return module;
}

HMODULE afxStandInModule() {
    static const HMODULE self = afxModuleOf(reinterpret_cast<const void*>(&afxModuleOf));
    return self;
}

// Live applications by the module that made them, newest last. An application leaves when it is destroyed, as a
// plug-in's does when the plug-in is unloaded, so no answer ever names a dead one.
std::mutex afxAppsMutex;
std::map<HMODULE, std::vector<CWinApp*>>& afxApps() {
    static std::map<HMODULE, std::vector<CWinApp*>> byModule;
    return byModule;
}

thread_local HMODULE afxServedModule = nullptr;

// The module code at `caller` works for: its own, or, inside the stand-in, the one whose call is being served.
HMODULE afxCallerModule(const void* caller) {
    HMODULE module = afxModuleOf(caller);
    if (module == nullptr || module == afxStandInModule())
        module = afxServedModule;
    return module;
}

} // namespace

namespace win32impl {

CWinApp* appFor(const void* caller) {
    const HMODULE module = afxCallerModule(caller);
    std::lock_guard<std::mutex> lock(afxAppsMutex);
    for (HMODULE m : {module, GetModuleHandleW(nullptr)}) {
        if (m == nullptr)
            continue;
        const auto found = afxApps().find(m);
        if (found != afxApps().end() && !found->second.empty())
            return found->second.back();
    }
    return nullptr;
}

HINSTANCE instanceFor(const void* caller) {
    if (CWinApp* app = appFor(caller); app != nullptr && app->m_hInstance != nullptr)
        return app->m_hInstance;
    return GetModuleHandleW(nullptr);
}

AfxCallScope::AfxCallScope(const void* caller) : m_saved(afxServedModule) {
    afxServedModule = afxCallerModule(caller);
}

AfxCallScope::~AfxCallScope() {
    afxServedModule = m_saved;
}

} // namespace win32impl

CWinApp::CWinApp(LPCWSTR appName) {
    if (appName != nullptr) {
        m_appName = appName;
        m_pszAppName = m_appName.c_str();
    }
    m_nThreadID = GetCurrentThreadId();
    // The instance is the module that holds the application object, as the module's own handle.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(this), &m_hInstance);
    // The application belongs to the module whose code made it (a derived constructor, or a local in a program).
    m_hOwner = afxCallerModule(__builtin_return_address(0));
    if (m_hOwner == nullptr)
        m_hOwner = GetModuleHandleW(nullptr);
    std::lock_guard<std::mutex> lock(afxAppsMutex);
    afxApps()[m_hOwner].push_back(this);
}

CWinApp::~CWinApp() {
    std::lock_guard<std::mutex> lock(afxAppsMutex);
    const auto found = afxApps().find(m_hOwner);
    if (found == afxApps().end())
        return;
    std::erase(found->second, this);
    if (found->second.empty())
        afxApps().erase(found);
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return 0;
}

void CWinApp::EnableModeless(BOOL enable) {
    if (enable)
        m_nModelessDisabled = m_nModelessDisabled > 0 ? m_nModelessDisabled - 1 : 0;
    else
        ++m_nModelessDisabled;
}

// The afx functions answer for the module that calls them: kept out of line so that the return address is the
// caller's.
__attribute__((noinline)) CWnd* AfxGetMainWnd() {
    CWinApp* app = win32impl::appFor(__builtin_return_address(0));
    return app != nullptr ? app->GetMainWnd() : nullptr;
}

__attribute__((noinline)) CWinApp* AfxGetApp() {
    return win32impl::appFor(__builtin_return_address(0));
}

__attribute__((noinline)) HINSTANCE AfxGetInstanceHandle() {
    return win32impl::instanceFor(__builtin_return_address(0));
}

void CException::Delete() {
    if (m_bAutoDelete)
        delete this;
}

CException* AfxCaughtException() {
    // Anything not thrown as a CException* is represented by one object that Delete leaves alone.
    thread_local CException other(FALSE);
    try {
        throw;
    } catch (CException* e) {
        return e != nullptr ? e : &other;
    } catch (...) {
        return &other;
    }
}
