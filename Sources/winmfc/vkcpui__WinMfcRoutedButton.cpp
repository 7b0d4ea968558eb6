/*
 * Adds one handler to the shared routing: it reports the erase as done without drawing anything.
 */
#include "vkcpui__WinMfcRoutedButton.h"

namespace vkc::pui {

BEGIN_MESSAGE_MAP(__WinMfcRoutedButton, __WinMfcRoutedControl<CButton>)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

__WinMfcRoutedButton::~__WinMfcRoutedButton() = default;

BOOL __WinMfcRoutedButton::OnEraseBkgnd(CDC*) {
    return TRUE;
}

} // namespace vkc::pui
