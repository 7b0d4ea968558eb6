/*
 * Deleting a menu item container frees its data, which in turn frees the callback.
 */
#include "vkccore__IntMenuItemContainer.h"

#include "vkccoreCallback.h"

namespace vkc::core {

__IntMenuItemData::~__IntMenuItemData() {
    delete callback;
}

__IntMenuItemContainer::~__IntMenuItemContainer() {
    delete data;
}

} // namespace vkc::core
