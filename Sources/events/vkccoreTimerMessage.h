// A timer message: the public timer that fired.
#pragma once

#include "vkccoreMessage.h"
#include "vkccoreTimer.h"

namespace vkc::core {

class __IntTimerMsgData : public __IntMsgData {
public:
    using __IntMsgData::__IntMsgData;
    Timer timer;
};

class TimerMessage : public Message {
public:
    // Valid for 540 with a record.
    TimerMessage(const Timer& timer, MessageType type, const void* record);

    const Timer& timer() const;
};

} // namespace vkc::core
