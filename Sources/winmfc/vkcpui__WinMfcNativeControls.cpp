#include "vkcpui__WinMfcNativeControls.h"

#include "vkcpuiWinMfcCheckbox.h"
#include "vkcpuiWinMfcImageButton.h"
#include "vkcpuiWinMfcImageLabel.h"
#include "vkcpuiWinMfcImageRadioButton.h"
#include "vkcpuiWinMfcModalDialog.h"
#include "vkcpuiWinMfcTextButton.h"
#include "vkcpuiWinMfcTextLabel.h"
#include "vkcpuiWinMfcTextRadioButton.h"
#include "vkcpuiWinMfcTooltip.h"
#include "vkcpuiWinMfcView.h"

namespace vkc::pui {

__WinMfcNativeControls::__WinMfcNativeControls() = default;

__WinMfcNativeControls::~__WinMfcNativeControls() {
    if (tooltip_ && tooltip_->GetSafeHwnd())
        tooltip_->DestroyWindow();
}

CButton* __WinMfcNativeControls::newTextButton(Button* owner) {
    return new WinMfcTextButton(owner);
}

CButton* __WinMfcNativeControls::newImageButton(Button* owner) {
    return new WinMfcImageButton(owner);
}

CButton* __WinMfcNativeControls::newTextLabel(Label* owner) {
    return new WinMfcTextLabel(owner);
}

CButton* __WinMfcNativeControls::newImageLabel(Label* owner) {
    return new WinMfcImageLabel(owner);
}

CButton* __WinMfcNativeControls::newCheckbox(Checkbox* owner) {
    return new WinMfcCheckbox(owner);
}

CButton* __WinMfcNativeControls::newTextRadioButton(RadioButton* owner) {
    return new WinMfcTextRadioButton(owner);
}

CButton* __WinMfcNativeControls::newImageRadioButton(RadioButton* owner) {
    return new WinMfcImageRadioButton(owner);
}

CDialog* __WinMfcNativeControls::sharedTooltip() {
    return tooltip_.get();
}

CDialog* __WinMfcNativeControls::makeSharedTooltip(CWnd* parent) {
    if (!tooltip_)
        tooltip_ = std::make_unique<WinMfcTooltip>(parent);
    return tooltip_.get();
}

void __WinMfcNativeControls::setTooltipWidget(Widget* widget) {
    if (tooltip_)
        tooltip_->setWidget(widget);
}

Widget* __WinMfcNativeControls::tooltipWidget() {
    return tooltip_ ? tooltip_->widget() : nullptr;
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
