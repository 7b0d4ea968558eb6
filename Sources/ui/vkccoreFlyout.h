// The public handle of a panel's flyout menu: the entries the host shows behind the panel's menu button, their check
// marks and the callbacks for an item chosen and for the menu about to open. It is built on a platform pop-up menu
// (never shown itself) and shares the pop-up menu handle's entry operations. Before a panel takes it, check states
// are kept here and the open callback cannot be set; once attached, marks and callbacks live on the host menu.
#pragma once

#include "vkccoreListEntry.h"
#include "vkccorePopupMenu.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vkc::core {

class Callback;
class Panel;
class Window;
class __IntWidgetContainer;

// The flyout's companion record: the pop-up menu's list of entry copies, the panel that shows the flyout (the panel
// record's own handle, which lives as long as that record) and each entry's check state as last set, attached or
// not, so that a flyout taken off a panel reads, and shows on the next, the marks the plug-in set last.
class __IntFlyoutData : public __IntPopupData {
public:
    Panel* panel = nullptr;
    std::map<std::string, bool> checks;
};

class Flyout {
public:
    // An empty handle.
    Flyout();
    // A flyout over the non-empty entries, in order, nothing chosen, attached to no panel; empty without the plug-in
    // and its globals.
    explicit Flyout(const std::vector<ListEntry>& entries);
    // Shares the other's flyout.
    Flyout(const Flyout& other);
    // The last handle releases the entry copies, then the menu; nothing after shutdown.
    virtual ~Flyout();

    virtual Flyout& operator=(const Flyout& other);
    virtual int32_t selectedIndex() const;
    virtual std::string selectedEntryID() const;
    virtual std::string currentText() const;
    // A new handle sharing the chosen entry, owned by the caller; null when none.
    virtual ListEntry* selectedEntry() const;
    virtual bool selectedUserData(void*& out) const;
    // The flyout's own list of entry copies; null for an empty handle.
    virtual std::vector<ListEntry*>* entries() const;
    virtual void setEntries(const std::vector<ListEntry>& entries);
    virtual bool hasEntry(const std::string& id) const;
    virtual bool pushEntry(const ListEntry& entry);
    virtual bool popEntry(ListEntry& out);
    virtual bool insertEntry(const std::string& afterID, const ListEntry& entry);
    virtual bool removeEntry(const std::string& id, ListEntry& out);
    virtual void clearEntries();
    // The panel showing the flyout; null before a panel takes it.
    virtual Panel* panel() const;
    // Runs the item callback as a user's choice would.
    virtual void itemChosen();
    virtual Callback* itemCallback() const;
    // Kept by the flyout and, once attached, by the panel whose host menu reports the choice.
    virtual void setItemCallback(const Callback& callback);
    // The panel's; null before attachment.
    virtual Callback* openCallback() const;
    // Only an attached flyout keeps it.
    virtual void setOpenCallback(const Callback& callback);
    virtual bool isEntryChecked(const std::string& id) const;
    virtual bool isEntryCheckedAt(int32_t index) const;
    // Before attachment the state is kept for the identifier and applied when a panel takes the flyout.
    virtual bool setEntryChecked(const std::string& id, bool checked);
    virtual bool setEntryCheckedAt(int32_t index, bool checked);
    // Rebuilds the host menu after the entries changed; nothing before attachment.
    virtual void updateMenu();

private:
    friend pui::PopupMenu* __flyoutMenu(const Flyout& flyout);
    friend __IntFlyoutData* __flyoutRecord(const Flyout& flyout);

    void release();

    __IntWidgetContainer* container_ = nullptr;
};

// The platform menu and the record of a flyout; null as soon as a link is missing or without the globals.
pui::PopupMenu* __flyoutMenu(const Flyout& flyout);
__IntFlyoutData* __flyoutRecord(const Flyout& flyout);
// A panel record's copy goes: a flyout it named as shown by `holder` no longer is, then the copy is deleted.
void __dropPanelFlyout(Flyout*& flyout, const Window* holder);

} // namespace vkc::core
