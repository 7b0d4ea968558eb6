/*
 * Keeps at most one interface-layer record on each host-layer record: creation returns the one
 * already there, and destruction runs the SVG hook while the record still exists.
 */
#include "vkcpui__PluginGlobals.h"

#include "vkcaip__PluginAccess.h"
#include "vkcaip__PluginGlobals.h"

namespace vkc::pui {

void (*__PluginGlobals::releaseSvgState)(__PluginGlobals&) = nullptr;

__PluginGlobals* __PluginGlobals::create(aip::__PluginGlobals* host) {
    if (!host)
        return nullptr;
    if (!host->uiGlobals)
        host->uiGlobals = new __PluginGlobals();
    return host->uiGlobals;
}

void __PluginGlobals::destroy(aip::__PluginGlobals* host) {
    if (!host)
        return;
    if (host->uiGlobals && releaseSvgState)
        releaseSvgState(*host->uiGlobals);
    delete host->uiGlobals;
    // Nulling the pointer lets a later create make a new record.
    host->uiGlobals = nullptr;
}

__PluginGlobals* __uiGlobals() {
    aip::__PluginGlobals* host = aip::__hostGlobals();
    return host ? host->uiGlobals : nullptr;
}

} // namespace vkc::pui
