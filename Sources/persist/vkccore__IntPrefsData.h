// The record the preferences handles share: the document's "Prefs" node and the document loaded from the file.
#pragma once

#include <cstdint>

namespace vkc::aip {
class Preferences;
}
namespace vkc::json {
class Node;
}

namespace vkc::core {

class __IntPrefsData {
public:
    // Count 0, no node, no document.
    __IntPrefsData() = default;
    // Holds one reference to `node` (taken over) and owns `document`.
    __IntPrefsData(json::Node* node, aip::Preferences* document) : node(node), document(document) {}
    __IntPrefsData(const __IntPrefsData&) = delete;
    __IntPrefsData& operator=(const __IntPrefsData&) = delete;
    // Deletes the document (and with it the file's root), then releases the node.
    virtual ~__IntPrefsData();

    int32_t refCount = 0;
    json::Node* node = nullptr;
    aip::Preferences* document = nullptr;
};

} // namespace vkc::core
