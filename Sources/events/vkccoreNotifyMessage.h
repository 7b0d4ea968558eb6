// A notification as one subscribed notifier receives it.
#pragma once

#include "vkccoreMessage.h"
#include "vkccoreNotifier.h"

namespace vkc::core {

class __IntNotifyMsgData : public __IntMsgData {
public:
    using __IntMsgData::__IntMsgData;
    Notifier notifier;
};

class NotifyMessage : public Message {
public:
    // Valid for 290 with a record.
    NotifyMessage(const Notifier& notifier, MessageType type, const void* record);

    const Notifier& notifier() const;
};

} // namespace vkc::core
