// A tree of nodes, each shown as a text or a PNG picture, in a native tree control. The user's selection becomes
// the stored index path and a value change; the user's expansions are written into the nodes and reported through
// the expansion callback.
#pragma once

#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiHierarchicalEntriesWidget.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpui__FireGuard.h"

namespace vkc::pui {

class BaseTreeColumnEntryData;

class HierarchicalView : public HierarchicalEntriesWidget, public ValueChangedWidget, public CustomEventsWidget {
public:
    // No nodes, nothing selected, no expansion callback.
    explicit HierarchicalView(const aip::Rect& frame);
    // The source's frame and inset, clones of its nodes and its selected path when that leads to a cloned node; no
    // callbacks, no native control.
    HierarchicalView(const HierarchicalView& other);
    HierarchicalView& operator=(const HierarchicalView&) = delete;
    ~HierarchicalView() override;

    // Appends to `copy` clones of the children of `source`, recursively and in order, skipping null slots. Used
    // wherever a tree is copied node by node.
    static void cloneChildren(const BaseTreeEntryData& source, BaseTreeEntryData& copy);
    static void cloneChildren(const BaseTreeColumnEntryData& source, BaseTreeColumnEntryData& copy);

    // The same frame, clones of the nodes and the same selected path; no callbacks.
    Widget* clone() const override;

    std::vector<int32_t> selectedIndexPath() override;
    // Clears the native selection, then stores a path that leads to a node and selects its item by program. True
    // without a control once stored; false when the item cannot be found.
    bool selectIndexPath(const std::vector<int32_t>& path) override;
    // Both clear the native selection before they search.
    bool selectIDPath(const std::vector<std::string>& path) override;
    // A node showing a picture answers the decimal identifier of the picture of the interface's brightness.
    std::vector<std::string> selectedTextPath() override;
    bool selectTextPath(const std::vector<std::string>& path) override;
    // Deselects the native item by program; the control's report then empties the stored path.
    virtual void clearSelection();

    virtual core::Callback* expansionCallback() const;
    // Takes over the callback (null allowed).
    virtual void setExpansionCallback(core::Callback* callback);
    // The node whose expansion the user just changed, while the expansion callback runs; else null.
    virtual BaseTreeEntryData* expandedNode() const;
    // Raised while the native items are deleted for a refill.
    bool isRefilling() const { return refilling_; }

    // The control's report of a user expansion: runs the callback, when one is set, with `node` readable as the
    // expanded node. False when the callback destroyed the view.
    bool __fireExpansion(BaseTreeEntryData* node);

    // The selected node's text, or the decimal identifier of the picture it shows; "" without a selection.
    std::string text() override;
    // A tree has no text of its own.
    void setText(const std::string& text) override;
    // Relinks the parents and rebuilds the native items, keeping the scroll position.
    void redraw() override;
    // The background again, for a new interface brightness.
    void refresh() override;
    // Makes the control, fills it and selects the stored path by program.
    void create(Window* window) override;

private:
    void fill();
    void applyBackground();

    __CallbackSlot expansion_;
    BaseTreeEntryData* expandedNode_ = nullptr;
    bool refilling_ = false;
};

} // namespace vkc::pui
