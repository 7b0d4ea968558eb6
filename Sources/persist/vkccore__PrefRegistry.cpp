/*
 * Hands out the two record registries kept inside the plug-in's core globals, or null when there
 * are no globals.
 */
#include "vkccore__PrefRegistry.h"

#include "vkccore__PluginGlobals.h"

namespace vkc::core {

__PrefRegistry* __prefRegistry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals ? &globals->prefRegistry : nullptr;
}

__PrefsRegistry* __prefsRegistry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals ? &globals->prefsRegistry : nullptr;
}

} // namespace vkc::core
