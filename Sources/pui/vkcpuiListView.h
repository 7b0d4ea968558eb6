// A list view: one column of entries, one selectable, each row an optional picture over the entry's text. Its
// background follows the interface brightness. A row the user selects fires value changed; the widget's own
// selection changes never do.
#pragma once

#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiEntriesWidget.h"
#include "vkcpuiValueChangedWidget.h"

#include <string>
#include <vector>

namespace vkc::pui {

class ListView : public EntriesWidget, public ValueChangedWidget, public CustomEventsWidget {
public:
    // In `frame` (no inset), holding the records without taking them, the entry with `initialID` selected if any.
    ListView(const aip::Rect& frame, const EntryVector& entries, const std::string& initialID);
    // The same frame, inset and selection and clones of the source's records (owned by the copy); no text and no
    // callback.
    ListView(const ListView& other);
    ~ListView() override;

    Widget* clone() const override;

    // The control's first selected row once it exists, else the stored index.
    int32_t selectedIndex() override;
    // Clears the selection, then stores the index and, with a control, selects and focuses its row without a
    // value change. False, nothing selected, outside the slots.
    bool selectIndex(int32_t index) override;
    bool selectEntryByID(const std::string& id) override;
    // Selects the first entry with exactly that text; false, nothing selected, when none has it.
    bool setCustomText(const std::string& text) override;
    // No row selected, on the control too, without a value change.
    virtual void deselectAll();
    // The selected record's text; "" when none is selected.
    std::string text() override;
    // Selects the entry with that text as `setCustomText` does.
    void setText(const std::string& text) override;

    // As the mix-in's; the redraw that follows touches only the row that came or went.
    void pushEntry(BaseEntryData* entry) override;
    BaseEntryData* popEntry() override;
    bool insertEntry(BaseEntryData* entry, const std::string& afterID) override;
    BaseEntryData* removeEntry(const std::string& id) override;

    // Nothing: `redraw` brings the rows in step.
    void updateNativeEntries() override;
    // Brings the control's rows in step with the slots, changing only the rows whose record or text changed. The
    // selected record stays selected where it moved to, natively and in the stored index; the selection goes only
    // when its record left.
    void redraw() override;
    // Gives the control the plain-row background again.
    void refresh() override;
    // Makes the control: report view without header, one column as wide as the frame, single selection across the
    // whole row, the plain-row background and the rows; then the font, the common set-up and the stored selection.
    void create(Window* window) override;

private:
    // What a row showed at the last redraw: its record and the text the control holds for it.
    struct ShownRow {
        const BaseEntryData* record = nullptr;
        std::string text;
    };

    // The rows as the slots are now, without touching the control.
    void rememberRows();
    // Runs `edit` with the slot it adds or takes away noted, so the redraw it makes needs no comparison.
    template <class Edit> auto editAt(int32_t slot, Edit edit);

    std::vector<ShownRow> shown_;
    int32_t editedSlot_ = -1; // the slot of the single edit under way, -1 when none
};

} // namespace vkc::pui
