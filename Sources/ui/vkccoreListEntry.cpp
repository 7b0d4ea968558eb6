#include "vkccoreListEntry.h"

#include "vkccore__IntListEntryContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"
#include "vkcpuiEntryData.h"

#include <memory>

namespace vkc::core {

namespace {

using Registry = __Registry<int32_t, __IntListEntryContainer>;

Registry::Map* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals ? &globals->listEntryRegistry : nullptr;
}

} // namespace

ListEntry::ListEntry(const std::string& id, const std::string& text, void* userData, bool enabled)
    : container_(new __IntListEntryContainer) {
    Registry::Map* map = registry();
    if (id.empty() || !map)
        return;
    auto record = std::make_unique<pui::EntryData<void*>>(id, text, true, userData);
    record->setEnabled(enabled);
    container_->data = new __IntListEntryData(record.release());
    map->add(container_->key, container_);
}

ListEntry::ListEntry(const ListEntry& other) : container_(new __IntListEntryContainer) {
    // The handle's own container takes an identifier even when it gives way at once to the shared one.
    container_->refCount = 0;
    if (other.container_) {
        delete container_;
        container_ = other.container_;
        ++container_->refCount;
    }
}

ListEntry::~ListEntry() {
    release();
}

void ListEntry::release() {
    if (!container_)
        return;
    if (Registry::Map* map = registry()) {
        Registry::release(map, container_);
        return;
    }
    // After shutdown no record is freed, but the count still goes down so that the handles left agree on it. An
    // empty entry's container holds nothing and goes with its last handle, so handles made before start-up do not
    // leak.
    if (--container_->refCount <= 0 && !container_->data)
        delete container_;
    container_ = nullptr;
}

ListEntry& ListEntry::operator=(const ListEntry& other) {
    Registry::Map* map = registry();
    if (this == &other || !map || !container_ || !other.container_)
        return *this;
    Registry::assign(map, container_, other.container_);
    return *this;
}

pui::EntryData<void*>* ListEntry::record() const {
    if (!container_ || !container_->data)
        return nullptr;
    return container_->data->record;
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
    if (!container_ || !other.container_)
        return !container_ && !other.container_;
    if (!container_->data || !other.container_->data)
        return !container_->data && !other.container_->data;
    return container_->id == other.container_->id;
}

bool ListEntry::operator!=(const ListEntry& other) const {
    return !(*this == other);
}

pui::EntryData<void*>* listEntryData(const ListEntry& entry) {
    return entry.record();
}

} // namespace vkc::core
