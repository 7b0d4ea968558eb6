// MFC's HTML view: a window over a browser. The stand-in's browser is headless: it fetches nothing, keeps a back and
// forward history of addresses, loads every address as an empty document and draws only the SVG page form (see
// IViewObject::Draw of its documents). win32sim_html.h reads its state and logs its calls.
#pragma once

#include "afxwin.h"
#include "exdisp.h"
#include "win32_com.h"

#include <memory>

namespace win32impl {
class HtmlEngine;
}

class CHtmlView : public CWnd {
public:
    CHtmlView();
    ~CHtmlView() override;

    // A child window of `parent` (null class: the stand-in's default class); false when the window cannot be made.
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                LPVOID createContext = nullptr) override;

    // Sets the address (the previous one joins the back history, the forward history is cleared) and makes the view
    // busy; the completion is posted to the view's window and, when it arrives,
    // the document is replaced and OnDocumentComplete runs. Nothing happens before the window exists. Flags, frame,
    // headers and post data are not modelled.
    void Navigate(LPCTSTR url, DWORD flags = 0, LPCTSTR targetFrameName = nullptr, LPCTSTR headers = nullptr,
                  LPVOID postData = nullptr, DWORD postDataLength = 0);
    void Navigate2(LPCTSTR url, DWORD flags = 0, LPCTSTR targetFrameName = nullptr, LPCTSTR headers = nullptr,
                   LPVOID postData = nullptr, DWORD postDataLength = 0);

    // The browser's history and loading calls (IWebBrowser2's), their answers dropped.
    void GoBack();
    void GoForward();
    void Refresh();
    void Stop();

    CString GetLocationURL() const;
    BOOL GetBusy() const;
    // The current document (IHTMLDocument2 and IViewObject through QueryInterface), referenced for the caller; null
    // before the first navigation completed.
    LPDISPATCH GetHtmlDocument() const;

    // Runs at the completion of every load: a navigation, a move through the history, a refresh.
    virtual void OnDocumentComplete(LPCTSTR url);

    // The browser, the engine's, valid for the view's lifetime.
    IWebBrowser2* m_pBrowserApp = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A view deletes itself once its window is gone.
    void PostNcDestroy() override;

private:
    std::unique_ptr<win32impl::HtmlEngine> engine_;
};
