// A message the table does not know, by the host's own caller and selector.
#pragma once

#include "vkccoreMessage.h"

#include <string>

namespace vkc::core {

class __IntCustomMsgData : public __IntMsgData {
public:
    using __IntMsgData::__IntMsgData;
    std::string caller;
    std::string selector;
    void* record = nullptr; // the host's, valid while the message is handled
};

class CustomMessage : public Message {
public:
    // Valid for -10, also without a record.
    CustomMessage(const std::string& caller, const std::string& selector, MessageType type, void* record);

    std::string caller() const;
    std::string selector() const;
    void* record() const;

private:
    __IntCustomMsgData& fields() const;
};

} // namespace vkc::core
