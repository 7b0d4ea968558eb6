// One row of a tree with columns: an identifier, one cell per column, opaque user data, the enabled and expanded
// flags, and child entries. Copies share the entry; the last handle to go deletes its record. Each entry owns its
// platform node, which views link into their trees, so a change through any handle shows at the next redraw.
#pragma once

#include "vkccoreEntryValue.h"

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

    pui::TreeColumnEntryData* node() const;
    bool contains(const __IntTreeColumnEntryContainer* wanted) const;

    __IntTreeColumnEntryContainer* container_ = nullptr;
};

// The entry's platform node, which the view handles give their platform views; null for an empty entry.
pui::TreeColumnEntryData* treeColumnEntryData(const TreeColumnEntry& entry);

class __IntTreeColumnEntryData {
public:
    // Takes the node over.
    explicit __IntTreeColumnEntryData(pui::TreeColumnEntryData* node);
    __IntTreeColumnEntryData(const __IntTreeColumnEntryData&) = delete;
    __IntTreeColumnEntryData& operator=(const __IntTreeColumnEntryData&) = delete;
    // Releases the child handles, then deletes the node without the records of its platform children, which are
    // the children's own.
    virtual ~__IntTreeColumnEntryData();

    pui::TreeColumnEntryData* node = nullptr;  // owned
    std::vector<TreeColumnEntry*> children;    // owned handles
    // Popped children: a shown tree may still point at their nodes until its view relinks, so they live as long as
    // this entry does.
    std::vector<TreeColumnEntry*> popped;      // owned handles
};

class __IntTreeColumnEntryContainer {
public:
    // Takes the next identifier of the process; the first container gets 1, none is reused.
    __IntTreeColumnEntryContainer();
    __IntTreeColumnEntryContainer(const __IntTreeColumnEntryContainer&) = delete;
    __IntTreeColumnEntryContainer& operator=(const __IntTreeColumnEntryContainer&) = delete;
    virtual ~__IntTreeColumnEntryContainer();

    uint32_t id = 0;
    int32_t key = 0; // the identifier as the registry keys it
    int32_t refCount = 1;
    __IntTreeColumnEntryData* data = nullptr; // owned; null for an empty entry
};

} // namespace vkc::core
