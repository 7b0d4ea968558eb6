// A message to the plug-in's custom-art group, with the plug-in art it concerns.
#pragma once

#include "HostLayerSuites.h"
#include "vkccoreMessage.h"

namespace vkc::core {

class __IntPluginGroupMsgData : public __IntMsgData {
public:
    using __IntMsgData::__IntMsgData;
    HostArtHandle art = nullptr;
};

class CustomArtMessage : public Message {
public:
    // Valid for 390 to 490 with a record; 440 and 490 name no art.
    CustomArtMessage(MessageType type, const void* record);

    // Null when the message names none.
    HostArtHandle art() const;
};

} // namespace vkc::core
