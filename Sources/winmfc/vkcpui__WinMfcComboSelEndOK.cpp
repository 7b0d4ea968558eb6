/*
 * Keeps the registered number in one variable that the functions hand out; a failed registration
 * leaves the value already there.
 */
#include "vkcpui__WinMfcComboSelEndOK.h"

namespace vkc::pui {

namespace {

UINT gComboSelEndOK = 0;

} // namespace

UINT __registerComboSelEndOKMessage() {
    if (const UINT number = RegisterWindowMessageW(kComboSelEndOKMessageName))
        gComboSelEndOK = number;
    return gComboSelEndOK;
}

UINT __comboSelEndOKMessage() {
    return gComboSelEndOK;
}

const UINT& __comboSelEndOKMessageNumber() {
    return gComboSelEndOK;
}

} // namespace vkc::pui
