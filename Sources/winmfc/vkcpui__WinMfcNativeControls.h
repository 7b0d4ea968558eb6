// The Windows controls' table of makers, installed by the interface layer's start-up: the widget layer asks it for
// each new control object and creates the window through the control's MFC base class.
#pragma once

#include "vkcpui__NativeControls.h"

#include <memory>

namespace vkc::pui {

class WinMfcTooltip;

class __WinMfcNativeControls : public __NativeControls {
public:
    __WinMfcNativeControls();
    __WinMfcNativeControls(const __WinMfcNativeControls&) = delete;
    __WinMfcNativeControls& operator=(const __WinMfcNativeControls&) = delete;
    // Destroys the shared tooltip window and deletes its object.
    ~__WinMfcNativeControls() override;

    CButton* newTextButton(Button* owner) override;
    CButton* newImageButton(Button* owner) override;
    CButton* newTextLabel(Label* owner) override;
    CButton* newImageLabel(Label* owner) override;
    CButton* newCheckbox(Checkbox* owner) override;
    CButton* newTextRadioButton(RadioButton* owner) override;
    CButton* newImageRadioButton(RadioButton* owner) override;

    CWnd* createPopupMenu(PopupMenu* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    CWnd* createComboBox(ComboBox* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    CWnd* createTextField(TextField* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    CWnd* createTextView(TextView* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    CWnd* createCustomWidget(CustomWidget* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

    CWnd* newView() override;
    void setViewWindow(CWnd* view, Window* window) override;

    CDialog* newModalDialog(ModalDialog* owner, CWnd* parent) override;
    CDialog* newBorderlessPanel(BorderlessPanel* owner, CWnd* parent) override;

    CDialog* sharedTooltip() override;
    CDialog* makeSharedTooltip(CWnd* parent) override;
    void setTooltipWidget(Widget* widget) override;
    Widget* tooltipWidget() override;

private:
    // Made once by the first widget's creation; destroyed with its window when the table goes.
    std::unique_ptr<WinMfcTooltip> tooltip_;
};

} // namespace vkc::pui
