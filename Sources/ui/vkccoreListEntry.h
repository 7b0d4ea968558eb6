// One entry of a pop-up menu, combo box, list view or flyout menu: an identifier, a text, an enabled flag and an
// opaque user-data pointer. Copies share the entry; the last handle to go deletes its record. The widgets are given
// that very record, so a change through any handle shows in them.
#pragma once

#include <string>

namespace vkc::pui {
template <class T> class EntryData;
}

namespace vkc::core {

class __IntListEntryContainer;

class ListEntry {
public:
    // An empty identifier, or no plug-in with its globals, makes an empty entry that is never registered.
    ListEntry(const std::string& id, const std::string& text, void* userData, bool enabled);
    ListEntry(const ListEntry& other);
    // The last handle unregisters the entry and deletes its record; after shutdown no record is freed.
    virtual ~ListEntry();

    // Shares the other's entry; nothing changes without the plug-in and its globals.
    virtual ListEntry& operator=(const ListEntry& other);
    virtual bool isEmpty() const;
    virtual std::string id() const;
    virtual void setID(const std::string& id);
    virtual std::string text() const;
    virtual void setText(const std::string& text);
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    // Never followed: small integers stored as pointers read back unchanged.
    virtual void* userData() const;
    virtual void setUserData(void* userData);
    // The same entry, or both empty.
    virtual bool operator==(const ListEntry& other) const;
    virtual bool operator!=(const ListEntry& other) const;

private:
    friend pui::EntryData<void*>* listEntryData(const ListEntry& entry);

    pui::EntryData<void*>* record() const;

    __IntListEntryContainer* container_ = nullptr;
};

// The entry's platform record, which the widget handles give their platform widgets; null for an empty entry.
pui::EntryData<void*>* listEntryData(const ListEntry& entry);

} // namespace vkc::core
