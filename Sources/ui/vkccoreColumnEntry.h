// One row of a column view: an identifier, one cell per column, an enabled flag and opaque user data. Copies share
// the row; the last handle to go deletes its record. The views are given that very record, so a change through any
// handle shows in them at their next update.
#pragma once

#include "vkccoreEntryValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vkc::pui {
class ColumnEntryData;
}

namespace vkc::core {

class __IntColumnEntryContainer;

class ColumnEntry {
public:
    using UserData = std::vector<uint32_t>;

    // An empty identifier, or no plug-in with its globals, makes an empty entry that is never registered. A row
    // with any SVG cell keeps no PNG cells (its record is made from the SVG pairs).
    ColumnEntry(const std::string& id, const std::vector<EntryValue>& values, const UserData& userData, bool enabled);
    ColumnEntry(const ColumnEntry& other);
    // The last handle unregisters the entry and deletes its record; after shutdown no record is freed.
    virtual ~ColumnEntry();

    // Shares the other's entry; nothing changes without the plug-in and its globals.
    virtual ColumnEntry& operator=(const ColumnEntry& other);
    virtual bool isEmpty() const;
    virtual std::string id() const;
    virtual void setID(const std::string& id);
    virtual std::vector<EntryValue> values() const;
    // Replaces all three per-column lists, so PNG and SVG cells may stand side by side here.
    virtual void setValues(const std::vector<EntryValue>& values);
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    virtual UserData userData() const;
    virtual void setUserData(const UserData& userData);
    // The same entry, or both empty.
    virtual bool operator==(const ColumnEntry& other) const;
    virtual bool operator!=(const ColumnEntry& other) const;

private:
    friend pui::ColumnEntryData* columnEntryData(const ColumnEntry& entry);

    pui::ColumnEntryData* record() const;

    __IntColumnEntryContainer* container_ = nullptr;
};

// The entry's platform record, which the column view handles give their platform views; null for an empty entry.
pui::ColumnEntryData* columnEntryData(const ColumnEntry& entry);

} // namespace vkc::core
