// A menu message: the item chosen or to be updated.
#pragma once

#include "vkccoreMenuItem.h"
#include "vkccoreMessage.h"

namespace vkc::core {

class __IntMenuMsgData : public __IntMsgData {
public:
    using __IntMsgData::__IntMsgData;
    MenuItem item;
};

class MenuMessage : public Message {
public:
    // Valid for 270 and 280 with a record.
    MenuMessage(const MenuItem& item, MessageType type, const void* record);
    // Owned by the message; null when invalid.
    MenuItem* menuItem() const;
};

} // namespace vkc::core
