// The window of a vkc::pui::CustomWidget: a plain child window that hands its device context to the owner's draw
// callback while it paints, keeps Windows from painting or erasing over that drawing meanwhile, reports every mouse
// action to the owner, takes dropped text and can be dragged away as text.
#pragma once

#include "afxwin.h"

#include <memory>

namespace vkc::pui {

class CustomWidget;
class WinMfcDragDropTarget;

class WinMfcCustomWidget : public CWnd {
public:
    explicit WinMfcCustomWidget(CustomWidget* owner);
    WinMfcCustomWidget(const WinMfcCustomWidget&) = delete;
    WinMfcCustomWidget& operator=(const WinMfcCustomWidget&) = delete;
    ~WinMfcCustomWidget() override;

    using CWnd::CreateEx;
    // The window, then a drop target delivering dropped text to the owner.
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, LPVOID param = nullptr) override;

    CustomWidget* owner() const { return owner_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void release(UINT flags);
    // A press on the owner followed by a move drags its drag text, or its own text when that is empty.
    void dragIfPressed();

    CustomWidget* owner_; // not owned; may be null
    std::unique_ptr<WinMfcDragDropTarget> dropTarget_;
};

} // namespace vkc::pui
