#include "afxwin.h"

#include <atomic>

namespace {
std::atomic<CWinApp*> currentApp{nullptr};
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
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

CWinApp* AfxGetApp()
{
    return currentApp.load();
}
