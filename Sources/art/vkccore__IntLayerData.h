// The shared record behind public layer handles, registered under the host layer handle.
#pragma once

#include "HostLayerSuites.h"

#include <cstdint>

namespace vkc::aip {
class Layer;
}

namespace vkc::core {

class __IntLayerData {
public:
    __IntLayerData() = default;
    __IntLayerData(const __IntLayerData&) = delete;
    __IntLayerData& operator=(const __IntLayerData&) = delete;
    // Deletes the host-side layer.
    virtual ~__IntLayerData();

    int32_t refCount = 0;
    HostLayerHandle key = nullptr;
    aip::Layer* impl = nullptr; // owned
};

} // namespace vkc::core
