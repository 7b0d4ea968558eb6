#include "vkcpui__NativeControls.h"

namespace vkc::pui {

namespace {

__NativeControls* gControls = nullptr;

} // namespace

__NativeControls::~__NativeControls() = default;

CButton* __NativeControls::newTextLabel(Label*) {
    return nullptr;
}

CButton* __NativeControls::newImageLabel(Label*) {
    return nullptr;
}

CButton* __NativeControls::newCheckbox(Checkbox*) {
    return nullptr;
}

CButton* __NativeControls::newTextRadioButton(RadioButton*) {
    return nullptr;
}

CButton* __NativeControls::newImageRadioButton(RadioButton*) {
    return nullptr;
}

CWnd* __NativeControls::createTextField(TextField*, DWORD, const RECT&, CWnd*, UINT) {
    return nullptr;
}

CWnd* __NativeControls::createTextView(TextView*, DWORD, const RECT&, CWnd*, UINT) {
    return nullptr;
}

CWnd* __NativeControls::createPopupMenu(PopupMenu*, DWORD, const RECT&, CWnd*, UINT) {
    return nullptr;
}

CWnd* __NativeControls::createComboBox(ComboBox*, DWORD, const RECT&, CWnd*, UINT) {
    return nullptr;
}

CHtmlView* __NativeControls::createWebView(WebView*, DWORD, const RECT&, CWnd*, UINT) {
    return nullptr;
}

CWnd* __NativeControls::createHierarchicalView(HierarchicalView*, DWORD, DWORD, const RECT&, CWnd*, UINT) {
    return nullptr;
}

CWnd* __NativeControls::createHierColumnView(HierColumnView*, int, DWORD, DWORD, const RECT&, CWnd*, UINT) {
    return nullptr;
}

CHeaderCtrl* __NativeControls::hierColumnViewHeader(CWnd*) {
    return nullptr;
}

CListCtrl* __NativeControls::newListView(ListView*) {
    return nullptr;
}

CListCtrl* __NativeControls::newColumnView(ColumnView*) {
    return nullptr;
}

CDialog* __NativeControls::newBorderlessPanel(BorderlessPanel*, CWnd*) {
    return nullptr;
}

CWnd* __NativeControls::createCustomWidget(CustomWidget*, DWORD, const RECT&, CWnd*, UINT) {
    return nullptr;
}

CWnd* __NativeControls::newBox(Box*) {
    return nullptr;
}

CButton* __NativeControls::newColorWell(ColorWell*) {
    return nullptr;
}

CSliderCtrl* __NativeControls::newSlider(Slider*) {
    return nullptr;
}

CWnd* __NativeControls::newStepper(Stepper*) {
    return nullptr;
}

__NativeControls* __nativeControls() {
    return gControls;
}

void __setNativeControls(__NativeControls* controls) {
    gControls = controls;
}

} // namespace vkc::pui
