// The shared container behind window handles, listed in the core globals record's window registry by identifier.
#pragma once

#include <cstdint>

namespace vkc::core {

// What a window holds (platform kind, platform window, widgets, tab order) joins with the window classes.
class __IntWindowData {
public:
    __IntWindowData() = default;
    __IntWindowData(const __IntWindowData&) = delete;
    __IntWindowData& operator=(const __IntWindowData&) = delete;
    virtual ~__IntWindowData();
};

class __IntWindowContainer {
public:
    // Takes the next identifier of the process; the first container gets 1, none is reused.
    __IntWindowContainer();
    __IntWindowContainer(const __IntWindowContainer&) = delete;
    __IntWindowContainer& operator=(const __IntWindowContainer&) = delete;
    virtual ~__IntWindowContainer();

    uint32_t id = 0;
    int32_t key = 0; // the identifier as the registry keys it
    int32_t refCount = 1;
    __IntWindowData* data = nullptr; // owned
};

} // namespace vkc::core
