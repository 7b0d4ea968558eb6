// The record the preference handles share: the value's JSON node and the persistent value that reads it.
#pragma once

#include <cstdint>

namespace vkc::json {
class Node;
}
namespace vkc::plat {
class PersistentData;
}

namespace vkc::core {

class __IntPrefData {
public:
    // Count 0, no node, no value.
    __IntPrefData() = default;
    // Holds one reference to `node` (taken over) and owns `value`.
    __IntPrefData(json::Node* node, plat::PersistentData* value) : node(node), value(value) {}
    __IntPrefData(const __IntPrefData&) = delete;
    __IntPrefData& operator=(const __IntPrefData&) = delete;
    // Deletes the value and releases the node.
    virtual ~__IntPrefData();

    int32_t refCount = 0;
    json::Node* node = nullptr;
    plat::PersistentData* value = nullptr;
};

} // namespace vkc::core
