/*
 * Collects text in memory and sends it out on each sync.
 */
#include "vkcutils__WinDebugBuf.h"

#include <windows.h>

namespace vkc::utils {

__WinDebugBuf::__WinDebugBuf() : std::stringbuf(std::ios_base::in | std::ios_base::out) {}

__WinDebugBuf::~__WinDebugBuf() {
    sync();
}

int __WinDebugBuf::sync() {
    const std::string text = str();
    OutputDebugStringA(text.c_str());
    // Without this reset the next sync would send the same text again.
    str(std::string());
    return 0;
}

} // namespace vkc::utils
