// The shared containers behind widget-group and tab-order handles, listed in the core globals record's registries
// by identifier.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

namespace vkc::pui {
class TabOrder;
}

namespace vkc::core {

class Widget;

class __IntWidgetGroupData {
public:
    __IntWidgetGroupData() = default;
    __IntWidgetGroupData(const __IntWidgetGroupData&) = delete;
    __IntWidgetGroupData& operator=(const __IntWidgetGroupData&) = delete;
    virtual ~__IntWidgetGroupData();

    std::vector<Widget*> members; // owned clones, in order of addition
};

class __IntWidgetGroupContainer {
public:
    // Takes the next group identifier of the process, from 1, never reused.
    __IntWidgetGroupContainer();
    __IntWidgetGroupContainer(const __IntWidgetGroupContainer&) = delete;
    __IntWidgetGroupContainer& operator=(const __IntWidgetGroupContainer&) = delete;
    virtual ~__IntWidgetGroupContainer();

    uint32_t id = 0;
    int32_t key = 0;
    int32_t refCount = 1;
    __IntWidgetGroupData* data = nullptr; // owned
};

class __IntTabOrderData {
public:
    __IntTabOrderData();
    __IntTabOrderData(const __IntTabOrderData&) = delete;
    __IntTabOrderData& operator=(const __IntTabOrderData&) = delete;
    // The clones, then the interface-layer order (which lets go of the widgets it still lists).
    virtual ~__IntTabOrderData();

    pui::TabOrder* platformOrder = nullptr; // owned
    std::list<Widget*> members;             // owned clones, in focus order
};

class __IntTabOrderContainer {
public:
    // Takes the next tab-order identifier of the process, from 1, never reused.
    __IntTabOrderContainer();
    __IntTabOrderContainer(const __IntTabOrderContainer&) = delete;
    __IntTabOrderContainer& operator=(const __IntTabOrderContainer&) = delete;
    virtual ~__IntTabOrderContainer();

    uint32_t id = 0;
    int32_t key = 0;
    int32_t refCount = 1;
    __IntTabOrderData* data = nullptr; // owned
};

} // namespace vkc::core
