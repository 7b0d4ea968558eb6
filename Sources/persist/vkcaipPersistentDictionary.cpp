/*
 * Gives a JSON object host-aware member access without state of its own. get() goes through a
 * static lookup that works on a bare node, and wrapHostNode chooses the class from the member's
 * keys. The array and dictionary getters forward to the inherited host pairs, with a string key as
 * the selector.
 */
#include "vkcaipPersistentDictionary.h"

#include "vkcaipHostValueKinds.h"

namespace vkc::aip {

PersistentDictionary::PersistentDictionary(json::Node* node) : plat::PersistentDictionary(node) {}

PersistentDictionary::PersistentDictionary(const plat::PersistentItems* items, const std::string& key)
    : plat::PersistentDictionary(items, key) {}

plat::PersistentData* PersistentDictionary::__getHostMember(json::Node* object, const std::string& key) {
    // The reference member() returns passes to wrapHostNode, so nothing is released here. A null
    // object gives null without a lookup.
    return object ? wrapHostNode(object->member(key)) : nullptr;
}

plat::PersistentData* PersistentDictionary::get(const std::string& key) {
    return __getHostMember(__nodePtr(), key);
}

PersistentArray* PersistentDictionary::getArray(const std::string& key) {
    return hostArray(key);
}

PersistentArray* PersistentDictionary::getOrCreateArray(const std::string& key, const plat::PersistentItems* items) {
    return hostOrCreateArray(key, items);
}

PersistentDictionary* PersistentDictionary::getDictionary(const std::string& key) {
    return hostDictionary(key);
}

PersistentDictionary* PersistentDictionary::getOrCreateDictionary(const std::string& key,
                                                                  const plat::PersistentItems* items) {
    return hostOrCreateDictionary(key, items);
}

} // namespace vkc::aip
