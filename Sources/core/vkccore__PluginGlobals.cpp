#include "vkccore__PluginGlobals.h"

#include "vkcaip__PluginAccess.h"
#include "vkcaip__PluginGlobals.h"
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
    if (auto* host = aip::__hostGlobals()) {
        if (host->uiGlobals && host->uiGlobals->coreGlobals == released)
            host->uiGlobals->coreGlobals = nullptr;
    }
    // The public facade goes with the record, so a second start-up makes a new one.
    if (released && released->illustrator && released->illustratorDeleter)
        released->illustratorDeleter(released->illustrator);
    delete released;
    record = nullptr;
}

__PluginGlobals* __pluginGlobals() {
    auto* ui = pui::__uiGlobals();
    return ui ? ui->coreGlobals : nullptr;
}

} // namespace vkc::core
