#include "vkccore__PluginGlobals.h"

#include "vkcaipBasePlugin.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreIllustrator.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

__PluginGlobals* __PluginGlobals::create(pui::__PluginGlobals* ui) {
    if (!ui)
        return nullptr;
    if (!ui->coreGlobals)
        ui->coreGlobals = new __PluginGlobals();
    return ui->coreGlobals;
}

void __PluginGlobals::release(__PluginGlobals*& record) {
    // `record` may be the chain's own member, which the unhooking below clears: keep the pointer first.
    __PluginGlobals* released = record;
    // Nothing may reach a released record through the chain any more.
    if (auto* plugin = aip::BasePlugin::instance()) {
        auto* host = plugin->globals();
        if (host && host->uiGlobals && host->uiGlobals->coreGlobals == released)
            host->uiGlobals->coreGlobals = nullptr;
    }
    // The public facade goes with the record, so a second start-up makes a new one.
    if (released)
        delete released->illustrator;
    delete released;
    record = nullptr;
}

__PluginGlobals* __pluginGlobals() {
    auto* plugin = aip::BasePlugin::instance();
    auto* host = plugin ? plugin->globals() : nullptr;
    auto* ui = host ? host->uiGlobals : nullptr;
    return ui ? ui->coreGlobals : nullptr;
}

} // namespace vkc::core
