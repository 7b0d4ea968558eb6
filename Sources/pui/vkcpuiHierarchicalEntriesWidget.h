// The nodes of a hierarchical view: the top-level nodes (held, not copied) and the selected node as an index path,
// one position per level from the top. Positions count every slot, null ones too.
#pragma once

#include "vkcpuiTreeEntryData.h"
#include "vkcpuiWidget.h"
#include "vkcpui__TreeEntries.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vkc::pui {

using TreeEntryVector = utils::Vector<BaseTreeEntryData*>;

class HierarchicalEntriesWidget : public virtual Widget {
public:
    HierarchicalEntriesWidget();
    // Deletes the held nodes only while the interface record exists and says tree entries are owned.
    ~HierarchicalEntriesWidget() override;

    // Empty here; the view answers its stored path.
    virtual std::vector<int32_t> selectedIndexPath();
    // False, nothing changed, for a path that does not lead to a node; else stores it.
    virtual bool selectIndexPath(const std::vector<int32_t>& path);
    // The identifiers along the stored path; empty when it no longer leads to a node.
    virtual std::vector<std::string> selectedIDPath();
    // Selects, through `selectIndexPath`, the node reached by taking the first match of each identifier level by
    // level; false when a level has none.
    virtual bool selectIDPath(const std::vector<std::string>& path);
    // The texts along the stored path, as `selectedIDPath`.
    virtual std::vector<std::string> selectedTextPath();
    // As `selectIDPath`, matching the nodes' texts.
    virtual bool selectTextPath(const std::vector<std::string>& path);
    // The widget's own vector.
    virtual TreeEntryVector* entries();
    // True for a non-empty identifier path that leads to a node (first match per level).
    virtual bool hasEntry(const std::vector<std::string>& idPath);
    // `setEntries`, then `redraw`; the chosen node stays chosen when its identifier path still leads to a node, else
    // nothing is chosen.
    virtual void replaceEntries(const TreeEntryVector& entries, bool deleteOld);
    virtual void clearEntries(bool deleteOld);
    virtual void linkParents();
    // Gives `node` (null ignored) the parent `parent`, and its subtree their parents.
    virtual void linkParent(BaseTreeEntryData* parent, BaseTreeEntryData* node);
    // Holds the given pointers in order, null ones included, after deleting the dropped nodes when deleteOld. Links
    // no parents, keeps the path, does not redraw.
    virtual void setEntries(const TreeEntryVector& entries, bool deleteOld);

    // Entry changes relink the parents.
    void redraw() override;

    // The stored path itself, which the tree control empties and refills.
    std::vector<int32_t>& storedPath() { return nodes_.path(); }

protected:
    __TreeEntries<BaseTreeEntryData>& nodes() { return nodes_; }
    const __TreeEntries<BaseTreeEntryData>& nodes() const { return nodes_; }

private:
    __TreeEntries<BaseTreeEntryData> nodes_;
};

} // namespace vkc::pui
