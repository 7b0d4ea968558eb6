#include "vkccorePlainMessages.h"

#include "vkccore__MessageCodes.h"

namespace vkc::core {

namespace {

struct Codes {
    int32_t first;
    int32_t last;
};

// The multiples of 10 from first to last, both included.
constexpr Codes ActionMessageCodes{10, 10};
constexpr Codes ClipboardMessageCodes{40, 70};
constexpr Codes FilterMessageCodes{120, 130};
constexpr Codes LayerListMessageCodes{140, 160};
constexpr Codes ObjectSetMessageCodes{300, 380};
constexpr Codes PreferencesMessageCodes{500, 530};
constexpr Codes ToolboxMessageCodes{680, 790};
constexpr Codes TransformAgainMessageCodes{800, 800};
constexpr Codes WorkspaceMessageCodes{810, 830};
constexpr Codes PluginMessageCodes{840, 860};
constexpr Codes AdapterMessageCodes{870, 940};
constexpr Codes PropertiesMessageCodes{950, 960};

} // namespace

#define VKC_CORE_DEFINE_PLAIN_MESSAGE(Class, Record)                                                                   \
    Class::Class(MessageType type, const void* record) : Message(new Record(type)) {                                   \
        data()->valid = record && __isCodeIn(type, Class##Codes.first, Class##Codes.last);                             \
    }
VKC_CORE_PLAIN_MESSAGES(VKC_CORE_DEFINE_PLAIN_MESSAGE)
#undef VKC_CORE_DEFINE_PLAIN_MESSAGE

} // namespace vkc::core
