// The application's two hooks. There is no application yet: the setup hook says so (the entry point reports it
// and the framework runs alone) and the destroy hook has nothing to take down.
#include "vkccorePlugin.h"

namespace vkc::core {

bool pluginSetup(Plugin*) {
    return false;
}

void pluginDestroy(Plugin*) {}

} // namespace vkc::core
