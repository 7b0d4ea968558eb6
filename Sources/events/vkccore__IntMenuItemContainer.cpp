#include "vkccore__IntMenuItemContainer.h"

#include "vkccoreCallback.h"

namespace vkc::core {

__IntMenuItemData::~__IntMenuItemData() {
    delete callback;
}

__IntMenuItemContainer::~__IntMenuItemContainer() {
    delete data;
}

__IntMenuGroupData::~__IntMenuGroupData() = default;

__IntMenuGroupContainer::~__IntMenuGroupContainer() {
    delete data;
}

} // namespace vkc::core
