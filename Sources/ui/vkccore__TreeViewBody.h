// What the tree views with and without columns share: a companion record of top-level entry handles, and the walks
// between those entries and the nodes the platform view shows (linking, copies, expansion, selection, finding the
// entry of a node). Entry is the public entry class, Base the platform node class the view's lists hold, and
// `nodeOf` gives an entry's own node.
#pragma once

#include "vkccore__IntWidgetContainer.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcutilsVector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vkc::core {

// A tree view's companion record: heap handles sharing its non-empty top-level entries, in order, owned.
template <class Entry> class __IntTreeRoots {
public:
    __IntTreeRoots() = default;
    __IntTreeRoots(const __IntTreeRoots&) = delete;
    __IntTreeRoots& operator=(const __IntTreeRoots&) = delete;
    // Releases every root handle.
    virtual ~__IntTreeRoots() { deleteHandles(); }

    void deleteHandles() {
        for (Entry* handle : roots)
            delete handle;
        roots.clear();
    }

    std::vector<Entry*> roots;
};

template <class Entry, class Base, auto nodeOf> struct __TreeViewBody {
    using Roots = __IntTreeRoots<Entry>;
    using Nodes = utils::Vector<Base*>;

    static Roots* rootsIn(const __IntWidgetContainer* container) {
        return container && container->data ? static_cast<Roots*>(container->data->extra) : nullptr;
    }

    // Deletes the companion record when `container` is its last handle's. The view lets go of the nodes (and its
    // native items of them) before the entries may free them; without a live view the record stays with the view.
    template <class P>
    static void dropRoots(__IntWidgetContainer* container, P* view, pui::__FlagScope::Flag ownedFlag) {
        Roots* roots = rootsIn(container);
        if (!roots || !view || container->refCount > 1)
            return;
        const pui::__FlagScope owned(ownedFlag, false);
        view->clearEntries(false);
        delete roots;
        container->data->extra = nullptr;
    }

    // Heap handles of the non-empty entries, in order, so that a root handle's position is its node's position.
    static std::vector<Entry*> keptRoots(const std::vector<Entry>& entries) {
        std::vector<Entry*> kept;
        for (const Entry& entry : entries)
            if (!entry.isEmpty())
                kept.push_back(new Entry(entry));
        return kept;
    }

    // The roots' nodes, each with its subtree linked.
    static Nodes linkedRoots(const std::vector<Entry*>& roots) {
        Nodes nodes;
        for (const Entry* root : roots) {
            Base* node = root ? nodeOf(*root) : nullptr;
            if (!node)
                continue;
            root->__linkChildren();
            nodes.pushBack(node);
        }
        return nodes;
    }

    // A new entry like `source` made by `bare` (which leaves out what a copy does not take), with copies of its
    // children made the same way.
    template <class Bare> static Entry copyTree(const Entry& source, Bare bare) {
        Entry copy = bare(source);
        for (uint32_t i = 0; i < source.childCount(); ++i) {
            const std::unique_ptr<Entry> child(source.childAt(i));
            if (child)
                copy.pushChild(copyTree(*child, bare));
        }
        return copy;
    }

    template <class Bare> static std::vector<Entry> copyRoots(const Roots* roots, Bare bare) {
        std::vector<Entry> copies;
        if (roots)
            for (const Entry* root : roots->roots)
                if (root)
                    copies.push_back(copyTree(*root, bare));
        return copies;
    }

    // The expanded flags of the shown nodes into the entries at the same places with the same identifiers.
    static void pullExpanded(const Roots& roots, const Nodes* shown) {
        if (!shown)
            return;
        for (size_t i = 0; i < roots.roots.size() && i < shown->size(); ++i)
            if (roots.roots[i] && shown->at(i))
                pullFlags(*shown->at(i), *roots.roots[i]);
    }

    // A new handle sharing the entry at the index path, its expanded flag as shown; null when a level is missing.
    static Entry* entryAtPath(const Roots& roots, const Nodes* shown, const std::vector<int32_t>& path) {
        if (!shown || path.empty() || path[0] < 0 || size_t(path[0]) >= roots.roots.size() ||
            size_t(path[0]) >= shown->size())
            return nullptr;
        const Entry* root = roots.roots[size_t(path[0])];
        if (!root)
            return nullptr;
        auto entry = std::make_unique<Entry>(*root);
        const Base* node = shown->at(size_t(path[0]));
        for (size_t level = 1; level < path.size() && node; ++level) {
            const int32_t index = path[level];
            if (index < 0 || uint32_t(index) >= entry->childCount() || size_t(index) >= node->children.size())
                return nullptr;
            entry.reset(entry->childAt(uint32_t(index)));
            node = node->children.at(size_t(index));
            if (!entry)
                return nullptr;
        }
        if (!node || entry->isEmpty())
            return nullptr;
        entry->setExpanded(node->isExpanded());
        return entry.release();
    }

    // A new handle sharing the entry that `node` shows, found by its identifier path from the top; null when a level
    // has no match.
    static Entry* entryOf(const Roots* roots, const Base* node) {
        if (!node || !roots)
            return nullptr;
        std::vector<std::string> ids;
        for (const Base* at = node; at; at = at->parent())
            ids.insert(ids.begin(), at->id());
        std::unique_ptr<Entry> entry;
        for (const Entry* root : roots->roots) {
            if (root && root->id() == ids.front()) {
                entry = std::make_unique<Entry>(*root);
                break;
            }
        }
        for (size_t level = 1; level < ids.size() && entry; ++level) {
            std::unique_ptr<Entry> found;
            for (uint32_t i = 0; i < entry->childCount() && !found; ++i) {
                std::unique_ptr<Entry> child(entry->childAt(i));
                if (child && child->id() == ids[level])
                    found = std::move(child);
            }
            // A level without a match answers nothing rather than an ancestor that may share the identifier.
            entry = std::move(found);
        }
        if (!entry || entry->id() != node->id())
            return nullptr;
        return entry.release();
    }

private:
    static void pullFlags(const Base& node, Entry& entry) {
        if (node.id() != entry.id())
            return;
        entry.setExpanded(node.isExpanded());
        for (uint32_t i = 0; i < entry.childCount() && i < node.children.size(); ++i) {
            const std::unique_ptr<Entry> child(entry.childAt(i));
            if (child && node.children.at(i))
                pullFlags(*node.children.at(i), *child);
        }
    }
};

} // namespace vkc::core
