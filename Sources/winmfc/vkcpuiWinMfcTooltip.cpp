#include "vkcpuiWinMfcTooltip.h"

namespace vkc::pui {

WinMfcTooltip* WinMfcTooltip::shared = nullptr;

WinMfcTooltip::~WinMfcTooltip() {
    if (shared == this)
        shared = nullptr;
}

} // namespace vkc::pui
