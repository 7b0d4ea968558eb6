// A combo box: a drop-down of the entries with an edit field. Its list draws the rows from the records; choosing a
// row puts the entry's text in the field and fires value changed, typing fires value changing, and leaving the
// field fires value changed.
#pragma once

#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiEntriesWidget.h"
#include "vkcpuiTextWidget.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpuiValueChangingWidget.h"

namespace vkc::pui {

class ComboBox : public EntriesWidget,
                 public TextWidget,
                 public ValueChangedWidget,
                 public ValueChangingWidget,
                 public CustomEventsWidget {
public:
    // The height of a combo box's frame.
    static constexpr double kHeight = 22.0;

    // At `position`, `width` wide and 22 high (the control one unit right of and below it), plain text. Holds the
    // records without taking them and selects the entry with `initialID`, if any.
    ComboBox(const aip::Point& position, double width, const EntryVector& entries, const std::string& initialID);
    // The same frame, inset, text and selection, clones of the source's records (owned by the copy) and copies of
    // the value callbacks; the text style is plain whatever the source's.
    ComboBox(const ComboBox& other);
    ~ComboBox() override;

    Widget* clone() const override;

    // The control's current row (-1 none) once it exists, else the stored index.
    int32_t selectedIndex() override;
    // Stores the index and, with a control, selects its row without a notification.
    bool selectIndex(int32_t index) override;
    // Any text is accepted: no entry stays selected unless one has exactly that text, and the field shows it.
    bool setCustomText(const std::string& text) override;
    // Nothing at all before the control exists. Then selects the first entry with exactly that text (none when
    // no entry has it) and puts the text in the field, without a notification.
    void setText(const std::string& text) override;
    // Rebuilds the control's items from the records ("-" is an ordinary row); the control then has no selection.
    void updateNativeEntries() override;
    // The one row and the row chosen, reported to no one; the field keeps its text, the user's value.
    void slotEdited(int32_t slot, bool added, int32_t chosen) override;
    // A theme change only repaints: rebuilding the rows would drop the choice.
    void refresh() override;
    // The choice, or else the custom text, made before the control existed shows in the field once it does; with
    // neither, the cached text.
    void attachTo(Window* window) override;
    // (The text is the base's: a drop-down combo's window text is its field's.)
    // Makes the control with one item per slot, then the font, the common set-up and a repaint.
    void create(Window* window) override;
};

} // namespace vkc::pui
