/*
 * Carries a host message by its raw caller and selector; both strings are copied, while the record
 * stays the host's pointer.
 */
#include "vkccoreCustomMessage.h"

namespace vkc::core {

CustomMessage::CustomMessage(const std::string& caller, const std::string& selector, MessageType type, void* record)
    : Message(new __IntCustomMsgData(type)) {
    if (type != kCustomMessageType)
        return;
    __IntCustomMsgData& data = fields();
    data.valid = true;
    data.caller = caller;
    data.selector = selector;
    data.record = record;
}

// The constructor installs a record of this type, which makes the cast hold, and also fills it
// through this reference.
__IntCustomMsgData& CustomMessage::fields() const {
    return static_cast<__IntCustomMsgData&>(*data());
}

std::string CustomMessage::caller() const {
    return fields().caller;
}

std::string CustomMessage::selector() const {
    return fields().selector;
}

void* CustomMessage::record() const {
    return fields().record;
}

} // namespace vkc::core
