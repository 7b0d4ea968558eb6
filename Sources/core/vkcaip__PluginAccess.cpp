/*
 * Keeps the process-wide pointer to the plug-in object without owning it. Lower layers reach the
 * host globals through it and get null without an object.
 */
#include "vkcaip__PluginAccess.h"

namespace vkc::aip {

namespace {

__PluginAccess* gInstance = nullptr;

} // namespace

__PluginAccess* __PluginAccess::instance() {
    return gInstance;
}

void __PluginAccess::setAccessInstance(__PluginAccess* plugin) {
    gInstance = plugin;
}

__PluginGlobals* __hostGlobals() {
    __PluginAccess* plugin = __PluginAccess::instance();
    return plugin ? plugin->hostGlobals() : nullptr;
}

} // namespace vkc::aip
