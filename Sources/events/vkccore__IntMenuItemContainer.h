// The shared records behind menu item and menu group handles, registered in the core globals record under the
// host's handle.
#pragma once

#include "HostMenuSuite.h"

#include <cstdint>

namespace vkc::core {

class Callback;

class __IntMenuItemData {
public:
    __IntMenuItemData(HostMenuItemHandle item, Callback* callback) : handle(item), callback(callback) {}
    __IntMenuItemData(const __IntMenuItemData&) = delete;
    __IntMenuItemData& operator=(const __IntMenuItemData&) = delete;
    virtual ~__IntMenuItemData();

    HostMenuItemHandle handle = nullptr;
    Callback* callback = nullptr; // owned
};

class __IntMenuItemContainer {
public:
    __IntMenuItemContainer() = default;
    __IntMenuItemContainer(const __IntMenuItemContainer&) = delete;
    __IntMenuItemContainer& operator=(const __IntMenuItemContainer&) = delete;
    virtual ~__IntMenuItemContainer();

    int32_t refCount = 1;
    HostMenuItemHandle key = nullptr;
    __IntMenuItemData* data = nullptr; // owned
};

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
