// The public tree with columns. Besides the widget handle's container it keeps copies of its top-level entry handles;
// the tree the platform view shows is made of the entries' own nodes, linked whenever entries are set or updated.
#pragma once

#include "vkccoreTreeColumnEntry.h"
#include "vkccore__TreeViewBody.h"
#include "vkccore__WidgetHandle.h"
#include "vkcpuiHierColumnView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vkc::core {

class Callback;

// The view's companion record: heap copies of its non-empty top-level entry handles in order, owned.
using __IntTreeColumnViewData = __IntTreeRoots<TreeColumnEntry>;

class HierarchicalColumnView : public __WidgetHandle<HierarchicalColumnView, pui::HierColumnView> {
public:
    using IndexPath = std::vector<int32_t>;
    using IDPath = std::vector<std::string>;

    HierarchicalColumnView() = default;
    // One column per name; `widths` (a negative one used by its size) may be shorter, then the header measures the
    // missing ones. No entries.
    HierarchicalColumnView(const Rect& frame, const std::vector<std::string>& columnNames, bool headerShown,
                           const std::vector<double>& widths = {});
    HierarchicalColumnView(const HierarchicalColumnView& other) = default;
    // The last handle releases the entry copies, with the view's nodes left to their entries.
    ~HierarchicalColumnView() override;

    // A new view with the same frame, columns and widths, and new entries of the same identifiers, cells, flags and
    // children without user data.
    Widget* duplicate() const override;
    // A tree has no text of its own.
    std::string text() const override;
    void setText(const std::string& text) override;
    // Shows changes made through the entry handles; the selection follows its entry by identifier path.
    void update() override;
    // Gives up this handle's view (the last one releases its entries) and shares the other's.
    HierarchicalColumnView& operator=(const HierarchicalColumnView& other) override;

    virtual void clearSelection();
    virtual IndexPath selectedIndexPath() const;
    virtual bool selectIndexPath(const IndexPath& path);
    virtual IDPath selectedIDPath() const;
    virtual bool selectIDPath(const IDPath& path);
    // A new handle sharing the selected entry, owned by the caller, with the expanded flag the tree shows; null
    // when none.
    virtual TreeColumnEntry* selectedEntry() const;
    // The expanded flags the user set in the tree, copied into the entries.
    virtual void pullExpanded();
    virtual bool hasEntry(const IDPath& path) const;
    // Shows the non-empty entries in order, replacing the old ones.
    virtual void setEntries(const std::vector<TreeColumnEntry>& entries);
    virtual void clearEntries();
    virtual bool headerShown() const;
    virtual uint32_t columnCount() const;
    // Empty while the header is hidden.
    virtual std::vector<std::string> columnNames() const;
    virtual std::vector<double> columnWidths() const;
    virtual void setColumnWidths(const std::vector<double>& widths);
    virtual bool fixedWidths() const;
    virtual void setFixedWidths(bool fixed);
    // Kept for later use; they hold nothing.
    virtual int32_t reservedInt() const;
    virtual void setReservedInt(int32_t value);
    virtual bool reservedFlag() const;
    virtual void setReservedFlag(bool value);
    // Runs the value-changed callback.
    virtual void valueChanged();
    virtual Callback* valueChangedCallback() const;
    // The view keeps a copy.
    virtual void setValueChangedCallback(const Callback& callback);
    virtual Callback* cellClickCallback() const;
    virtual void setCellClickCallback(const Callback& callback);
    // The entry and column of the running cell-click callback: null and -1 outside it.
    virtual TreeColumnEntry* clickedEntry() const;
    virtual int32_t clickedColumn() const;
    virtual Callback* expansionCallback() const;
    virtual void setExpansionCallback(const Callback& callback);
    // The entry of the running expansion callback: null outside it.
    virtual TreeColumnEntry* expandedEntry() const;

private:
    __IntTreeColumnViewData* viewData() const;
    // The entry that `node` shows, found by its identifier path among the top-level entries; null when a level has
    // no match.
    TreeColumnEntry* entryOf(const pui::BaseTreeColumnEntryData* node) const;
    // Hands the view the current entries' nodes, each with its children linked, without redrawing.
    void linkEntries(pui::HierColumnView& impl, const std::vector<TreeColumnEntry*>& entries) const;
    // Deletes the companion record when this is the last handle, with the view's nodes left to their entries.
    void dropViewData();
};

} // namespace vkc::core
