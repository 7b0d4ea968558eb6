// The cell-click callback of the views whose rows have columns, and the cell it runs for: readable only while it
// runs. `Row` is the view's row or node class.
#pragma once

#include "vkcpui__FireGuard.h"
#include "vkcpui__PluginGlobals.h"

#include <cstdint>

namespace vkc::pui {

class Widget;

template <class Row> class __CellClick {
public:
    core::Callback* callback() const { return slot_.get(); }
    // Takes over the callback (null allowed).
    void setCallback(core::Callback* callback) { slot_.set(callback); }
    // The cell of the running callback: null and -1 outside it.
    Row* row() const { return row_; }
    int32_t column() const { return column_; }

    // Records `owner` as the widget whose cell-click callback runs and runs it with the cell readable, then clears
    // the cell. False when the callback destroyed the owner (and this with it).
    bool fire(Widget* owner, Row* row, int32_t column) {
        row_ = row;
        column_ = column;
        if (slot_.get()) {
            if (__PluginGlobals* globals = __uiGlobals())
                globals->cellClickWidget() = owner;
            if (!slot_.fire())
                return false;
        }
        row_ = nullptr;
        column_ = -1;
        return true;
    }

private:
    __CallbackSlot slot_;
    Row* row_ = nullptr;
    int32_t column_ = -1;
};

} // namespace vkc::pui
