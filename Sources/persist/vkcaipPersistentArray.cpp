/*
 * Gives a JSON array host-aware element access without state of its own. get() fetches the
 * element's node and lets wrapHostNode choose the class from its keys, while the array and
 * dictionary getters forward to the inherited host pairs.
 */
#include "vkcaipPersistentArray.h"

#include "vkcaipHostValueKinds.h"
#include "vkcaipPersistentDictionary.h"

namespace vkc::aip {

PersistentArray::PersistentArray(json::Node* node) : plat::PersistentArray(node) {}

PersistentArray::PersistentArray(const plat::PersistentItems* items, const std::string& key)
    : plat::PersistentArray(items, key) {}

plat::PersistentData* PersistentArray::get(uint32_t index) {
    // The reference element() returns passes to wrapHostNode, so nothing is released here. Without
    // a node the result is null.
    return __nodePtr() ? wrapHostNode(__nodePtr()->element(index)) : nullptr;
}

PersistentArray* PersistentArray::getArray(uint32_t index) {
    return hostArray(index);
}

PersistentArray* PersistentArray::getOrCreateArray(uint32_t index, const plat::PersistentItems* items) {
    return hostOrCreateArray(index, items);
}

plat::PersistentDictionary* PersistentArray::getDictionary(uint32_t index) {
    return hostDictionary(index);
}

plat::PersistentDictionary* PersistentArray::getOrCreateDictionary(uint32_t index, const plat::PersistentItems* items) {
    return hostOrCreateDictionary(index, items);
}

} // namespace vkc::aip
