/*
 * Builds the debugger stream, which owns its buffer.
 */
#include "vkcutils__WinDebugOStream.h"

#include <new>

namespace vkc::utils {

__WinDebugOStream::__WinDebugOStream() : std::ostream(nullptr), _buf(new (std::nothrow) __WinDebugBuf()) {
    init(_buf);
    setf(std::ios_base::unitbuf);
}

__WinDebugOStream::~__WinDebugOStream() {
    // Detached first, so the stream keeps no pointer to a deleted buffer.
    rdbuf(nullptr);
    delete _buf;
}

__WinDebugOStream __winDebugStream;

} // namespace vkc::utils
