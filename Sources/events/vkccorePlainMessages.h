// The message classes that take nothing from the host's record beyond its presence: each is valid for its own codes
// with a record and keeps only the code.
#pragma once

#include "vkccoreMessage.h"

namespace vkc::core {

#define VKC_CORE_PLAIN_MESSAGES(X)                                                                                     \
    X(ActionMessage, __IntActionMsgData)                                                                               \
    X(ClipboardMessage, __IntClipboardMsgData)                                                                         \
    X(FilterMessage, __IntFilterMsgData)                                                                               \
    X(LayerListMessage, __IntLayerListMsgData)                                                                         \
    X(ObjectSetMessage, __IntObjectSetMsgData)                                                                         \
    X(PreferencesMessage, __IntPrefsMsgData)                                                                           \
    X(ToolboxMessage, __IntToolboxMsgData)                                                                             \
    X(TransformAgainMessage, __IntTransformAgainMsgData)                                                               \
    X(WorkspaceMessage, __IntWorkspaceMsgData)                                                                         \
    X(PluginMessage, __IntPluginMsgData)                                                                               \
    X(AdapterMessage, __IntAdapterMsgData)                                                                             \
    X(PropertiesMessage, __IntPropsMsgData)

#define VKC_CORE_DECLARE_PLAIN_MESSAGE(Class, Record)                                                                  \
    class Record : public __IntMsgData {                                                                               \
    public:                                                                                                            \
        using __IntMsgData::__IntMsgData;                                                                              \
    };                                                                                                                 \
    class Class : public Message {                                                                                     \
    public:                                                                                                            \
        Class(MessageType type, const void* record);                                                                   \
    };
VKC_CORE_PLAIN_MESSAGES(VKC_CORE_DECLARE_PLAIN_MESSAGE)
#undef VKC_CORE_DECLARE_PLAIN_MESSAGE

} // namespace vkc::core
