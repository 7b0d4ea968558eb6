// The message object for a code whose class needs nothing but the code and the host's record.
#pragma once

#include "vkccoreMessageType.h"

#include <memory>

namespace vkc::core {

class Message;

// Null for the codes whose message is built around a framework object (annotators, menu items, notifiers, timers,
// tools) or by caller and selector, and for codes outside the table.
std::unique_ptr<Message> __makeMessage(MessageType type, const void* record);

} // namespace vkc::core
