/*
 * Lets a label's button window take drops and start text drags. The drop target needs a live
 * window, so creation makes and attaches it and WM_DESTROY frees it. Messages not answered here go
 * on to the routed button. The label is borrowed and not deleted here.
 */
#include "vkcpui__WinMfcLabelControl.h"

#include "vkcpuiLabel.h"
#include "vkcpuiWinMfcDragDropTarget.h"
#include "vkcpui__WinMfcDragText.h"
#include "vkcpui__WinMfcLifeToken.h"

namespace vkc::pui {

BEGIN_MESSAGE_MAP(__WinMfcLabelControl, __WinMfcRoutedButton)
ON_WM_DESTROY()
END_MESSAGE_MAP()

__WinMfcLabelControl::__WinMfcLabelControl(Label* owner, unsigned repaints)
    : __WinMfcRoutedButton(owner, repaints), owner_(owner) {}

__WinMfcLabelControl::~__WinMfcLabelControl() = default;

LRESULT __WinMfcLabelControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE)
        return DLGC_STATIC;
    return __WinMfcRoutedButton::WindowProc(message, wParam, lParam);
}

BOOL __WinMfcLabelControl::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    const BOOL created = CButton::Create(caption, style, rect, parent, id);
    if (created) {
        target_ = std::make_unique<WinMfcDragDropTarget>();
        // A label whose window is not its native control (none adopted) simply takes no drops.
        target_->attach(owner_);
    }
    return created;
}

void __WinMfcLabelControl::OnDestroy() {
    // Freed before the base handler runs, while the window handle still exists.
    target_.reset();
    CButton::OnDestroy();
}

void __WinMfcLabelControl::dragIfDraggable() {
    if (!owner_ || !owner_->window() || !owner_->isDraggable())
        return;
    std::string text = owner_->dragData();
    if (text.empty())
        text = owner_->text();
    // Taken before the drag: once the control is deleted, owner_ cannot be read to send the
    // release below.
    const auto token = GetLifeToken();
    __dragText(text);
    if (!__alive(token))
        return;
    owner_->mouseUp(currentModifierBits());
}

} // namespace vkc::pui
