// Live-effect messages: one class per selector of "AI Live Effect", over one base that accepts them all.
#pragma once

#include "vkccoreMessage.h"

namespace vkc::core {

// Adds no fields to the base data; the inherited constructors let the message classes make it
// straight from a type.
class __IntLiveEffectMsgData : public __IntMsgData {
public:
    using __IntMsgData::__IntMsgData;
};

// The public constructor takes the whole range of codes, while the protected one narrows it to a
// single code for the classes below. A wrong code makes the message invalid; it does not throw.
class LiveEffectMessage : public Message {
public:
    // Valid for 170 to 260 with a record.
    LiveEffectMessage(MessageType type, const void* record);

protected:
    // Valid for the one code with a record.
    LiveEffectMessage(MessageType type, const void* record, int32_t code);
};

// The one list of class names and codes, applied to whatever macro is passed as X. It stays
// defined after this header, so another file can expand it too. A code added here must also lie
// within the range the base constructor tests, or the base class would call invalid what its own
// subclass accepts.
#define VKC_CORE_LIVE_EFFECT_MESSAGES(X)                                                                               \
    X(LiveEffectEditParamsMessage, 170)                                                                                \
    X(LiveEffectGoMessage, 180)                                                                                        \
    X(LiveEffectInterpolateMessage, 190)                                                                               \
    X(LiveEffectInputMessage, 200)                                                                                     \
    X(LiveEffectConvertColorSpaceMessage, 210)                                                                         \
    X(LiveEffectScaleParamsMessage, 220)                                                                               \
    X(LiveEffectMergeMessage, 230)                                                                                     \
    X(LiveEffectGetSVGFilterMessage, 240)                                                                              \
    X(LiveEffectAdjustColorsMessage, 250)                                                                              \
    X(LiveEffectIsCompatibleMessage, 260)

// LiveEffectGoMessage, for example, is valid for 180 with a record but not for 190, which the base
// class would accept. The comment inside must keep its block form, since a line comment would
// swallow the continued lines after it.
#define VKC_CORE_DECLARE_LIVE_EFFECT_MESSAGE(Class, code)                                                              \
    class Class : public LiveEffectMessage {                                                                           \
    public:                                                                                                            \
        /* Valid for its own code with a record. */                                                                    \
        Class(MessageType type, const void* record) : LiveEffectMessage(type, record, code) {}                         \
    };
// Defines the ten classes, one for each row of the list.
VKC_CORE_LIVE_EFFECT_MESSAGES(VKC_CORE_DECLARE_LIVE_EFFECT_MESSAGE)
#undef VKC_CORE_DECLARE_LIVE_EFFECT_MESSAGE

} // namespace vkc::core
