// A pop-up menu: a drop-down list of the entries without typing, owner-drawn. Separator entries ("-") and disabled
// entries show grey and cannot be chosen; a choice the user makes fires value changed, a change the program makes
// never does.
#pragma once

#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiEntriesWidget.h"
#include "vkcpuiValueChangedWidget.h"

#include <cstdint>
#include <string>

namespace vkc::pui {

class PopupMenu : public EntriesWidget, public ValueChangedWidget, public CustomEventsWidget {
public:
    // The height of a pop-up menu's frame.
    static constexpr double kHeight = 22.0;
    // The identifier of the blank entry a menu adds for itself to show an empty choice.
    static const char* const kBlankEntryID;
    // The text that makes an entry a separator.
    static const char* const kSeparatorText;

    // At `position`, `width` wide and 22 high (the control one unit right of and below it). Takes the records as
    // given (their ownership is the caller's rule) and selects the entry with `initialID`, if any.
    PopupMenu(const aip::Point& position, double width, const EntryVector& entries, const std::string& initialID);
    // The same frame, text, inset and choice, clones of the records (owned by the copy) and a copy of the
    // value-changed callback; not the custom text.
    PopupMenu(const PopupMenu& other);
    ~PopupMenu() override;

    Widget* clone() const override;

    // The control's current row (-1 none) once it exists and on its thread, else the stored index.
    int32_t selectedIndex() override;
    // Stores the index and, with a control, selects its row without a notification.
    bool selectIndex(int32_t index) override;
    // Allowed only for a text some entry has; the control then shows that entry's row, never one that only starts
    // with the text.
    bool setCustomText(const std::string& text) override;
    // Rebuilds the control's items from the records; the control then has no selection.
    void updateNativeEntries() override;
    // The one row, and the choice kept on its entry, reported to no one.
    void slotEdited(int32_t slot, bool added, int32_t chosen) override;
    // Adds the blank entry once, at the end, and chooses it.
    virtual void selectBlankEntry();
    // Takes the blank entry out and deletes it, then chooses the first entry (which fails on an empty menu).
    virtual void removeBlankEntry();

    // With a control, chooses the first row starting with a non-empty text (any case) and keeps that as the stored
    // choice; an empty text leaves nothing chosen.
    void setText(const std::string& text) override;
    // Entry changes rebuild the items.
    void redraw() override;
    // A theme change repaints only: a rebuild would leave the control without its choice.
    void refresh() override;
    // The choice (or else the custom text) made before the control existed shows once it does.
    void attachTo(Window* window) override;
    // Makes the control with one item per slot, then the font, the common set-up and a repaint.
    void create(Window* window) override;

private:
    // With a control: chooses the first row whose text is `text` (`exact`) or starts with it (any case), without a
    // notification, and keeps the control's choice as the stored one; no such row leaves the choice as it was. An
    // empty text leaves nothing chosen.
    void chooseRow(const std::string& text, bool exact);
    // The row `find` (a CB_FIND message) names searching after `after` (wrapping), CB_ERR for none. Rows are the
    // platform's LRESULT, declared as the integer it is so that this header needs no platform header.
    std::intptr_t findRow(HWND control, unsigned find, std::intptr_t after, const std::string& text);
    // The first row whose entry's text is exactly `text`, case included; CB_ERR for none.
    std::intptr_t exactRow(HWND control, const std::string& text);
};

} // namespace vkc::pui
