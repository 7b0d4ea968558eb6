// A tree whose rows have several columns, every cell a text or a PNG picture, under a header of its own. The user's
// selection becomes the stored index path and a value change, expansions are written into the nodes and reported,
// and a button release on a cell runs the cell-click callback.
#pragma once

#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiHierColumnEntriesWidget.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpui__CellClick.h"
#include "vkcpui__FireGuard.h"

class CHeaderCtrl;

namespace vkc::pui {

class HierColumnView : public HierColumnEntriesWidget, public ValueChangedWidget, public CustomEventsWidget {
public:
    // One column per name; `widths` (unscaled, a negative one used by its size) may be shorter or empty, then the
    // header measures the missing ones. No nodes, nothing selected, no callbacks.
    HierColumnView(const aip::Rect& frame, const std::vector<std::string>& columnNames, bool headerShown,
                   const std::vector<double>& widths);
    // The source's frame, inset, columns, header flag and stored widths, clones of its nodes and its selected path
    // when that leads to a cloned node; no callbacks, widths not fixed, no native control.
    HierColumnView(const HierColumnView& other);
    HierColumnView& operator=(const HierColumnView&) = delete;
    ~HierColumnView() override;

    Widget* clone() const override;

    std::vector<int32_t> selectedIndexPath() override;
    bool selectIndexPath(const std::vector<int32_t>& path) override;
    // Clears the native selection before it searches.
    bool selectIDPath(const std::vector<std::string>& path) override;
    // Deselects the native item by program; the stored path stays.
    virtual void clearSelection();

    // The header's widths over the scale factor once it exists (0 for an item that cannot be read), else the
    // stored ones.
    virtual std::vector<double> columnWidths();
    virtual void setColumnWidths(const std::vector<double>& widths);
    // While set the user cannot resize the columns.
    virtual bool fixedWidths() const;
    virtual void setFixedWidths(bool fixed);

    virtual core::Callback* cellClickCallback() const;
    virtual void setCellClickCallback(core::Callback* callback);
    // The cell of the running cell-click callback: null and -1 outside it.
    virtual BaseTreeColumnEntryData* clickedNode() const;
    virtual int32_t clickedColumn() const;
    virtual core::Callback* expansionCallback() const;
    virtual void setExpansionCallback(core::Callback* callback);
    virtual BaseTreeColumnEntryData* expandedNode() const;
    bool isRefilling() const { return refilling_; }

    // The control's reports; each answers false when the callback destroyed the view.
    bool __fireExpansion(BaseTreeColumnEntryData* node);
    bool __fireCellClick(BaseTreeColumnEntryData* node, int32_t column);

    // The control's header, null before creation.
    CHeaderCtrl* header() const;
    // The header's height in pixels in `window`: 17 units, 19 in modal and floating dialogs.
    int32_t headerHeight(Window* window) const;

    // With a header, the frame covers the header's strip too.
    aip::Rect frame() const override;
    aip::Rect frameInWindow(Window* window = nullptr) const override;
    // Places the tree below the header strip when the header shows, and the header above it.
    void setFrame(const aip::Rect& frame) override;
    void setEnabled(bool enabled) override;
    void setVisible(bool visible) override;
    std::string text() override;
    void setText(const std::string& text) override;
    void redraw() override;
    void refresh() override;
    void create(Window* window) override;

private:
    void fill();
    void applyBackground();
    void insertHeaderItems();
    // The tree's rectangle for a frame in pixels.
    RECT treeRect(const aip::Rect& frame, Window* window) const;

    bool fixedWidths_ = false;
    __CellClick<BaseTreeColumnEntryData> cellClick_;
    __CallbackSlot expansion_;
    BaseTreeColumnEntryData* expandedNode_ = nullptr;
    bool refilling_ = false;
    std::vector<double> widths_;
};

} // namespace vkc::pui
