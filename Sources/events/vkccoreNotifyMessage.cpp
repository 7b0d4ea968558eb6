/*
 * Stores the notifier's handle for code 290 with a record. For one notifier type it also wraps the
 * data pointer from the host's record in a notification object.
 */
#include "vkccoreNotifyMessage.h"

#include "HostNotifierSuite.h"
#include "vkccoreArtSymbolSetChangedNotification.h"

namespace vkc::core {

namespace {

constexpr int32_t kSymbolSetNotifierType = 80;

} // namespace

__IntNotifyMsgData::__IntNotifyMsgData(int32_t type) : __IntMsgData(type) {}

// Defaulted here and not in the header, which only declares Notification: unique_ptr needs the
// complete type to delete it, and this file includes the derived class.
__IntNotifyMsgData::~__IntNotifyMsgData() = default;

NotifyMessage::NotifyMessage(const Notifier& notifier, MessageType type, const void* record)
    : Message(new __IntNotifyMsgData(type)) {
    if (type != 290 || !record)
        return;
    __IntNotifyMsgData& data = fields();
    data.valid = true;
    data.notifier = notifier;
    if (data.notifier.type() == kSymbolSetNotifierType)
        data.notification = std::make_unique<ArtSymbolSetChangedNotification>(
            NotifierType(kSymbolSetNotifierType), static_cast<const HostNotifierMessage*>(record)->notifyData);
}

__IntNotifyMsgData& NotifyMessage::fields() const {
    return static_cast<__IntNotifyMsgData&>(*data());
}

const Notifier& NotifyMessage::notifier() const {
    return fields().notifier;
}

const Notification* NotifyMessage::notification() const {
    return fields().notification.get();
}

} // namespace vkc::core
