#include "vkcpui__WinMfcNativeControls.h"

#include "vkcpuiWinMfcModalDialog.h"
#include "vkcpuiWinMfcView.h"

namespace vkc::pui {

__WinMfcNativeControls::~__WinMfcNativeControls() = default;

// The button and tooltip controls are not part of this table yet: none can be made.
CButton* __WinMfcNativeControls::newTextButton(Button*) {
    return nullptr;
}

CButton* __WinMfcNativeControls::newImageButton(Button*) {
    return nullptr;
}

CDialog* __WinMfcNativeControls::sharedTooltip() {
    return nullptr;
}

CDialog* __WinMfcNativeControls::makeSharedTooltip(CWnd*) {
    return nullptr;
}

void __WinMfcNativeControls::setTooltipWidget(Widget*) {}

Widget* __WinMfcNativeControls::tooltipWidget() {
    return nullptr;
}

CWnd* __WinMfcNativeControls::newView() {
    return new WinMfcView();
}

void __WinMfcNativeControls::setViewWindow(CWnd* view, Window* window) {
    if (auto* winMfcView = dynamic_cast<WinMfcView*>(view))
        winMfcView->setWindow(window);
}

CDialog* __WinMfcNativeControls::newModalDialog(ModalDialog* owner, CWnd* parent) {
    return new WinMfcModalDialog(owner, parent);
}

} // namespace vkc::pui
