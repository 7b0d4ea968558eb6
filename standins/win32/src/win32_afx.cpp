#include "afxwin.h"

#include <atomic>

namespace {
std::atomic<CWinApp*> currentApp{nullptr};
}

CWinApp::CWinApp(LPCWSTR appName)
{
    if (appName != nullptr) {
        m_appName = appName;
        m_pszAppName = m_appName.c_str();
    }
    m_nThreadID = GetCurrentThreadId();
    // The instance is the module that holds the application object, as the module's own handle.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(this), &m_hInstance);
    currentApp = this;
}

CWinApp::~CWinApp()
{
    CWinApp* self = this;
    currentApp.compare_exchange_strong(self, nullptr);
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

void CWinApp::EnableModeless(BOOL enable)
{
    if (enable)
        m_nModelessDisabled = m_nModelessDisabled > 0 ? m_nModelessDisabled - 1 : 0;
    else
        ++m_nModelessDisabled;
}

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetMainWnd() : nullptr;
}

CWinApp* AfxGetApp()
{
    return currentApp.load();
}

HINSTANCE AfxGetInstanceHandle()
{
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_hInstance != nullptr)
        return app->m_hInstance;
    return GetModuleHandleW(nullptr);
}

void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

CException* AfxCaughtException()
{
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
