// What the two tree widgets share about their nodes: the top-level list and the selected index path, parents linked
// from the children, index paths checked against the lists, and the native tree filled from the nodes. `Node` is
// the widget's node class (children in a `children` vector, `__setParent`, `isExpanded`).
#pragma once

#include "vkccore__PlatformTypes.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcutilsVector.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vkc::pui {

// Sends TVM_EXPAND for an item with `flag` raised, so the control's report runs no owner callback.
void __expandByProgram(HWND tree, HTREEITEM item, __FlagScope::Flag flag);

// Selects `item` (null: nothing) with the by-program flag raised, so the control's report runs no owner callback.
void __selectItemByProgram(HWND tree, HTREEITEM item);

// Runs `fill` with the by-program flag raised and puts the vertical scroll position back after it.
void __refillKeepingScroll(HWND tree, const std::function<void()>& fill);

// The native calls of __TreeEntries, kept out of the header so that it brings no platform header.
// The native item of `path`: the first root item stepped along its siblings, then down level by level.
HTREEITEM __treeItemAtPath(HWND tree, const std::vector<int32_t>& path);
// Whether `item` carries a node (a non-zero item parameter).
bool __treeItemHasNode(HWND tree, HTREEITEM item);
// Deletes every native item with `refilling` raised.
void __clearTree(HWND tree, bool& refilling);
// Inserts one item under `parent` (null: at the top) after `previous` (null: first) carrying `node`; null when refused.
HTREEITEM __insertTreeItem(HWND tree, HTREEITEM parent, HTREEITEM previous, std::wstring text, bool hasChildren,
                           const void* node);

// The node `path` leads to from the top-level nodes `top`: null for an empty path, an index outside its level or a
// null node on the way.
template <class Node> Node* __nodeAtPath(const utils::Vector<Node*>& top, const std::vector<int32_t>& path) {
    if (path.empty())
        return nullptr;
    const utils::Vector<Node*>* level = &top;
    Node* node = nullptr;
    for (int32_t index : path) {
        if (index < 0 || static_cast<size_t>(index) >= level->size())
            return nullptr;
        node = level->at(static_cast<size_t>(index));
        if (!node)
            return nullptr;
        level = &node->children;
    }
    return node;
}

// The index path of `node`: its position among its parent's children (the first equal pointer), level by level up
// to its position among the top-level nodes `top`. Empty when the node is null or missing from any list on the
// way: a shorter path would name another node.
template <class Node> std::vector<int32_t> __indexPathOf(const Node* node, const utils::Vector<Node*>& top) {
    auto position = [](const utils::Vector<Node*>& list, const Node* wanted) -> int32_t {
        for (size_t i = 0; i < list.size(); ++i)
            if (list.at(i) == wanted)
                return static_cast<int32_t>(i);
        return -1;
    };
    std::vector<int32_t> path;
    if (!node)
        return path;
    for (const Node* parent = node->parent(); parent; node = parent, parent = node->parent()) {
        const int32_t index = position(parent->children, node);
        if (index < 0)
            return {};
        path.insert(path.begin(), index);
    }
    const int32_t index = position(top, node);
    if (index < 0)
        return {};
    path.insert(path.begin(), index);
    return path;
}

// Appends to `copy` a clone of each non-null child of `source`, each with clones of its own children, in order.
template <class Node> void __cloneChildren(const Node& source, Node& copy) {
    for (const Node* child : source.children) {
        if (!child)
            continue;
        auto* clone = static_cast<Node*>(child->clone());
        copy.children.pushBack(clone);
        __cloneChildren(*child, *clone);
    }
}

template <class Node> class __TreeEntries {
public:
    using Nodes = utils::Vector<Node*>;

    __TreeEntries() : entries_(std::make_unique<Nodes>()) {}
    __TreeEntries(const __TreeEntries&) = delete;
    __TreeEntries& operator=(const __TreeEntries&) = delete;

    Nodes* entries() { return entries_.get(); }
    const Nodes* entries() const { return entries_.get(); }
    std::vector<int32_t>& path() { return path_; }
    const std::vector<int32_t>& path() const { return path_; }

    // When `deleteOld`, deletes every held top-level node (with its subtree) that `nodes` does not hold again; then
    // holds `nodes` as they are. `nodes` may be the held list itself.
    void setEntries(const Nodes& nodes, bool deleteOld) {
        const Nodes kept(nodes);
        if (deleteOld) {
            for (Node* node : *entries_)
                if (!kept.contains(node))
                    delete node;
        }
        entries_->clear();
        for (Node* node : kept)
            entries_->pushBack(node);
    }

    void deleteAll() {
        for (Node* node : *entries_)
            delete node;
        entries_->clear();
    }

    void linkParents() {
        for (Node* node : *entries_)
            linkParent(nullptr, node);
    }

    // Gives `node` (null ignored) the parent `parent`, and every node of its subtree its own parent.
    static void linkParent(Node* parent, Node* node) {
        if (!node)
            return;
        node->__setParent(parent);
        for (Node* child : node->children)
            linkParent(node, child);
    }

    // The node `path` leads to, or null.
    Node* nodeAt(const std::vector<int32_t>& path) const { return __nodeAtPath(*entries_, path); }

    // The index path of the first node of each level whose `key` (a string of a node: its identifier, its text)
    // equals that level's element of `keys`; empty when `keys` is empty or a level has no match.
    template <class Key> std::vector<int32_t> matchPath(const std::vector<std::string>& keys, Key key) const {
        std::vector<int32_t> path;
        const Nodes* level = entries_.get();
        for (const std::string& wanted : keys) {
            const Node* found = nullptr;
            for (size_t i = 0; i < level->size() && !found; ++i) {
                const Node* node = level->at(i);
                if (node && key(*node) == wanted) {
                    found = node;
                    path.push_back(static_cast<int32_t>(i));
                }
            }
            if (!found)
                return {};
            level = &found->children;
        }
        return path;
    }

    // The `key` of every node along the stored path, top level first; empty when the path leads to no node.
    template <class Key> std::vector<std::string> keysAlongPath(Key key) const {
        if (!nodeAt(path_))
            return {};
        std::vector<std::string> keys;
        const Nodes* level = entries_.get();
        for (int32_t index : path_) {
            const Node* node = level->at(static_cast<size_t>(index));
            keys.push_back(key(*node));
            level = &node->children;
        }
        return keys;
    }

    // Deep copies of the top-level nodes, each with its whole subtree; null nodes are left out.
    Nodes cloneAll() const {
        Nodes clones;
        for (const Node* node : *entries_) {
            if (!node)
                continue;
            auto* clone = static_cast<Node*>(node->clone());
            __cloneChildren(*node, *clone);
            clones.pushBack(clone);
        }
        return clones;
    }

    // Selects the native item of the stored path by program. False without the interface globals, or when the path
    // leads to no item or to one without a node.
    bool selectStoredItem(HWND tree) const {
        if (!__uiGlobals())
            return false;
        const HTREEITEM item = __treeItemAtPath(tree, path_);
        if (!item || !__treeItemHasNode(tree, item))
            return false;
        __selectItemByProgram(tree, item);
        return true;
    }

    // Deletes the native items with `refilling` raised, then inserts one item per node, children under their
    // parent, each expanded by program when its node is. `textOf` gives an item's text.
    void fill(HWND tree, bool& refilling, __FlagScope::Flag expanding,
              const std::function<std::wstring(const Node&)>& textOf) const {
        __clearTree(tree, refilling);
        insertLevel(tree, nullptr, *entries_, expanding, textOf);
    }

private:
    static void insertLevel(HWND tree, HTREEITEM parent, const Nodes& nodes, __FlagScope::Flag expanding,
                            const std::function<std::wstring(const Node&)>& textOf) {
        HTREEITEM previous = nullptr;
        for (Node* node : nodes) {
            // A null slot still takes its row, empty and without a node, so item positions stay path indices.
            const HTREEITEM item = __insertTreeItem(tree, parent, previous, node ? textOf(*node) : std::wstring(),
                                                    node && !node->children.isEmpty(), node);
            if (!item)
                continue;
            previous = item;
            if (!node)
                continue;
            insertLevel(tree, item, node->children, expanding, textOf);
            if (node->isExpanded())
                __expandByProgram(tree, item, expanding);
        }
    }

    std::unique_ptr<Nodes> entries_;
    std::vector<int32_t> path_;
};

} // namespace vkc::pui
