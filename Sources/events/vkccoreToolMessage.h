// A tool message: the tool, where it is and how the pen and keyboard are held.
#pragma once

#include "vkccoreAngle.h"
#include "vkccoreArtboardPoint.h"
#include "vkccoreMessage.h"
#include "vkccoreTool.h"

namespace vkc::core {

class __IntToolMsgData : public __IntMsgData {
public:
    using __IntMsgData::__IntMsgData;

    Tool tool;
    ArtboardPoint cursor;
    double pressure = 0.5;
    double secondPressure = 0.5;
    Angle tilt;
    Angle bearing;
    Angle rotation;
    uint32_t modifiers = 0;
};

class ToolMessage;

// The tool message being handled while a tool's callback (or a plug-in-wide tool callback) runs: its cursor,
// pressure and modifier keys. Null outside a tool message; valid until the callback returns.
const ToolMessage* currentToolMessage();

class ToolMessage : public Message {
public:
    // Valid for the tool codes with a record.
    ToolMessage(const Tool& tool, MessageType type, const void* record);

    const Tool& tool() const;
    const ArtboardPoint& cursor() const;
    // 0 to 1; the host's middle value reads exactly 0.5.
    double pressure() const;
    double secondPressure() const;
    const Angle& tilt() const;
    const Angle& bearing() const;
    const Angle& rotation() const;
    // Shift 1, Alt 2, Control 4.
    uint32_t modifiers() const;

private:
    __IntToolMsgData& record() const;
};

} // namespace vkc::core
