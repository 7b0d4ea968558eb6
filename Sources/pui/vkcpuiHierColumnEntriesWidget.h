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

    virtual std::vector<int32_t> selectedIndexPath();
    virtual bool selectIndexPath(const std::vector<int32_t>& path);
    virtual bool headerShown() const;
    virtual uint32_t columnCount() const;
    // Null while the header is hidden.
    virtual utils::Vector<std::string>* columnNames();
    virtual TreeColumnEntryVector* entries();
    virtual void replaceEntries(const TreeColumnEntryVector& entries, bool deleteOld);
    virtual void clearEntries(bool deleteOld);
    virtual void linkParents();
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
