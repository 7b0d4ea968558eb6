#include "vkccoreNotifyMessage.h"

namespace vkc::core {

NotifyMessage::NotifyMessage(const Notifier& notifier, MessageType type, const void* record)
    : Message(new __IntNotifyMsgData(type)) {
    if (type != 290 || !record)
        return;
    auto& data = static_cast<__IntNotifyMsgData&>(*this->data());
    data.valid = true;
    data.notifier = notifier;
}

const Notifier& NotifyMessage::notifier() const {
    return static_cast<const __IntNotifyMsgData&>(*data()).notifier;
}

} // namespace vkc::core
