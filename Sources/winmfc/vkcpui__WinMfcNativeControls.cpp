#include "vkcpui__WinMfcNativeControls.h"

#include "vkcpuiWinMfcBorderlessPanel.h"
#include "vkcpuiWinMfcCheckbox.h"
#include "vkcpuiWinMfcComboBox.h"
#include "vkcpuiWinMfcCustomWidget.h"
#include "vkcpuiWinMfcImageButton.h"
#include "vkcpuiWinMfcImageLabel.h"
#include "vkcpuiWinMfcImageRadioButton.h"
#include "vkcpuiWinMfcModalDialog.h"
#include "vkcpuiWinMfcPopupMenu.h"
#include "vkcpuiWinMfcTextButton.h"
#include "vkcpuiWinMfcTextLabel.h"
#include "vkcpuiWinMfcTextRadioButton.h"
#include "vkcpuiWinMfcTextField.h"
#include "vkcpuiWinMfcTextView.h"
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

CWnd* __WinMfcNativeControls::createPopupMenu(PopupMenu* owner, DWORD style, const RECT& rect, CWnd* parent,
                                              UINT id) {
    auto menu = std::make_unique<WinMfcPopupMenu>(owner);
    if (!menu->Create(style, rect, parent, id))
        return nullptr;
    return menu.release();
}

CWnd* __WinMfcNativeControls::createComboBox(ComboBox* owner, DWORD style, const RECT& rect, CWnd* parent,
                                             UINT id) {
    auto combo = std::make_unique<WinMfcComboBox>(owner);
    if (!combo->Create(style, rect, parent, id))
        return nullptr;
    return combo.release();
}

CWnd* __WinMfcNativeControls::createTextField(TextField* owner, DWORD style, const RECT& rect, CWnd* parent,
                                              UINT id) {
    auto field = std::make_unique<WinMfcTextField>(owner);
    return field->Create(style, rect, parent, id) ? field.release() : nullptr;
}

CWnd* __WinMfcNativeControls::createTextView(TextView* owner, DWORD style, const RECT& rect, CWnd* parent,
                                             UINT id) {
    auto view = std::make_unique<WinMfcTextView>(owner);
    return view->Create(style, rect, parent, id) ? view.release() : nullptr;
}

CWnd* __WinMfcNativeControls::createCustomWidget(CustomWidget* owner, DWORD style, const RECT& rect, CWnd* parent,
                                                 UINT id) {
    auto widget = std::make_unique<WinMfcCustomWidget>(owner);
    return widget->CreateEx(0, nullptr, nullptr, style, rect, parent, id) ? widget.release() : nullptr;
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

CDialog* __WinMfcNativeControls::newBorderlessPanel(BorderlessPanel* owner, CWnd* parent) {
    return new WinMfcBorderlessPanel(owner, parent);
}

} // namespace vkc::pui
