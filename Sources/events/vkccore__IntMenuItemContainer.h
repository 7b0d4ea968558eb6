// The shared record behind menu item handles, registered in the core globals record under the host's item.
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

} // namespace vkc::core
