// The public drop-down menu: a closed list of entries of which at most one is chosen. Besides the widget handle's
// container it keeps copies of its entry handles, so that the records the menu shows live as long as it does.
#pragma once

#include "vkccoreListEntry.h"
#include "vkccore__PopupEntryBodies.h"
#include "vkccore__WidgetHandle.h"
#include "vkcpuiPopupMenu.h"

#include <string>
#include <vector>

namespace vkc::core {

class Callback;

// The pop-up menu's companion record: heap copies of its non-empty entry handles in menu order, owned.
class __IntPopupData {
public:
    __IntPopupData() = default;
    __IntPopupData(const __IntPopupData&) = delete;
    __IntPopupData& operator=(const __IntPopupData&) = delete;
    // Releases every entry copy.
    virtual ~__IntPopupData();

    __EntryHandleList entries;
};

class PopupMenu : public __WidgetHandle<PopupMenu, pui::PopupMenu> {
public:
    PopupMenu() = default;
    // At `position`, `width` wide, showing the non-empty entries and choosing the one with `initialID` ("" none).
    PopupMenu(const Point& position, double width, const std::vector<ListEntry>& entries, const std::string& initialID);
    PopupMenu(const PopupMenu& other) = default;
    // The last handle releases the entry copies before the menu goes.
    ~PopupMenu() override;

    // A new menu with the same frame, choice and callback, and new entries of the same identifiers, texts and
    // enabled flags without user data.
    Widget* duplicate() const override;
    // Shows changes made through the entry handles; the choice follows its entry by identifier.
    void update() override;
    // Gives up this handle's menu (the last one releases its entries) and shares the other's.
    PopupMenu& operator=(const PopupMenu& other) override;

    virtual void selectBlankEntry();
    // Takes the blank entry out, then chooses the first entry in any case.
    virtual void removeBlankEntry();
    virtual int32_t selectedIndex() const;
    virtual bool selectIndex(int32_t index);
    virtual std::string selectedEntryID() const;
    virtual bool selectEntryByID(const std::string& id);
    virtual std::string currentText() const;
    virtual bool setCustomText(const std::string& text);
    // A new handle sharing the chosen entry, owned by the caller; null when none.
    virtual ListEntry* selectedEntry() const;
    virtual bool selectedUserData(void*& out) const;
    // The menu's own list of entry copies; null for an empty handle.
    virtual std::vector<ListEntry*>* entries() const;
    virtual void setEntries(const std::vector<ListEntry>& entries);
    virtual bool hasEntry(const std::string& id) const;
    virtual bool pushEntry(const ListEntry& entry);
    virtual bool popEntry(ListEntry& out);
    virtual bool insertEntry(const std::string& afterID, const ListEntry& entry);
    virtual bool removeEntry(const std::string& id, ListEntry& out);
    virtual void clearEntries();
    // Runs the value-changed callback.
    virtual void valueChanged();
    virtual Callback* valueChangedCallback() const;
    // The menu keeps a copy.
    virtual void setValueChangedCallback(const Callback& callback);

private:
    __IntPopupData* popupData() const;
    // Deletes the companion record when this is the last handle, with the menu's records left to their entries.
    void dropPopupData();
};

} // namespace vkc::core
