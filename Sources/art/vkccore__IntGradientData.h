// The shared record behind public gradient handles, registered under the host gradient handle.
#pragma once

#include <cstdint>

namespace vkc::aip {
class Gradient;
}

namespace vkc::core {

class __IntGradientData {
public:
    __IntGradientData() = default;
    __IntGradientData(const __IntGradientData&) = delete;
    __IntGradientData& operator=(const __IntGradientData&) = delete;
    // Deletes the host-side gradient.
    virtual ~__IntGradientData();

    int32_t refCount = 0;
    const void* key = nullptr;
    aip::Gradient* impl = nullptr; // owned
};

} // namespace vkc::core
