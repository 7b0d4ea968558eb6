// A notification as one subscribed notifier receives it.
#pragma once

#include "vkccoreMessage.h"
#include "vkccoreNotifier.h"

#include <memory>

namespace vkc::core {

class Notification;

class __IntNotifyMsgData : public __IntMsgData {
public:
    explicit __IntNotifyMsgData(int32_t type);
    ~__IntNotifyMsgData() override;

    Notifier notifier;
    std::unique_ptr<Notification> notification; // the symbol-set notifier's only
};

class NotifyMessage : public Message {
public:
    // Valid for 290 with a record. A notifier of the symbol-set type also gets the host's data as a notification.
    NotifyMessage(const Notifier& notifier, MessageType type, const void* record);

    const Notifier& notifier() const;
    // Owned by the message; null for every other notifier type and for an invalid message.
    const Notification* notification() const;

private:
    __IntNotifyMsgData& fields() const;
};

} // namespace vkc::core
