/*
 * Copies the fired timer's handle into the record for code 540 with a host record; otherwise
 * timer() refers to an empty timer.
 */
#include "vkccoreTimerMessage.h"

namespace vkc::core {

TimerMessage::TimerMessage(const Timer& timer, MessageType type, const void* record)
    : Message(new __IntTimerMsgData(type)) {
    if (type != 540 || !record)
        return;
    auto& data = static_cast<__IntTimerMsgData&>(*this->data());
    data.valid = true;
    data.timer = timer;
}

const Timer& TimerMessage::timer() const {
    return static_cast<const __IntTimerMsgData&>(*data()).timer;
}

} // namespace vkc::core
