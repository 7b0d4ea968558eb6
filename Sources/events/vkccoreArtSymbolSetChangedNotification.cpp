/*
 * Copies the two item lists of a type 80 host notification into the notification's own record, so
 * the accessors never go back to the host's memory. Any other type, or missing data, leaves both
 * lists empty.
 */
#include "vkccoreArtSymbolSetChangedNotification.h"

#include "HostMessageRecords.h"

namespace vkc::core {

ArtSymbolSetChangedNotification::ArtSymbolSetChangedNotification(NotifierType type, const void* notifyData)
    : Notification(new __IntSymChgNotifData(type)) {
    if (type != 80 || !notifyData)
        return;
    auto& data = static_cast<__IntSymChgNotifData&>(*this->data());
    const auto* host = static_cast<const HostSymbolSetData*>(notifyData);
    // The count is signed at the host: read unsigned, a negative one would walk billions of entries.
    const auto* firstList = host->array12;
    const auto* secondList = host->array8;
    // One count covers both lists, so neither is copied unless both are there.
    if (host->count > 0 && firstList && secondList) {
        data.first.assign(firstList, firstList + host->count);
        data.second.assign(secondList, secondList + host->count);
    }
    // Reached also when the lists were skipped: a count of 0 gives a valid notification with
    // nothing in it.
    data.valid = true;
}

const __IntSymChgNotifData& ArtSymbolSetChangedNotification::record() const {
    return static_cast<const __IntSymChgNotifData&>(*data());
}

const std::vector<int32_t>& ArtSymbolSetChangedNotification::firstItems() const {
    return record().first;
}

const std::vector<int32_t>& ArtSymbolSetChangedNotification::secondItems() const {
    return record().second;
}

} // namespace vkc::core
