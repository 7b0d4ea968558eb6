/*
 * Deletes the value while the record's reference still holds its node.
 */
#include "vkccore__IntPrefData.h"

#include "vkcjsonNode.h"
#include "vkcplatPersistentData.h"

namespace vkc::core {

__IntPrefData::~__IntPrefData() {
    delete value;
    json::releaseNodeRef(node);
}

} // namespace vkc::core
