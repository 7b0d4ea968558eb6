// String buffer whose flushes go to the system debugger output.
#pragma once

#include <sstream>

namespace vkc::utils {

class __WinDebugBuf : public std::stringbuf {
public:
    __WinDebugBuf();
    // Sends what was not yet flushed.
    ~__WinDebugBuf() override;

protected:
    // Hands the text inserted since the last sync to OutputDebugStringA in one call (the system cuts it at the
    // first zero byte), then starts empty again.
    int sync() override;
};

} // namespace vkc::utils
