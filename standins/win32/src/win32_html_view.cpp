// CHtmlView over the headless engine: one engine per view, completions arriving through the view's own window.
#include "afxhtml.h"
#include "win32_html_engine.h"
#include "win32sim_html.h"

#include <atomic>

namespace {
std::atomic<size_t> liveViews{0};
}

CHtmlView::CHtmlView() : engine_(std::make_unique<win32impl::HtmlEngine>()) {
    m_pBrowserApp = engine_->browser();
    ++liveViews;
}

// The browser is the engine's, borrowed for the view's lifetime: it goes with the engine.
CHtmlView::~CHtmlView() {
    m_pBrowserApp = nullptr;
    --liveViews;
}

BOOL CHtmlView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                       LPVOID createContext) {
    return CWnd::Create(className, windowName, style, rect, parent, id, createContext);
}

void CHtmlView::Navigate(LPCTSTR url, DWORD flags, LPCTSTR targetFrameName, LPCTSTR headers, LPVOID postData,
                         DWORD postDataLength) {
    Navigate2(url, flags, targetFrameName, headers, postData, postDataLength);
}

void CHtmlView::Navigate2(LPCTSTR url, DWORD, LPCTSTR, LPCTSTR, LPVOID, DWORD) {
    if (m_hWnd == nullptr || !IsWindow(m_hWnd) || url == nullptr)
        return;
    engine_->setWindow(m_hWnd);
    engine_->navigate(url);
}

void CHtmlView::GoBack() {
    m_pBrowserApp->GoBack();
}

void CHtmlView::GoForward() {
    m_pBrowserApp->GoForward();
}

void CHtmlView::Refresh() {
    m_pBrowserApp->Refresh();
}

void CHtmlView::Stop() {
    m_pBrowserApp->Stop();
}

CString CHtmlView::GetLocationURL() const {
    return CString(engine_->location());
}

BOOL CHtmlView::GetBusy() const {
    return engine_->busy() ? TRUE : FALSE;
}

LPDISPATCH CHtmlView::GetHtmlDocument() const {
    return engine_->document();
}

void CHtmlView::OnDocumentComplete(LPCTSTR) {}

LRESULT CHtmlView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The engine names its window in the log and in the test reads from the window's first message on.
    if (engine_->window() != m_hWnd && m_hWnd != nullptr && message != WM_NCDESTROY)
        engine_->setWindow(m_hWnd);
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

void CHtmlView::PostNcDestroy() {
    engine_->setWindow(nullptr);
    delete this;
}

size_t win32sim::liveHtmlViews() {
    return liveViews.load();
}
