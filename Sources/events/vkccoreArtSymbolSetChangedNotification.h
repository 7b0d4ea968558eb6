// What the host tells about a changed symbol set: its two item lists.
#pragma once

#include "vkccoreNotification.h"

#include <cstdint>
#include <vector>

namespace vkc::core {

class __IntSymChgNotifData : public __IntNotifData {
public:
    using __IntNotifData::__IntNotifData;
    std::vector<int32_t> first;
    std::vector<int32_t> second;
};

class ArtSymbolSetChangedNotification : public Notification {
public:
    // Valid for 80 with the host's notification data; a count below 1 or a missing list gives two empty lists.
    ArtSymbolSetChangedNotification(NotifierType type, const void* notifyData);

    const std::vector<int32_t>& firstItems() const;
    const std::vector<int32_t>& secondItems() const;

private:
    const __IntSymChgNotifData& record() const;
};

} // namespace vkc::core
