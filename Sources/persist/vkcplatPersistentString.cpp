/*
 * Reads and writes the text of a JSON node, giving an empty string or false when the value has no
 * node.
 */
#include "vkcplatPersistentString.h"

namespace vkc::plat {

PersistentString::PersistentString(json::Node* node) : PersistentData(node, StringType) {}

PersistentString::PersistentString(const std::string& value, const std::string& key)
    : PersistentData(json::newStringNode(key, value), StringType) {}

std::string PersistentString::value() const {
    return __nodePtr() ? __nodePtr()->valueAsString() : std::string();
}

bool PersistentString::setValue(const std::string& value) {
    return __nodePtr() && __nodePtr()->setString(value);
}

} // namespace vkc::plat
