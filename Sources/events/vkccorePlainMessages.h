// The message classes that take nothing from the host's record beyond its presence: each is valid for its own codes
// (the multiples of 10 from first to last) with a record and keeps only the code.
#pragma once

#include "vkccoreMessage.h"

namespace vkc::core {

// One row per message class: the class, its record, and its first and last code. The list is
// expanded twice, below to declare the classes and in the source file to define their
// constructors, so a new row is enough for a new class. ClipboardMessage, for example, takes 40,
// 50, 60 and 70, while ActionMessage has the single code 10. The ranges do not overlap; 270, 280,
// 290 and 540 lie between them because the menu, notify and timer messages have classes of their
// own.
#define VKC_CORE_PLAIN_MESSAGES(X)                                                                                     \
    X(ActionMessage, __IntActionMsgData, 10, 10)                                                                       \
    X(ClipboardMessage, __IntClipboardMsgData, 40, 70)                                                                 \
    X(FilterMessage, __IntFilterMsgData, 120, 130)                                                                     \
    X(LayerListMessage, __IntLayerListMsgData, 140, 160)                                                               \
    X(ObjectSetMessage, __IntObjectSetMsgData, 300, 380)                                                               \
    X(PreferencesMessage, __IntPrefsMsgData, 500, 530)                                                                 \
    X(ToolboxMessage, __IntToolboxMsgData, 680, 790)                                                                   \
    X(TransformAgainMessage, __IntTransformAgainMsgData, 800, 800)                                                     \
    X(WorkspaceMessage, __IntWorkspaceMsgData, 810, 830)                                                               \
    X(PluginMessage, __IntPluginMsgData, 840, 860)                                                                     \
    X(AdapterMessage, __IntAdapterMsgData, 870, 940)                                                                   \
    X(PropertiesMessage, __IntPropsMsgData, 950, 960)

// The record adds no field and inherits the base constructor, so it starts with the code set and
// valid false. The parameters first and last are not used here, but the macro must accept them
// because the list passes four arguments per row.
#define VKC_CORE_DECLARE_PLAIN_MESSAGE(Class, Record, first, last)                                                     \
    class Record : public __IntMsgData {                                                                               \
    public:                                                                                                            \
        using __IntMsgData::__IntMsgData;                                                                              \
    };                                                                                                                 \
    class Class : public Message {                                                                                     \
    public:                                                                                                            \
        Class(MessageType type, const void* record);                                                                   \
    };
// No semicolon follows, since each expansion ends its own declarations.
VKC_CORE_PLAIN_MESSAGES(VKC_CORE_DECLARE_PLAIN_MESSAGE)
#undef VKC_CORE_DECLARE_PLAIN_MESSAGE

} // namespace vkc::core
