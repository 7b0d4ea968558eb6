// The public multi-column list. Besides the widget handle's container it keeps copies of its entry handles, so the
// rows the view shows live as long as it does; changes made through an entry handle show at the next `update`.
#pragma once

#include "vkccoreColumnEntry.h"
#include "vkccore__WidgetHandle.h"
#include "vkcpuiColumnView.h"

#include <string>
#include <vector>

namespace vkc::core {

class Callback;

// The column view's companion record: heap copies of its non-empty entry handles in row order, owned.
class __IntColumnViewData {
public:
    __IntColumnViewData() = default;
    __IntColumnViewData(const __IntColumnViewData&) = delete;
    __IntColumnViewData& operator=(const __IntColumnViewData&) = delete;
    // Releases every entry copy.
    virtual ~__IntColumnViewData();

    std::vector<ColumnEntry*> entries;
};

class ColumnView : public __WidgetHandle<ColumnView, pui::ColumnView> {
public:
    ColumnView() = default;
    // In `frame`, one column per name, the header shown or not, no rows. A column without a width (or all of them,
    // with `widths` empty) is as wide as its widest text when the view is first shown; a negative width counts by
    // its size.
    ColumnView(const Rect& frame, const std::vector<std::string>& columnNames, bool headerShown,
               const std::vector<double>& widths = {});
    ColumnView(const ColumnView& other) = default;
    // The last handle releases the entry copies before the view goes, with the view's rows left to their entries.
    ~ColumnView() override;

    // A new view with the same frame, columns, widths and selection, no callbacks, and new entries of the same
    // identifiers, cells and enabled flags without user data.
    Widget* duplicate() const override;
    // A column view shows no text: "" always, and setting one does nothing.
    std::string text() const override;
    void setText(const std::string& text) override;
    // Shows changes made through the entry handles; the selection follows its entry by identifier.
    void update() override;
    // Gives up this handle's view (the last one releases its entries) and shares the other's.
    ColumnView& operator=(const ColumnView& other) override;

    virtual void clearSelection();
    virtual int32_t selectedIndex() const;
    virtual bool selectIndex(int32_t index);
    virtual std::string selectedEntryID() const;
    virtual bool selectEntryByID(const std::string& id);
    // A new handle sharing the selected entry, owned by the caller; null when none.
    virtual ColumnEntry* selectedEntry() const;
    // The view's own list of entry copies; null for an empty handle.
    virtual const std::vector<ColumnEntry*>* entries() const;
    virtual bool hasEntry(const std::string& id) const;
    // Shows the non-empty entries, in order; the view keeps a copy of each handle.
    virtual void setEntries(const std::vector<ColumnEntry>& entries);
    virtual void clearEntries();
    virtual bool headerShown() const;
    virtual int32_t columnCount() const;
    // Empty while the header is hidden.
    virtual std::vector<std::string> columnNames() const;
    virtual std::vector<double> columnWidths() const;
    virtual void setColumnWidths(const std::vector<double>& widths);
    virtual bool fixedWidths() const;
    virtual void setFixedWidths(bool fixed);
    // Runs the value-changed callback.
    virtual void valueChanged();
    virtual Callback* valueChangedCallback() const;
    // The view keeps a copy.
    virtual void setValueChangedCallback(const Callback& callback);
    virtual Callback* cellClickCallback() const;
    // The view keeps a copy.
    virtual void setCellClickCallback(const Callback& callback);
    // While the cell-click callback runs: a new handle sharing the clicked row's entry, owned by the caller. Null
    // outside a click or when no entry of the view has the row's identifier.
    virtual ColumnEntry* clickedEntry() const;
    // While the cell-click callback runs, the clicked column; -1 otherwise.
    virtual int32_t clickedColumn() const;

private:
    __IntColumnViewData* viewData() const;
    // Deletes the companion record when this is the last handle, with the view's rows left to their entries.
    void dropViewData();
};

} // namespace vkc::core
