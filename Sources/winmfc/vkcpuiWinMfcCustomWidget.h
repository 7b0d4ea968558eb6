// The window of a vkc::pui::CustomWidget: a plain child window that hands its device context to the owner's draw
// callback while it paints, keeps Windows from painting or erasing over that drawing meanwhile, reports every mouse
// action to the owner, takes dropped text and can be dragged away as text.
#pragma once

#include "afxwin.h"
#include "vkcpui__WinMfcRoutedControl.h"

#include <memory>

namespace vkc::pui {

class CustomWidget;
class WinMfcDragDropTarget;

class WinMfcCustomWidget : public __WinMfcRoutedControl<CWnd> {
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

    // A left press takes the focus first when the owner asks for it.
    void beforePress(Routed which) override;
    void pointerEntered() override;
    void pointerLeft() override;
    // After a left press a pop-up closes; after a move a pressed owner starts its drag.
    void afterDefaultProcessing(Routed which) override;

    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    // A press on the owner followed by a move drags its drag text, or its own text when that is empty.
    void dragIfPressed();

    CustomWidget* owner_; // not owned; may be null
    std::unique_ptr<WinMfcDragDropTarget> dropTarget_;
};

} // namespace vkc::pui
