// The nodes of a hierarchical column view: the column names, whether the header shows them, the top-level nodes
// (held, not copied) and the selected node as an index path.
#pragma once

#include "vkcpuiTreeColumnEntryData.h"
#include "vkcpuiWidget.h"
#include "vkcpui__TreeEntries.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vkc::pui {

using TreeColumnEntryVector = utils::Vector<BaseTreeColumnEntryData*>;

class HierColumnEntriesWidget : public virtual Widget {
public:
    // One column per name.
    HierColumnEntriesWidget(const std::vector<std::string>& columnNames, bool headerShown);
    // Deletes the held nodes only while the interface record exists and says tree-column entries are owned.
    ~HierColumnEntriesWidget() override;

    // Empty here; the view answers its stored path.
    virtual std::vector<int32_t> selectedIndexPath();
    // False, nothing changed, for a path that does not lead to a node; else stores it.
    virtual bool selectIndexPath(const std::vector<int32_t>& path);
    // The identifiers along the stored path; empty when it no longer leads to a node.
    virtual std::vector<std::string> selectedIDPath();
    // Selects, through `selectIndexPath`, the node reached by taking the first match of each identifier level by
    // level; false when a level has none.
    virtual bool selectIDPath(const std::vector<std::string>& path);
    virtual bool headerShown() const;
    virtual uint32_t columnCount() const;
    // Null while the header is hidden.
    virtual utils::Vector<std::string>* columnNames();
    virtual TreeColumnEntryVector* entries();
    // True for a non-empty identifier path that leads to a node (first match per level).
    virtual bool hasEntry(const std::vector<std::string>& idPath);
    // `setEntries`, then `redraw`; the chosen node stays chosen when its identifier path still leads to a node, else
    // nothing is chosen.
    virtual void replaceEntries(const TreeColumnEntryVector& entries, bool deleteOld);
    virtual void clearEntries(bool deleteOld);
    virtual void linkParents();
    // Gives `node` (null ignored) the parent `parent`, and its subtree their parents.
    virtual void linkParent(BaseTreeColumnEntryData* parent, BaseTreeColumnEntryData* node);
    // Holds the given pointers in order, null ones included, after deleting the dropped nodes when deleteOld. Links
    // no parents, keeps the path, does not redraw.
    virtual void setEntries(const TreeColumnEntryVector& entries, bool deleteOld);

    void redraw() override;

    std::vector<int32_t>& storedPath() { return nodes_.path(); }

protected:
    // The names also while the header is hidden.
    const utils::Vector<std::string>& allColumnNames() const { return *columnNames_; }
    __TreeEntries<BaseTreeColumnEntryData>& nodes() { return nodes_; }
    const __TreeEntries<BaseTreeColumnEntryData>& nodes() const { return nodes_; }

private:
    bool headerShown_;
    std::unique_ptr<utils::Vector<std::string>> columnNames_;
    __TreeEntries<BaseTreeColumnEntryData> nodes_;
};

} // namespace vkc::pui
