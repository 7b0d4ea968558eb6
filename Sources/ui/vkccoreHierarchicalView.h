// The public tree view. Its entries own the tree: the view keeps handles of its top-level entries (its companion
// record), and the platform view shows the entries' own nodes, linked into child lists whenever entries are set or
// the view is updated. The platform view therefore never frees those nodes.
#pragma once

#include "vkccoreTreeEntry.h"
#include "vkccore__TreeViewBody.h"
#include "vkccore__WidgetHandle.h"
#include "vkcpuiHierarchicalView.h"

#include <string>
#include <vector>

namespace vkc::core {

class Callback;

// The tree view's companion record: heap handles sharing its top-level entries, in order, owned.
using __IntTreeViewData = __IntTreeRoots<TreeEntry>;

class HierarchicalView : public __WidgetHandle<HierarchicalView, pui::HierarchicalView> {
public:
    HierarchicalView() = default;
    // An empty tree at `frame`; the handle stays empty without the plug-in and its globals.
    explicit HierarchicalView(const Rect& frame);
    HierarchicalView(const HierarchicalView& other) = default;
    // The last handle releases the root entries, leaving their nodes to them.
    ~HierarchicalView() override;

    // A new view at the same frame with new entries of the same identifiers, values, flags and structure, without
    // user data or callbacks.
    Widget* duplicate() const override;
    // The last element of the selected text path.
    std::string text() const override;
    // A tree has no text of its own.
    void setText(const std::string& text) override;
    // Shows changes made through the entries; the selection follows its entry by identifier path.
    void update() override;
    // Gives up this handle's view (the last one releases its entries) and shares the other's.
    HierarchicalView& operator=(const HierarchicalView& other) override;

    virtual void clearSelection();
    virtual std::vector<int32_t> selectedIndexPath() const;
    virtual bool selectIndexPath(const std::vector<int32_t>& path);
    virtual std::vector<std::string> selectedIDPath() const;
    virtual bool selectIDPath(const std::vector<std::string>& path);
    virtual std::vector<std::string> selectedTextPath() const;
    virtual bool selectTextPath(const std::vector<std::string>& path);
    // A new handle sharing the selected entry, its expanded flag as shown, owned by the caller; null when none.
    virtual TreeEntry* selectedEntry() const;
    // False, `out` untouched, when no entry is selected.
    virtual bool selectedUserData(void*& out) const;
    // Copies the shown nodes' expanded flags into the entries at the same places with the same identifiers.
    virtual void pullExpanded();
    virtual bool hasEntry(const std::vector<std::string>& idPath) const;
    // Shows the entries' trees; only non-empty entries are kept, in order. The selected path stays.
    virtual void setEntries(const std::vector<TreeEntry>& entries);
    virtual void clearEntries();
    // Runs the value-changed callback.
    virtual void valueChanged();
    virtual Callback* valueChangedCallback() const;
    // The view keeps a copy.
    virtual void setValueChangedCallback(const Callback& callback);
    virtual Callback* expansionCallback() const;
    // The view keeps a copy.
    virtual void setExpansionCallback(const Callback& callback);
    // A new handle sharing the entry whose expansion the user just changed, while the expansion callback runs;
    // else null.
    virtual TreeEntry* expandedEntry() const;

private:
    __IntTreeViewData* treeData() const;
    // Deletes the companion record when this is the last handle, with the nodes left to their entries.
    void dropTreeData();
};

} // namespace vkc::core
