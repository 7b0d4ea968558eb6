/*
 * Keeps the one installed table of control makers and supplies the default makers a table
 * inherits. A widget gets the table from the getter and asks it for a control. A maker the table
 * does not override answers null, which the caller treats like a failed creation.
 */
#include "vkcpui__NativeControls.h"

namespace vkc::pui {

namespace {

// Not owned: installing another table deletes nothing, so the installer must set null before its
// table is destroyed, or later callers would reach a dead object.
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

CDialog* __NativeControls::newBorderlessPanel(BorderlessPanel*, CWnd*) {
    return nullptr;
}

CWnd* __NativeControls::createCustomWidget(CustomWidget*, DWORD, const RECT&, CWnd*, UINT) {
    return nullptr;
}

__NativeControls* __nativeControls() {
    return gControls;
}

void __setNativeControls(__NativeControls* controls) {
    gControls = controls;
}

} // namespace vkc::pui
