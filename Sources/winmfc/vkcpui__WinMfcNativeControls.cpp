/*
 * Makes the concrete Windows control behind each widget and hands it out as an MFC base class
 * pointer. The plain makers return an object whose window the caller still has to create; the
 * creating ones also make the window and return null when that fails. The table keeps no pointer
 * to any of these. What it does keep is one tooltip, made on request and shared by later calls.
 */
#include "vkcpui__WinMfcNativeControls.h"

#include "vkcpuiWinMfcBorderlessPanel.h"
#include "vkcpuiWinMfcBox.h"
#include "vkcpuiWinMfcCheckbox.h"
#include "vkcpuiWinMfcColorWell.h"
#include "vkcpuiWinMfcColumnView.h"
#include "vkcpuiWinMfcComboBox.h"
#include "vkcpuiWinMfcCustomWidget.h"
#include "vkcpuiWinMfcHierColumnView.h"
#include "vkcpuiWinMfcHierarchicalView.h"
#include "vkcpuiWinMfcImageButton.h"
#include "vkcpuiWinMfcImageLabel.h"
#include "vkcpuiWinMfcImageRadioButton.h"
#include "vkcpuiWinMfcListView.h"
#include "vkcpuiWinMfcModalDialog.h"
#include "vkcpuiWinMfcPopupMenu.h"
#include "vkcpuiWinMfcSlider.h"
#include "vkcpuiWinMfcStepper.h"
#include "vkcpuiWinMfcTextButton.h"
#include "vkcpuiWinMfcTextField.h"
#include "vkcpuiWinMfcTextLabel.h"
#include "vkcpuiWinMfcTextRadioButton.h"
#include "vkcpuiWinMfcTextView.h"
#include "vkcpuiWinMfcTooltip.h"
#include "vkcpuiWinMfcView.h"
#include "vkcpuiWinMfcWebView.h"
#include "vkcpui__WinMfcLifeToken.h"

namespace vkc::pui {

// Defined here, where WinMfcTooltip is a complete type: the unique_ptr member needs that to be
// able to delete it.
__WinMfcNativeControls::__WinMfcNativeControls() = default;

__WinMfcNativeControls::~__WinMfcNativeControls() {
    // The window goes while the tooltip object is still whole. Left to the base class destructor,
    // its last messages would no longer reach the tooltip's own overrides.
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

// The window is made here because the CWnd returned offers no Create with these four arguments.
CWnd* __WinMfcNativeControls::createPopupMenu(PopupMenu* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // Held by the smart pointer until the window exists, so a failed or throwing Create deletes
    // the object.
    auto menu = std::make_unique<WinMfcPopupMenu>(owner);
    if (!menu->Create(style, rect, parent, id))
        return nullptr;
    return menu.release();
}

CWnd* __WinMfcNativeControls::createComboBox(ComboBox* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    auto combo = std::make_unique<WinMfcComboBox>(owner);
    if (!combo->Create(style, rect, parent, id))
        return nullptr;
    return combo.release();
}

CListCtrl* __WinMfcNativeControls::newListView(ListView* owner) {
    return new WinMfcListView(owner);
}

CListCtrl* __WinMfcNativeControls::newColumnView(ColumnView* owner) {
    return new WinMfcColumnView(owner);
}

CWnd* __WinMfcNativeControls::createTextField(TextField* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    auto field = std::make_unique<WinMfcTextField>(owner);
    // The release is evaluated only after Create succeeded; otherwise the field is deleted on
    // return and the caller gets null.
    return field->Create(style, rect, parent, id) ? field.release() : nullptr;
}

CWnd* __WinMfcNativeControls::createTextView(TextView* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    auto view = std::make_unique<WinMfcTextView>(owner);
    return view->Create(style, rect, parent, id) ? view.release() : nullptr;
}

CHtmlView* __WinMfcNativeControls::createWebView(WebView* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // A raw pointer on purpose: an MFC view deletes itself when its window is destroyed, and a
    // smart pointer would then delete it a second time.
    auto* view = new WinMfcWebView(owner);
    // A window that failed after it was made has deleted the view with it; one refused earlier left it to us.
    const __LifeToken token = view->GetLifeToken();
    if (view->Create(nullptr, L"WinMfcWebView", style, rect, parent, id, nullptr))
        return view;
    // The token is a shared pointer held outside the view, so it can be read whether or not the
    // view still exists.
    if (__alive(token))
        delete view;
    return nullptr;
}

CWnd* __WinMfcNativeControls::newBox(Box* owner) {
    return new WinMfcBox(owner);
}

CButton* __WinMfcNativeControls::newColorWell(ColorWell* owner) {
    return new WinMfcColorWell(owner);
}

CSliderCtrl* __WinMfcNativeControls::newSlider(Slider* owner) {
    return new WinMfcSlider(owner);
}

CWnd* __WinMfcNativeControls::newStepper(Stepper* owner) {
    return new WinMfcStepper(owner);
}

CWnd* __WinMfcNativeControls::createCustomWidget(CustomWidget* owner, DWORD style, const RECT& rect, CWnd* parent,
                                                 UINT id) {
    auto widget = std::make_unique<WinMfcCustomWidget>(owner);
    // The null class name leaves the choice of window class to MFC's creation code.
    return widget->CreateEx(0, nullptr, nullptr, style, rect, parent, id) ? widget.release() : nullptr;
}

CWnd* __WinMfcNativeControls::createHierarchicalView(HierarchicalView* owner, DWORD exStyle, DWORD style,
                                                     const RECT& rect, CWnd* parent, UINT id) {
    auto tree = std::make_unique<WinMfcHierarchicalView>(owner);
    return tree->CreateEx(exStyle, style, rect, parent, id) ? tree.release() : nullptr;
}

CWnd* __WinMfcNativeControls::createHierColumnView(HierColumnView* owner, int headerHeight, DWORD exStyle, DWORD style,
                                                   const RECT& rect, CWnd* parent, UINT id) {
    // The header height goes to the constructor, so the object has it before CreateEx sends the
    // first window messages.
    auto tree = std::make_unique<WinMfcHierColumnView>(owner, headerHeight);
    return tree->CreateEx(exStyle, style, rect, parent, id) ? tree.release() : nullptr;
}

CHeaderCtrl* __WinMfcNativeControls::hierColumnViewHeader(CWnd* tree) {
    // A null pointer or a tree of another class fails the cast and gives null, so any window may
    // be asked.
    auto* columnTree = dynamic_cast<WinMfcHierColumnView*>(tree);
    return columnTree ? columnTree->header() : nullptr;
}

// Null until makeSharedTooltip has run; asking here does not make one.
CDialog* __WinMfcNativeControls::sharedTooltip() {
    return tooltip_.get();
}

CDialog* __WinMfcNativeControls::makeSharedTooltip(CWnd* parent) {
    // The parent counts on the first call only. Later calls return the existing tooltip and ignore
    // the parent they pass.
    if (!tooltip_)
        tooltip_ = std::make_unique<WinMfcTooltip>(parent);
    return tooltip_.get();
}

void __WinMfcNativeControls::setTooltipWidget(Widget* widget) {
    // Without a tooltip the widget is dropped, not remembered, so the tooltip has to be made
    // before this call.
    if (tooltip_)
        tooltip_->setWidget(widget);
}

Widget* __WinMfcNativeControls::tooltipWidget() {
    return tooltip_ ? tooltip_->widget() : nullptr;
}

// The view starts without a link to its interface window; setViewWindow supplies it afterwards.
CWnd* __WinMfcNativeControls::newView() {
    return new WinMfcView();
}

void __WinMfcNativeControls::setViewWindow(CWnd* view, Window* window) {
    // A null pointer or a window of another class is left alone.
    if (auto* winMfcView = dynamic_cast<WinMfcView*>(view))
        winMfcView->setWindow(window);
}

// Dialogs take their parent in the constructor, whereas the controls above are given theirs when
// the window is created.
CDialog* __WinMfcNativeControls::newModalDialog(ModalDialog* owner, CWnd* parent) {
    return new WinMfcModalDialog(owner, parent);
}

CDialog* __WinMfcNativeControls::newBorderlessPanel(BorderlessPanel* owner, CWnd* parent) {
    return new WinMfcBorderlessPanel(owner, parent);
}

} // namespace vkc::pui
