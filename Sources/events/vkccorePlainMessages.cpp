/*
 * Expands the class list into one constructor per message class; each creates its own record type
 * and is valid only with a host record and a code in range.
 */
#include "vkccorePlainMessages.h"

#include "vkccore__MessageCodes.h"

namespace vkc::core {

#define VKC_CORE_DEFINE_PLAIN_MESSAGE(Class, Record, first, last)                                                      \
    Class::Class(MessageType type, const void* record) : Message(new Record(type)) {                                   \
        data()->valid = record && __isCodeIn(type, first, last);                                                       \
    }
VKC_CORE_PLAIN_MESSAGES(VKC_CORE_DEFINE_PLAIN_MESSAGE)
#undef VKC_CORE_DEFINE_PLAIN_MESSAGE

} // namespace vkc::core
