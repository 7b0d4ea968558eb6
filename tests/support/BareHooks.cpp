// The entry point's hooks for test programs that run the whole plug-in without a client: setup accepts, destroy
// has nothing to take down.
#include "vkccorePlugin.h"

namespace vkc::core {

bool pluginSetup(Plugin*) {
    return true;
}

void pluginDestroy(Plugin*) {}

} // namespace vkc::core
