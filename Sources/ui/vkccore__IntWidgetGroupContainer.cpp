/*
 * Numbers widget groups and tab orders and tears them down: a container deletes its data record,
 * which in turn deletes the member clones it owns.
 */
#include "vkccore__IntWidgetGroupContainer.h"

#include "vkccoreWidget.h"
#include "vkcpuiTabOrder.h"

namespace vkc::core {

namespace {
// Groups and tab orders count apart, so a group and a tab order may both carry identifier 1.
uint32_t gLastGroupId = 0;
uint32_t gLastTabOrderId = 0;
} // namespace

__IntWidgetGroupData::~__IntWidgetGroupData() {
    for (Widget* member : members)
        delete member;
    members.clear();
}

__IntWidgetGroupContainer::__IntWidgetGroupContainer() : id(++gLastGroupId), key(int32_t(id)) {}

__IntWidgetGroupContainer::~__IntWidgetGroupContainer() {
    delete data;
}

__IntTabOrderData::__IntTabOrderData() : platformOrder(new pui::TabOrder()) {}

__IntTabOrderData::~__IntTabOrderData() {
    for (Widget* member : members)
        delete member;
    members.clear();
    delete platformOrder;
    platformOrder = nullptr;
}

__IntTabOrderContainer::__IntTabOrderContainer() : id(++gLastTabOrderId), key(int32_t(id)) {}

__IntTabOrderContainer::~__IntTabOrderContainer() {
    delete data;
}

} // namespace vkc::core
