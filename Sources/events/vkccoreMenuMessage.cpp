/*
 * Copies the item handle into the message's record only for code 270 or 280 with a host record;
 * otherwise menuItem() answers null.
 */
#include "vkccoreMenuMessage.h"

namespace vkc::core {

MenuMessage::MenuMessage(const MenuItem& item, MessageType type, const void* record)
    : Message(new __IntMenuMsgData(type)) {
    if ((type != 270 && type != 280) || !record)
        return;
    auto& data = static_cast<__IntMenuMsgData&>(*this->data());
    data.valid = true;
    data.item = item;
}

MenuItem* MenuMessage::menuItem() const {
    auto& data = static_cast<__IntMenuMsgData&>(*this->data());
    return data.valid ? &data.item : nullptr;
}

} // namespace vkc::core
