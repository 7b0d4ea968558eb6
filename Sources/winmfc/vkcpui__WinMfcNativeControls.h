// The Windows controls' table of makers, installed by the interface layer's start-up: the widget layer asks it for
// each new control object and creates the window through the control's MFC base class.
#pragma once

#include "vkcpui__NativeControls.h"

namespace vkc::pui {

class __WinMfcNativeControls : public __NativeControls {
public:
    __WinMfcNativeControls() = default;
    __WinMfcNativeControls(const __WinMfcNativeControls&) = delete;
    __WinMfcNativeControls& operator=(const __WinMfcNativeControls&) = delete;
    ~__WinMfcNativeControls() override;

    CButton* newTextButton(Button* owner) override;
    CButton* newImageButton(Button* owner) override;

    CWnd* newView() override;
    void setViewWindow(CWnd* view, Window* window) override;

    CDialog* newModalDialog(ModalDialog* owner, CWnd* parent) override;

    CDialog* sharedTooltip() override;
    CDialog* makeSharedTooltip(CWnd* parent) override;
    void setTooltipWidget(Widget* widget) override;
    Widget* tooltipWidget() override;
};

} // namespace vkc::pui
