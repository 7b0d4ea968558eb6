// A pop-up menu: a drop-down list of the entries without typing, owner-drawn. Separator entries ("-") and disabled
// entries show grey and cannot be chosen; a choice the user makes fires value changed.
#pragma once

#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiEntriesWidget.h"
#include "vkcpuiValueChangedWidget.h"

namespace vkc::pui {

class PopupMenu : public EntriesWidget, public ValueChangedWidget, public CustomEventsWidget {
public:
    // The height of a pop-up menu's frame.
    static constexpr double kHeight = 22.0;

    // At `position`, `width` wide and 22 high (the control one unit right of and below it). Takes the records as
    // given (their ownership is the caller's rule) and selects the entry with `initialID`, if any.
    PopupMenu(const aip::Point& position, double width, const EntryVector& entries, const std::string& initialID);
    ~PopupMenu() override;

    // The same frame and selection, clones of the records and a copy of the value-changed callback.
    Widget* clone() const override;

    // The control's current row (-1 none) once it exists, else the stored index.
    int32_t selectedIndex() override;
    // Stores the index and, with a control, selects its row without a notification.
    bool selectIndex(int32_t index) override;
    // Rebuilds the control's items from the records; the control then has no selection.
    void updateNativeEntries() override;
    // Makes the control with one item per slot, then the font, the common set-up and a repaint.
    void create(Window* window) override;
};

} // namespace vkc::pui
