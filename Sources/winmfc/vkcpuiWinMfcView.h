// The child window that carries the native controls of one vkc::pui::Window: it fills the client area of its host
// panel, modal dialog or borderless panel, erases in the host's interface colour for its window's kind (a dialog's
// or a panel's, as its controls paint) and closes the open borderless panels when the user presses on an empty spot
// of a panel or dialog. A disabled control gets no mouse messages; the view gets them instead, and shows that
// control's tooltip when the pointer rests on it, so a user can learn why it is off.
#pragma once

#include "afxwin.h"

namespace vkc::pui {

class Widget;
class Window;

class WinMfcView : public CWnd {
public:
    WinMfcView() = default;
    WinMfcView(const WinMfcView&) = delete;
    WinMfcView& operator=(const WinMfcView&) = delete;
    ~WinMfcView() override = default;

    void setWindow(Window* window) { window_ = window; }
    Window* window() const { return window_; }

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    // The object goes with its window: whoever made the view hands it to its window and keeps no pointer to delete.
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    // The disabled widget of this view's window under the client point; null over none.
    Widget* disabledWidgetAt(CPoint point) const;
    // The pointer left the disabled control it rested on: its tooltip goes.
    void leaveDisabled();

    Window* window_ = nullptr; // not owned
    // The control of the disabled widget under the pointer, by window: the widget may go meanwhile.
    HWND underPointer_ = nullptr;
};

} // namespace vkc::pui
