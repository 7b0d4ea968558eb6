// The shared record behind public artboard handles, registered under the artboard's index.
#pragma once

#include <cstdint>

namespace vkc::aip {
class Artboard;
}

namespace vkc::core {

class __IntArtboardData {
public:
    __IntArtboardData() = default;
    __IntArtboardData(const __IntArtboardData&) = delete;
    __IntArtboardData& operator=(const __IntArtboardData&) = delete;
    // Deletes the host-side artboard.
    virtual ~__IntArtboardData();

    int32_t refCount = 0;
    // No artboard has index -2.
    int32_t key = -2;
    aip::Artboard* impl = nullptr; // owned
};

} // namespace vkc::core
