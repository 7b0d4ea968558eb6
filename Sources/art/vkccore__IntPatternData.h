// The shared record behind public pattern and symbol handles, registered under the host pattern handle. Whichever
// handle is made first for a host pattern decides whether the implementation is a plain pattern or a symbol.
#pragma once

#include <cstdint>

namespace vkc::aip {
class Pattern;
}

namespace vkc::core {

class __IntPatternData {
public:
    __IntPatternData() = default;
    __IntPatternData(const __IntPatternData&) = delete;
    __IntPatternData& operator=(const __IntPatternData&) = delete;
    // Deletes the host-side pattern.
    virtual ~__IntPatternData();

    int32_t refCount = 0;
    const void* key = nullptr;
    aip::Pattern* impl = nullptr; // owned
};

} // namespace vkc::core
