/*
 * Turns the host's raw tool record into a message that callbacks can read. The constructor
 * converts the fields once into a __IntToolMsgData handed to the base class, and the accessors
 * return what is stored there. currentToolMessage reaches the message under way through the
 * dispatcher data.
 */
#include "vkccoreToolMessage.h"

#include "HostMessageRecords.h"
#include "vkcaipArtboardPoint.h"
#include "vkccore__IntDispatcherData.h"
#include "vkccore__PluginGlobals.h"
#include "vkcplatSystemInfo.h"

namespace vkc::core {

namespace {

// 127 / 255.0 would give about 0.498, so the middle value is mapped by hand; 0 gives 0.0 and 255
// gives 1.0.
double pressureOf(int16_t value) {
    return value == 127 ? 0.5 : value / 255.0;
}

Angle angleOf(int16_t value) {
    return value == 0 ? Angle(0.0, Angle::Radians) : Angle(double(value), Angle::Degrees);
}

} // namespace

ToolMessage::ToolMessage(const Tool& tool, MessageType type, const void* record) : Message(new __IntToolMsgData(type)) {
    // Multiples of ten from 550 to 670 pass, so 560 does and 565 does not; a rejected message
    // keeps its default fields.
    if (type < 550 || type > 670 || type % 10 != 0 || !record)
        return;
    __IntToolMsgData& data = this->record();
    const auto* host = static_cast<const HostToolMessage*>(record);
    data.valid = true;
    data.tool = tool;
    data.cursor = wrapArtboardPoint(aip::ArtboardPoint(host->cursor));
    data.pressure = pressureOf(host->pressure);
    data.secondPressure = pressureOf(host->secondPressure);
    data.tilt = angleOf(host->tilt);
    data.bearing = angleOf(host->bearing);
    data.rotation = angleOf(host->rotation);
    // Without an event the modifiers stay 0; Shift with Control gives 1 | 4 = 5.
    if (host->event) {
        const uint16_t keys = host->event->modifiers;
        data.modifiers = (keys & kHostShiftKeyModifier ? uint32_t(plat::kModifierShift) : 0u) |
                         (keys & kHostAltKeyModifier ? uint32_t(plat::kModifierAlt) : 0u) |
                         (keys & kHostControlKeyModifier ? uint32_t(plat::kModifierControl) : 0u);
    }
}

// The unchecked cast holds because the constructor always gives the base a __IntToolMsgData.
__IntToolMsgData& ToolMessage::record() const {
    return static_cast<__IntToolMsgData&>(*data());
}

const Tool& ToolMessage::tool() const {
    return record().tool;
}

const ArtboardPoint& ToolMessage::cursor() const {
    return record().cursor;
}

double ToolMessage::pressure() const {
    return record().pressure;
}

double ToolMessage::secondPressure() const {
    return record().secondPressure;
}

const Angle& ToolMessage::tilt() const {
    return record().tilt;
}

const Angle& ToolMessage::bearing() const {
    return record().bearing;
}

const Angle& ToolMessage::rotation() const {
    return record().rotation;
}

uint32_t ToolMessage::modifiers() const {
    return record().modifiers;
}

// Reads currentMessage, not current(), so a notification being fanned out does not hide the tool
// message.
const ToolMessage* currentToolMessage() {
    __PluginGlobals* globals = __pluginGlobals();
    __IntDispatcherData* data = globals ? globals->dispatcherData : nullptr;
    // The outermost message stays current after its dispatch; only one under way counts.
    return data && data->depth > 0 ? dynamic_cast<const ToolMessage*>(data->currentMessage.get()) : nullptr;
}

} // namespace vkc::core
