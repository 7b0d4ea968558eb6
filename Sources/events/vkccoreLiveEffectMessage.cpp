/*
 * Settles whether a live-effect message is valid from its code and record alone; the record is
 * tested for null but not stored.
 */
#include "vkccoreLiveEffectMessage.h"

#include "vkccore__MessageCodes.h"

namespace vkc::core {

LiveEffectMessage::LiveEffectMessage(MessageType type, const void* record) : Message(new __IntLiveEffectMsgData(type)) {
    data()->valid = record && __isCodeIn(type, 170, 260);
}

LiveEffectMessage::LiveEffectMessage(MessageType type, const void* record, int32_t code)
    : Message(new __IntLiveEffectMsgData(type)) {
    data()->valid = record && type == code;
}

} // namespace vkc::core
