// CHtmlView over the headless engine: one engine per view, completions arriving through the view's own window.
#include "afxhtml.h"
#include "win32_html_engine.h"

CHtmlView::CHtmlView() : engine_(std::make_unique<win32impl::HtmlEngine>())
{
    m_pBrowserApp = engine_->browser();
}

CHtmlView::~CHtmlView()
{
    if (m_pBrowserApp != nullptr)
        m_pBrowserApp->Release();
}

BOOL CHtmlView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                       LPVOID createContext)
{
    return CWnd::Create(className, windowName, style, rect, parent, id, createContext);
}

void CHtmlView::Navigate(LPCTSTR url, DWORD flags, LPCTSTR targetFrameName, LPCTSTR headers, LPVOID postData,
                         DWORD postDataLength)
{
    Navigate2(url, flags, targetFrameName, headers, postData, postDataLength);
}

void CHtmlView::Navigate2(LPCTSTR url, DWORD, LPCTSTR, LPCTSTR, LPVOID, DWORD)
{
    if (m_hWnd == nullptr || !IsWindow(m_hWnd) || url == nullptr)
        return;
    engine_->navigate(m_hWnd, url);
}

CString CHtmlView::GetLocationURL() const
{
    return CString(engine_->location());
}

BOOL CHtmlView::GetBusy() const
{
    return engine_->busy() ? TRUE : FALSE;
}

LPDISPATCH CHtmlView::GetHtmlDocument() const
{
    return engine_->document();
}

void CHtmlView::OnDocumentComplete(LPCTSTR)
{
}

LRESULT CHtmlView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == win32impl::HtmlEngine::completionMessage()) {
        // The handler may destroy the view, and with it this object: nothing touches it afterwards.
        if (engine_->complete(wParam)) {
            const CString url = GetLocationURL();
            OnDocumentComplete(url);
        }
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CHtmlView::PostNcDestroy()
{
    delete this;
}
