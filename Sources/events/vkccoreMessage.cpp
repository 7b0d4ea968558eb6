/*
 * Owns the message's record; the virtual destructor lets deletion through the base pointer also
 * free derived fields.
 */
#include "vkccoreMessage.h"

namespace vkc::core {

__IntMsgData::~__IntMsgData() = default;

Message::Message(__IntMsgData* data) : data_(data) {}

Message::~Message() {
    delete data_;
}

MessageType Message::type() const {
    return data_ && data_->valid ? MessageType(data_->type) : MessageType(0);
}

} // namespace vkc::core
