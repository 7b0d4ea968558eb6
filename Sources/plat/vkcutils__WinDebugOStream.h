// Output stream to the system debugger output: every output operation is flushed, so each insertion reaches the
// debugger as one chunk.
#pragma once

#include "vkcutils__WinDebugBuf.h"

#include <ostream>

namespace vkc::utils {

class __WinDebugOStream : public std::ostream {
public:
    // Without a buffer (allocation failed) the stream is bad and writes nothing.
    __WinDebugOStream();
    // Deleting the buffer sends what it still holds.
    ~__WinDebugOStream() override;

    __WinDebugOStream(const __WinDebugOStream&) = delete;
    __WinDebugOStream& operator=(const __WinDebugOStream&) = delete;

private:
    __WinDebugBuf* _buf;
};

// The module's own stream, alive from static initialisation to unload.
extern __WinDebugOStream __winDebugStream;

} // namespace vkc::utils
