/*
 * Takes the art handle out of a host plug-in group record for the message types that carry one;
 * the handle is copied, not the art.
 */
#include "vkccoreCustomArtMessage.h"

#include "HostMessageRecords.h"
#include "vkccore__MessageCodes.h"

namespace vkc::core {

CustomArtMessage::CustomArtMessage(MessageType type, const void* record) : Message(new __IntPluginGroupMsgData(type)) {
    if (!record || !__isCodeIn(type, 390, 490))
        return;
    auto& data = static_cast<__IntPluginGroupMsgData&>(*this->data());
    data.valid = true;
    // For these two the record is not read at all, yet the message is valid.
    if (type != 440 && type != 490)
        data.art = static_cast<const HostPluginGroupMessage*>(record)->art;
}

HostArtHandle CustomArtMessage::art() const {
    return static_cast<const __IntPluginGroupMsgData&>(*data()).art;
}

} // namespace vkc::core
