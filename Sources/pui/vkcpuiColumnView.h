// A column view: rows of several columns under an optional header, every cell a text or a picture, one row
// selectable. A row the user selects fires value changed; a press on a cell runs the cell-click callback, which
// reads the clicked row and column while it runs. Fixed widths keep the user from sizing the columns.
#pragma once

#include "vkcpuiColumnEntriesWidget.h"
#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpui__CellClick.h"

#include <vector>

namespace vkc::pui {

class ColumnView : public ColumnEntriesWidget, public ValueChangedWidget, public CustomEventsWidget {
public:
    // In `frame`, one column per name, the header shown or not, the widths (unscaled; a negative width counts by its
    // size, a missing one is measured from the texts at creation).
    ColumnView(const aip::Rect& frame, const std::vector<std::string>& columnNames, bool headerShown,
               const std::vector<double>& widths);
    ~ColumnView() override;

    // The same frame, names, header flag, widths and selection, and clones of the rows; no callbacks.
    Widget* clone() const override;
    std::string text() override;
    void setText(const std::string& text) override;

    // The control's first selected row once it exists, else the stored index.
    int32_t selectedIndex() override;
    // Clears the selection, then stores the index and, with a control, selects and focuses its row without a
    // value change. False outside the rows.
    bool selectIndex(int32_t index) override;
    // Clears the selection first, so an unknown identifier leaves nothing selected.
    bool selectEntryByID(const std::string& id) override;
    // No row selected, on the control too, without a value change.
    virtual void clearSelection();

    // With a control and its header: one width per header item, unscaled; else the stored widths.
    virtual std::vector<double> columnWidths();
    // Stores the widths and sizes the control's columns, as far as both go.
    virtual void setColumnWidths(const std::vector<double>& widths);
    virtual bool fixedWidths() const;
    virtual void setFixedWidths(bool fixed);
    virtual core::Callback* cellClickCallback() const;
    // Takes over the callback (null allowed).
    virtual void setCellClickCallback(core::Callback* callback);
    // The row and column of the cell click whose callback runs; null and -1 otherwise.
    virtual BaseColumnEntryData* clickedEntry() const;
    virtual int32_t clickedColumn() const;

    // The control's cell click: records this view as the widget whose cell-click callback runs and runs it with the
    // clicked row and column readable, then clears them. False when the callback destroyed the view.
    bool fireCellClick(BaseColumnEntryData* row, int32_t column);

    // Rebuilds the rows under the columns the user sees, keeping their widths.
    void redraw() override;
    // Inserts or deletes the one row; the control's selection moves with its row, the stored one follows.
    void slotEdited(int32_t slot, bool added, int32_t chosen) override;
    // Gives the control the plain-row background again.
    void refresh() override;
    // Makes the owner-drawn control with its columns, rows and the stored selection; then the font and the common
    // set-up.
    void create(Window* window) override;

private:
    // Adds one row per slot with its column texts, for columns 0 to `columns` - 1.
    void insertRows(int32_t columns);
    // Adds the row of slot `index` with its column texts.
    void insertRow(int32_t index, int32_t columns);
    // The width of column `c` at creation: the stored one, else measured from its name and texts.
    double initialWidth(int32_t c);

    bool fixedWidths_ = false;
    __CellClick<BaseColumnEntryData> cellClick_;
    std::vector<double> widths_;
};

} // namespace vkc::pui
