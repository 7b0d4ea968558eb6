/*
 * Gives list entries shared-handle behaviour: each handle points to a container, whose data holds
 * the platform record. Copying, assigning, releasing and comparing are left to __EntryHandle,
 * while the accessors go through record() and cope with null. A setter writes into the shared
 * record, so handles copied from one another see the change.
 */
#include "vkccoreListEntry.h"

#include "vkccore__EntryHandle.h"
#include "vkccore__IntListEntryContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpuiEntryData.h"

#include <memory>

namespace vkc::core {

namespace {

using Handle = __EntryHandle<__IntListEntryContainer>;
using Registry = Handle::Registry;

// Looked up anew for each use, because the globals may be absent; null is then passed on to
// release and assign.
Registry::Map* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals ? &globals->listEntryRegistry : nullptr;
}

} // namespace

ListEntry::ListEntry(const std::string& id, const std::string& text, void* userData, bool enabled)
    : container_(new __IntListEntryContainer) {
    Registry::Map* map = registry();
    // The container already exists at this point, so an empty entry has one too, but without a
    // record and outside the registry.
    if (id.empty() || !map)
        return;
    auto record = std::make_unique<pui::EntryData<void*>>(id, text, true, userData);
    record->setEnabled(enabled);
    // The record passes from the unique_ptr to the data object. Registration comes last, so the
    // map receives a container that already has its data.
    container_->data = new __IntListEntryData(record.release());
    map->add(container_->key, container_);
}

ListEntry::ListEntry(const ListEntry& other) : container_(Handle::copy(other.container_)) {}

ListEntry::~ListEntry() {
    Handle::release(registry(), container_);
}

ListEntry& ListEntry::operator=(const ListEntry& other) {
    // The registry goes along because giving up the former entry may have to unregister it.
    Handle::assign(registry(), container_, other.container_);
    return *this;
}

pui::EntryData<void*>* ListEntry::record() const {
    return Handle::record(container_, &__IntListEntryData::record);
}

bool ListEntry::isEmpty() const {
    return !record();
}

std::string ListEntry::id() const {
    const auto* entry = record();
    return entry ? entry->id() : "";
}

void ListEntry::setID(const std::string& id) {
    if (auto* entry = record())
        entry->setID(id);
}

std::string ListEntry::text() const {
    const auto* entry = record();
    return entry ? entry->text() : "";
}

void ListEntry::setText(const std::string& text) {
    if (auto* entry = record())
        entry->setText(text);
}

bool ListEntry::isEnabled() const {
    const auto* entry = record();
    return entry && entry->isEnabled();
}

void ListEntry::setEnabled(bool enabled) {
    if (auto* entry = record())
        entry->setEnabled(enabled);
}

void* ListEntry::userData() const {
    const auto* entry = record();
    return entry ? entry->userData() : nullptr;
}

void ListEntry::setUserData(void* userData) {
    if (auto* entry = record())
        entry->setUserData(userData);
}

bool ListEntry::operator==(const ListEntry& other) const {
    return Handle::same(container_, other.container_);
}

bool ListEntry::operator!=(const ListEntry& other) const {
    return !(*this == other);
}

pui::EntryData<void*>* listEntryData(const ListEntry& entry) {
    return entry.record();
}

} // namespace vkc::core
