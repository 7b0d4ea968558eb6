// One row of a tree with columns: an identifier, one cell per column, opaque user data, the enabled and expanded
// flags, and child entries. Copies share the entry; the last handle to go deletes its record. Each entry owns its
// platform node, which views link into their trees, so a change through any handle shows at the next redraw.
#pragma once

#include "vkccoreEntryValue.h"
#include "vkccore__TreeEntryBody.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vkc::pui {
class TreeColumnEntryData;
}

namespace vkc::core {

class __IntTreeColumnEntryContainer;

class TreeColumnEntry {
public:
    using UserData = std::vector<uint32_t>;

    // An empty identifier, or no plug-in with its globals, makes an empty entry that is never registered. Cells of
    // an unknown kind add no column.
    TreeColumnEntry(const std::string& id, const std::vector<EntryValue>& values, const UserData& userData,
                    bool enabled, bool expanded);
    TreeColumnEntry(const TreeColumnEntry& other);
    // The last handle unregisters the entry and deletes its record and its child handles.
    virtual ~TreeColumnEntry();

    // Shares the other's entry; nothing changes without the plug-in and its globals.
    virtual TreeColumnEntry& operator=(const TreeColumnEntry& other);
    virtual bool isEmpty() const;
    virtual std::string id() const;
    virtual void setID(const std::string& id);
    virtual std::vector<EntryValue> values() const;
    // Keeps PNG and SVG records side by side, unlike the constructor.
    virtual void setValues(const std::vector<EntryValue>& values);
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    virtual bool isExpanded() const;
    virtual void setExpanded(bool expanded);
    virtual UserData userData() const;
    virtual void setUserData(const UserData& userData);
    virtual uint32_t childCount() const;
    // A new handle sharing the child, owned by the caller; null past the end.
    virtual TreeColumnEntry* childAt(uint32_t index) const;
    // False, nothing changed, for an empty entry or one that would make the tree its own descendant.
    virtual bool pushChild(const TreeColumnEntry& entry);
    // The last child into `out`; false, `out` untouched, without children.
    virtual bool popChild(TreeColumnEntry& out);
    // The same entry, or both empty.
    virtual bool operator==(const TreeColumnEntry& other) const;
    virtual bool operator!=(const TreeColumnEntry& other) const;

    // Rebuilds the node's platform child list from the current children, depth first: a child whose identifier an
    // earlier sibling already has is left out with its subtree.
    void __linkChildren() const;

private:
    friend pui::TreeColumnEntryData* treeColumnEntryData(const TreeColumnEntry& entry);
    friend struct __TreeEntryBody<TreeColumnEntry>;

    pui::TreeColumnEntryData* node() const;

    __IntTreeColumnEntryContainer* container_ = nullptr;
};

// The entry's platform node, which the view handles give their platform views; null for an empty entry.
pui::TreeColumnEntryData* treeColumnEntryData(const TreeColumnEntry& entry);

// The entry's node and child handles, in a container counted by the entry's handles.
using __IntTreeColumnEntryData = __IntTreeNodeData<TreeColumnEntry, pui::TreeColumnEntryData>;
class __IntTreeColumnEntryContainer : public __IntTreeNodeContainer<__IntTreeColumnEntryData> {};

} // namespace vkc::core
