// The shared record behind menu group handles, registered in the core globals record under the host's group.
#pragma once

#include "HostMenuSuite.h"

#include <cstdint>

namespace vkc::core {

class __IntMenuGroupData {
public:
    __IntMenuGroupData(HostMenuGroupHandle group, HostMenuItemHandle item) : group(group), item(item) {}
    virtual ~__IntMenuGroupData();

    HostMenuGroupHandle group = nullptr;
    // The item the group hangs under as submenu, or the one the host lists under the group's own name.
    HostMenuItemHandle item = nullptr;
};

class __IntMenuGroupContainer {
public:
    __IntMenuGroupContainer() = default;
    __IntMenuGroupContainer(const __IntMenuGroupContainer&) = delete;
    __IntMenuGroupContainer& operator=(const __IntMenuGroupContainer&) = delete;
    virtual ~__IntMenuGroupContainer();

    int32_t refCount = 1;
    HostMenuGroupHandle key = nullptr;
    __IntMenuGroupData* data = nullptr; // owned
};

} // namespace vkc::core
