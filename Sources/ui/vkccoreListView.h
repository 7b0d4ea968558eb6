// The public list view: a single-selection list of entries in one column. A row the user selects runs the
// value-changed callback; the program's selections never do. Like the pop-up menu it keeps copies of its entry
// handles, so that the records the control shows live as long as it does.
#pragma once

#include "vkccoreListEntry.h"
#include "vkccoreRect.h"
#include "vkccore__WidgetHandle.h"
#include "vkcpuiListView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vkc::core {

class Callback;

class ListView : public __WidgetHandle<ListView, pui::ListView> {
public:
    ListView() = default;
    // In `frame`, showing the non-empty entries and selecting the one with `initialID` ("" none).
    ListView(const Rect& frame, const std::vector<ListEntry>& entries, const std::string& initialID);
    ListView(const ListView& other) = default;
    // The last handle releases the entry copies before the list goes.
    ~ListView() override;

    // A new list with the same frame and selection, no callback, and new entries of the same identifiers, texts
    // and enabled flags without user data.
    Widget* duplicate() const override;
    // Shows changes made through the entry handles; the selection follows its entry by identifier.
    void update() override;
    // Gives up this handle's list (the last one releases its entries) and shares the other's.
    ListView& operator=(const ListView& other) override;

    // No row selected, without a value change.
    virtual void deselectAll();
    virtual int32_t selectedIndex() const;
    virtual bool selectIndex(int32_t index);
    virtual std::string selectedEntryID() const;
    virtual bool selectEntryByID(const std::string& id);
    // The selected entry's text; "" when none is selected.
    virtual std::string currentText() const;
    // Selects the first entry with that text; false when none has it.
    virtual bool setCustomText(const std::string& text);
    // A new handle sharing the selected entry, owned by the caller; null when none.
    virtual ListEntry* selectedEntry() const;
    virtual bool selectedUserData(void*& out) const;
    // The list's own list of entry copies; null for an empty handle.
    virtual std::vector<ListEntry*>* entries() const;
    virtual bool hasEntry(const std::string& id) const;
    virtual void setEntries(const std::vector<ListEntry>& entries);
    virtual bool pushEntry(const ListEntry& entry);
    virtual bool popEntry(ListEntry& out);
    virtual bool insertEntry(const std::string& afterID, const ListEntry& entry);
    virtual bool removeEntry(const std::string& id, ListEntry& out);
    virtual void clearEntries();
    // Runs the value-changed callback.
    virtual void valueChanged();
    virtual Callback* valueChangedCallback() const;
    // The list keeps a copy.
    virtual void setValueChangedCallback(const Callback& callback);

private:
    std::vector<ListEntry*>* list() const;
};

} // namespace vkc::core
