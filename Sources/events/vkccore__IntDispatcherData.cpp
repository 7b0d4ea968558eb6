#include "vkccore__IntDispatcherData.h"

#include "vkccoreMessage.h"
#include "vkccoreToolMessage.h"

namespace vkc::core {

__IntDispatcherData::__IntDispatcherData() = default;

__IntDispatcherData::~__IntDispatcherData() = default;

} // namespace vkc::core
