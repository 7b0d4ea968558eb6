// The framework's object for one host message: a thin handle over a record with the code, a valid flag and what
// the framework took from the host's record. Each class decides for which codes it is valid.
#pragma once

#include "vkccoreMessageType.h"

namespace vkc::core {

class __IntMsgData {
public:
    explicit __IntMsgData(int32_t type) : type(type) {}
    virtual ~__IntMsgData();

    bool valid = false;
    int32_t type = 0;
};

class Message {
public:
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;
    virtual ~Message();

    // The code when valid, else 0.
    virtual MessageType type() const;

protected:
    // Takes over the record.
    explicit Message(__IntMsgData* data);
    __IntMsgData* data() const { return data_; }

private:
    __IntMsgData* data_ = nullptr;
};

} // namespace vkc::core
