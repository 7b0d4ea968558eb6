// The interface layer's globals record, hung on the host layer's record. Only its link to the core record stands
// so far; the window lists and widget state join it with the interface layer.
#pragma once

namespace vkc::core {
struct __PluginGlobals;
}

namespace vkc::aip {
struct __PluginGlobals;
}

namespace vkc::pui {

struct __PluginGlobals {
    // Not owned: the core record outlives the plug-in object and is released by the facade.
    core::__PluginGlobals* coreGlobals = nullptr;

    // Creates the record on the host-layer record unless one is there; nothing without a host-layer record.
    static __PluginGlobals* create(aip::__PluginGlobals* host);
    // Deletes the record hung on the host-layer record and unhooks it.
    static void destroy(aip::__PluginGlobals* host);
};

} // namespace vkc::pui
