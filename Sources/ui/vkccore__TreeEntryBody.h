// What tree entries with and without columns share: the record that owns an entry's platform node and its child
// handles, the counted container around it, and the walk over children (count, copies, subtree test, push, pop and
// linking the nodes' child lists). Entry is the public entry class and befriends __TreeEntryBody; Node its platform
// node, whose `children` list holds the children's own nodes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace vkc::core {

template <class Entry, class Node> class __IntTreeNodeData {
public:
    // Takes the node over.
    explicit __IntTreeNodeData(Node* node) : node(node) {}
    __IntTreeNodeData(const __IntTreeNodeData&) = delete;
    __IntTreeNodeData& operator=(const __IntTreeNodeData&) = delete;
    // The node's list holds the children's own nodes: it is emptied before the child handles and the node go.
    virtual ~__IntTreeNodeData() {
        if (node)
            node->children.clear();
        for (Entry* child : children)
            delete child;
        for (Entry* child : popped)
            delete child;
        delete node;
    }

    Node* node = nullptr;         // owned
    std::vector<Entry*> children; // owned handles
    // Popped children: a shown tree may still point at their nodes until its view relinks, so they live as long as
    // this entry does.
    std::vector<Entry*> popped; // owned handles
};

template <class Data> class __IntTreeNodeContainer {
public:
    // Takes the next identifier of its kind in the process; the first container gets 1, none is reused.
    __IntTreeNodeContainer() : id(++lastID), key(int32_t(id)) {}
    __IntTreeNodeContainer(const __IntTreeNodeContainer&) = delete;
    __IntTreeNodeContainer& operator=(const __IntTreeNodeContainer&) = delete;
    virtual ~__IntTreeNodeContainer() { delete data; }

    static inline uint32_t lastID = 0;

    uint32_t id = 0;
    int32_t key = 0; // the identifier as the registry keys it
    int32_t refCount = 1;
    Data* data = nullptr; // owned; null for an empty entry
};

template <class Entry> struct __TreeEntryBody {
    template <class C> static auto* nodeIn(const C* container) {
        return container && container->data ? container->data->node : nullptr;
    }

    static uint32_t childCount(const Entry& entry) {
        return nodeIn(entry.container_) ? static_cast<uint32_t>(entry.container_->data->children.size()) : 0;
    }

    // A new handle sharing the child at `index`; null past the end.
    static Entry* childAt(const Entry& entry, uint32_t index) {
        if (index >= childCount(entry))
            return nullptr;
        const Entry* child = entry.container_->data->children[index];
        return child ? new Entry(*child) : nullptr;
    }

    // True when `wanted` is `entry` or lies in its subtree; false for an empty entry.
    static bool contains(const Entry& entry, const Entry& wanted) {
        if (!nodeIn(entry.container_))
            return false;
        if (entry.container_ == wanted.container_)
            return true;
        for (const Entry* child : entry.container_->data->children)
            if (child && contains(*child, wanted))
                return true;
        return false;
    }

    // An entry inside its own subtree would give the platform tree no end.
    static bool pushChild(Entry& entry, const Entry& child) {
        if (!nodeIn(entry.container_) || child.isEmpty() || contains(child, entry))
            return false;
        entry.container_->data->children.push_back(new Entry(child));
        return true;
    }

    static bool popChild(Entry& entry, Entry& out) {
        if (childCount(entry) == 0)
            return false;
        const std::unique_ptr<Entry> last(childAt(entry, childCount(entry) - 1));
        if (!last)
            return false;
        // The popped handle stays with this entry until it goes, so the child's node outlives any tree still
        // showing it.
        auto& data = *entry.container_->data;
        data.popped.push_back(data.children.back());
        data.children.pop_back();
        out = *last;
        return true;
    }

    // Rebuilds the node's child list from the current children, depth first. The list is emptied without freeing
    // anything (the nodes belong to their entries), so children popped since the last linking drop out; a child
    // whose identifier an earlier sibling already has is left out with its subtree.
    static void linkChildren(const Entry& entry) {
        auto* parent = nodeIn(entry.container_);
        if (!parent)
            return;
        parent->children.clear();
        // The identifiers linked so far, so that a wide level is linked in linear time.
        std::unordered_set<std::string> linked;
        for (const Entry* child : entry.container_->data->children) {
            auto* node = child ? nodeIn(child->container_) : nullptr;
            if (!node || !linked.insert(node->id()).second)
                continue;
            parent->children.pushBack(node);
            linkChildren(*child);
        }
    }
};

} // namespace vkc::core
