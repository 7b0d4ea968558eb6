// What the single-list widgets (pop-up menu, combo box, list view) share: their entry records, the selected index and
// the text shown while no entry is selected. Identifiers and texts match as byte strings; positions count every slot,
// null ones too. The concrete widgets drive their native controls by overriding the operations marked so.
#pragma once

#include "vkcpuiEntryData.h"
#include "vkcpuiWidget.h"
#include "vkcpui__IdIndex.h"
#include "vkcutilsVector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vkc::pui {

using EntryVector = utils::Vector<BaseEntryData*>;

class EntriesWidget : public virtual Widget {
public:
    // One row of the native item list.
    struct NativeRow {
        std::string text;
        bool enabled = false;
        EntryImageIDs imageIDs{};
    };
    // How a combo-box control shows the records: the text of a row, and whether a record whose text is "-" is a
    // separator (disabled, its row a line of en dashes).
    struct ComboRows {
        std::wstring (*text)(const std::string& text);
        bool separators;
    };

    // No entries, nothing selected, no custom text. The widget base is built by the most derived class.
    EntriesWidget();
    EntriesWidget(const EntriesWidget&) = delete;
    EntriesWidget& operator=(const EntriesWidget&) = delete;
    // Deletes the records still held only while the interface record exists and says list entries are owned: the
    // public handles lower the flag because the records are theirs.
    ~EntriesWidget() override;

    // The concrete widget's selection (its native control's, or the stored index); -1 here.
    virtual int32_t selectedIndex();
    // False, nothing changed, outside the slots; otherwise stores the index and clears the custom text.
    virtual bool selectIndex(int32_t index);
    // "" when the selection is outside the vector or on a null slot.
    virtual std::string selectedEntryID();
    // Selects the first record with the identifier through the concrete widget's `selectIndex`.
    virtual bool selectEntryByID(const std::string& id);
    virtual std::string currentText();
    // Allowed when a record has the text, and always on a combo box, whose free text is its own; clears the
    // selection. Only a matched text is kept as the custom text.
    virtual bool setCustomText(const std::string& text);
    // The widget's own vector.
    virtual EntryVector* entries();
    virtual bool hasEntry(const std::string& id);
    // `setEntries`, then the native items are rebuilt; the chosen entry stays chosen when its identifier is still
    // there, else nothing is chosen.
    virtual void replaceEntries(const EntryVector& entries, bool deleteOld);
    // Takes the record; null is ignored, a record whose identifier is present is deleted. This edit and the three
    // below touch only the native row of their slot, and the choice stays on its entry; when the chosen entry itself
    // goes, nothing is chosen.
    virtual void pushEntry(BaseEntryData* entry);
    // The last slot, handed to the caller; null when there is none.
    virtual BaseEntryData* popEntry();
    // Takes the record and places it after the first record with afterID. A record that cannot go in (identifier
    // present, afterID missing) is deleted.
    virtual bool insertEntry(BaseEntryData* entry, const std::string& afterID);
    // The first record with the identifier, handed to the caller; null when none has it.
    virtual BaseEntryData* removeEntry(const std::string& id);
    virtual void clearEntries(bool deleteOld);
    // Rebuilds the native control's items; the concrete widgets do it.
    virtual void updateNativeEntries();
    // Puts the given pointers in, in order, null ones included, after deleting the records it drops when deleteOld.
    // No identifier is checked, the selection and custom text stay, nothing is redrawn.
    virtual void setEntries(const EntryVector& entries, bool deleteOld);

    // Entry changes rebuild the native items.
    void redraw() override;

    // After one edit of the mix-in put a slot in at `slot` (`added`) or took the one there away; `chosen` is the
    // choice before the edit. The native control shows the change; by default its items are made again (the list
    // view's redraw finds the one row itself), the combo-box controls touch their one row.
    virtual void slotEdited(int32_t slot, bool added, int32_t chosen);

protected:
    int32_t storedSelectedIndex() const { return selectedIndex_; }
    void setStoredSelectedIndex(int32_t index) { selectedIndex_ = index; }
    const std::string& customText() const { return customText_; }
    // The rows a native fill shows, one per slot so that a native row's index is its slot's position: a null slot
    // is a disabled empty row.
    std::vector<NativeRow> nativeRows() const;
    // Adds a combo-box control's items, one CB_ADDSTRING per slot; a null slot's row is empty.
    void addComboRows(HWND combo, const ComboRows& rows);
    // Empties the control and adds the items again, with redrawing off meanwhile and a repaint after; the control
    // is then left without a selection.
    void rebuildComboRows(HWND combo, const ComboRows& rows);
    // One edit of a combo-box control: the row of `slot` inserted or deleted, then the choice moved with its entry
    // (stored, and shown on the control without a notification).
    void editComboRow(HWND combo, const ComboRows& rows, int32_t slot, bool added, int32_t chosen);
    // For a copy: clones of the source's records (null slots left out), owned by this widget, then the source's
    // choice.
    void copyEntriesOf(EntriesWidget& source);
    // The choice of a combo-box control: the control's own once it exists, else the stored one.
    int32_t comboSelectedIndex();
    // Stores the choice and shows it on the control, without a notification.
    bool comboSelectIndex(int32_t index);
    // Places a combo-box control the makers made in `window`: its rows, the choice made before it existed, the font
    // and the common set-up, with redrawing off meanwhile and one repaint after.
    void placeComboControl(Window* window, CWnd* control, const ComboRows& rows);

    // The position of the first record with the identifier, or -1.
    int32_t positionOfID(const std::string& id) const;

private:
    // A row's text on a combo-box control: a separator's line (its record then disabled), a null slot's empty text.
    static std::wstring comboRowText(BaseEntryData* record, const ComboRows& rows);
    // Whether a record has the identifier: one look-up in the index of the slots' identifiers.
    bool holdsID(const std::string& id) const;
    // After an edit of the mix-in added (`change` 1) or took away (-1) the slot of `record`.
    void slotsChanged(const BaseEntryData* record, int change);

    std::unique_ptr<EntryVector> entries_;
    mutable __IdIndex ids_;
    int32_t selectedIndex_ = -1;
    std::string customText_;
};

} // namespace vkc::pui
