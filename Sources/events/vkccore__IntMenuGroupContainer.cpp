/*
 * Deleting a menu group container here also frees the data it owns.
 */
#include "vkccore__IntMenuGroupContainer.h"

namespace vkc::core {

__IntMenuGroupData::~__IntMenuGroupData() = default;

__IntMenuGroupContainer::~__IntMenuGroupContainer() {
    delete data;
}

} // namespace vkc::core
