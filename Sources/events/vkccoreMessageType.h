// The framework's code for each host message, and the table between codes and the host's (caller, selector) pairs.
#pragma once

#include <cstdint>
#include <string>

namespace vkc::core {

// Multiples of 10 from 10 to 960 name the host's messages; -10 is a message the table does not know. Any other
// 32-bit value passes through unchanged.
enum MessageType : int32_t;

constexpr MessageType kCustomMessageType = MessageType(-10);

// The code of the pair, compared byte for byte. False, with `type` untouched, for a pair not in the table and
// before the core globals record exists.
bool messageTypeForCallerSelector(const std::string& caller, const std::string& selector, MessageType& type);

// Appends the code's caller and selector to the two strings. False, both untouched, for a code not in the table.
bool callerSelectorForMessageType(MessageType type, std::string& caller, std::string& selector);

} // namespace vkc::core
