/*
 * Reads and edits a JSON object through wrappers that hold their own reference to a member's node,
 * with lookup and insertion kept in static helpers that work on any object node.
 */
#include "vkcplatPersistentDictionary.h"

namespace vkc::plat {

PersistentDictionary::PersistentDictionary(json::Node* node) : PersistentData(node, DictionaryType) {}

PersistentDictionary::PersistentDictionary(const PersistentItems* items, const std::string& key)
    : PersistentData(json::newNode(json::ObjectType, key), DictionaryType) {
    if (items) {
        for (PersistentData* item : *items) {
            // An item that add refuses is skipped silently: of two items under the same key, the
            // first stays.
            add(item);
        }
    }
}

PersistentData* PersistentDictionary::__getMember(json::Node* object, const std::string& key) {
    return object ? __wrap(object->member(key)) : nullptr;
}

bool PersistentDictionary::__addMember(json::Node* object, PersistentData* value) {
    return object && value && object->insert(value->__nodePtr());
}

bool PersistentDictionary::add(PersistentData* value) {
    return __addMember(__nodePtr(), value);
}

PersistentData* PersistentDictionary::get(const std::string& key) {
    return __getMember(__nodePtr(), key);
}

PersistentData* PersistentDictionary::remove(const std::string& key) {
    PersistentData* found = get(key);
    if (found) {
        // The wrapper got its own reference from get, so the node outlives its removal from the
        // object.
        __nodePtr()->removeMember(found->__nodePtr());
    }
    return found;
}

} // namespace vkc::plat
