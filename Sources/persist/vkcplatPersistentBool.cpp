/*
 * Reads and writes a boolean through the node held by the base class; with a null node, reads give
 * false and writes fail.
 */
#include "vkcplatPersistentBool.h"

namespace vkc::plat {

PersistentBool::PersistentBool(json::Node* node) : PersistentData(node, BoolType) {}

PersistentBool::PersistentBool(bool value, const std::string& key)
    : PersistentData(json::newBoolNode(key, value), BoolType) {}

bool PersistentBool::value() const {
    return __nodePtr() && __nodePtr()->boolValue();
}

bool PersistentBool::setValue(bool value) {
    return __nodePtr() && __nodePtr()->setBool(value);
}

} // namespace vkc::plat
