// One entry (node) of a tree view: an identifier, what it shows (a text, a PNG picture or an SVG picture), an
// enabled and an expanded flag, an opaque user-data pointer and its child entries. Copies share the entry; the last
// handle to go deletes its node. Views show the entries' own nodes, so a change through any handle shows in them
// once the view is next rebuilt.
#pragma once

#include "vkccoreEntryValue.h"

#include <cstdint>
#include <string>

namespace vkc::pui {
template <class T> class TreeEntryData;
}

namespace vkc::core {

class __IntTreeEntryContainer;
template <class Entry> struct __TreeEntryBody;

class TreeEntry {
public:
    // An empty identifier, a value of no known kind, or no plug-in with its globals make an empty entry that is
    // never registered.
    TreeEntry(const std::string& id, const EntryValue& value, void* userData, bool enabled, bool expanded);
    TreeEntry(const TreeEntry& other);
    // The last handle unregisters the entry and deletes its node and its child handles; after shutdown nothing is
    // freed.
    virtual ~TreeEntry();

    // Shares the other's entry; nothing changes without the plug-in and its globals.
    virtual TreeEntry& operator=(const TreeEntry& other);
    virtual bool isEmpty() const;
    virtual std::string id() const;
    virtual void setID(const std::string& id);
    // An SVG value when the entry has SVG identifiers, else a PNG value when it has a first picture of either
    // brightness, else its text.
    virtual EntryValue value() const;
    // Changes only the field of the value's kind.
    virtual void setValue(const EntryValue& value);
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    virtual bool isExpanded() const;
    virtual void setExpanded(bool expanded);
    // Never followed or freed.
    virtual void* userData() const;
    virtual void setUserData(void* userData);
    virtual uint32_t childCount() const;
    // A new handle sharing the child at `index`, owned by the caller; null past the end.
    virtual TreeEntry* childAt(uint32_t index) const;
    // False, nothing changed, for an empty entry and for this entry or an entry holding it in its subtree: an entry
    // never ends up below itself.
    virtual bool pushChild(const TreeEntry& child);
    // The last child goes to `out`; false, `out` untouched, when there is none.
    virtual bool popChild(TreeEntry& out);
    // The same entry, or both empty.
    virtual bool operator==(const TreeEntry& other) const;
    virtual bool operator!=(const TreeEntry& other) const;

    // Rebuilds the node's platform child list from the current children, depth first: a child whose identifier an
    // earlier sibling already has is left out with its subtree.
    void __linkChildren() const;

private:
    friend pui::TreeEntryData<void*>* treeEntryData(const TreeEntry& entry);
    friend struct __TreeEntryBody<TreeEntry>;

    pui::TreeEntryData<void*>* node() const;

    __IntTreeEntryContainer* container_ = nullptr;
};

// The entry's platform node, which the tree views show; null for an empty entry.
pui::TreeEntryData<void*>* treeEntryData(const TreeEntry& entry);

} // namespace vkc::core
