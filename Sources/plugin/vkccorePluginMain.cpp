// The plug-in's one exported function and the MFC application object the Windows controls need. They share this
// file so that the application object is linked exactly into programs that have the entry point.
#include "HostBasicSuite.h"
#include "HostNotifierSuite.h"
#include "HostSPSuites.h"
#include "afxwin.h"
#include "vkcaipBasePlugin.h"
#include "vkcaipSuites.h"
#include "vkccoreDispatcher.h"
#include "vkccoreMessageType.h"
#include "vkccorePlugin.h"

#include <cstring>
#include <string>

class __vkcpluginWinMfcApp : public CWinApp {
public:
    __vkcpluginWinMfcApp() : CWinApp(nullptr) {}
};

namespace {

__vkcpluginWinMfcApp gWinMfcApp;

} // namespace

__vkcpluginWinMfcApp* gVkcWinMfcApp = &gWinMfcApp;

namespace {

using vkc::core::Plugin;

bool is(const char* text, const char* expected) {
    return std::strcmp(text, expected) == 0;
}

// The name the host keeps for the plug-in, read through the basic suite directly: no suite object may be made
// before the plug-in object exists. "" when it cannot be read.
std::string hostPluginName(HostPluginRef plugin) {
    const HostBasicSuite* basic = vkc::aip::sSPBasic;
    if (!basic)
        return std::string();
    const HostSPPluginsSuite* suite = vkc::aip::sSPPlugins;
    bool acquiredHere = false;
    if (!suite) {
        const void* table = nullptr;
        if (basic->acquireSuite("SP Plug-ins Suite", 5, &table) != kHostNoErr || !table)
            return std::string();
        suite = static_cast<const HostSPPluginsSuite*>(table);
        acquiredHere = true;
    }
    const char* name = nullptr;
    std::string copy;
    if (suite->getPluginName(plugin, &name) == kHostNoErr && name)
        copy = name;
    if (acquiredHere)
        basic->releaseSuite("SP Plug-ins Suite", 5);
    return copy;
}

void runShutdown(Plugin* plugin) {
    try {
        plugin->shutdown();
    } catch (...) {
    }
    try {
        vkc::core::pluginDestroy(plugin);
    } catch (...) {
    }
    Plugin::setInstance(nullptr);
    try {
        delete plugin;
    } catch (...) {
    }
}

HostErr handle(const char* caller, const char* selector, void* message) {
    auto* header = static_cast<HostMessageData*>(message);
    if (header)
        vkc::aip::sSPBasic = header->basic;

    Plugin* plugin = Plugin::instance();
    if (!plugin) {
        if (!is(caller, "SP Interface") || !is(selector, "Startup") || !header)
            return 0;
        const std::string name = hostPluginName(header->self);
        if (!header->self) {
            // No plug-in object can be made for no plug-in: the facade goes at once and no hook sees it.
            delete new Plugin(nullptr, name);
            return 0;
        }
        plugin = new Plugin(header->self, name);
        Plugin::setInstance(plugin);
        bool ready = false;
        try {
            ready = vkc::core::pluginSetup(plugin);
        } catch (...) {
            ready = false;
        }
        if (!ready)
            vkc::aip::reportPluginError(1398097477);
    }

    if (is(caller, "SP Access"))
        return 0;
    if (is(caller, "SP Interface")) {
        if (is(selector, "Startup"))
            plugin->startup();
        else if (is(selector, "Shutdown"))
            runShutdown(plugin);
        return 0;
    }
    if (is(caller, "AI Notifier") && header) {
        const char* type = static_cast<HostNotifierMessage*>(message)->type;
        if (type && is(type, "AI Application Started Notifier")) {
            if (!plugin->isPostStartingUp() && !plugin->isPostStartedUp())
                plugin->postStartup();
            return 0;
        }
        if (type && is(type, "AI Application Shutdown Notifier")) {
            if (!plugin->isPreShuttingDown() && !plugin->isPreShutDown())
                plugin->preShutdown();
            return 0;
        }
    }
    vkc::core::Dispatcher* dispatcher = plugin->dispatcher();
    if (!dispatcher)
        return 0;
    vkc::core::MessageType type = vkc::core::kCustomMessageType;
    if (vkc::core::messageTypeForCallerSelector(caller, selector, type) && type != vkc::core::kCustomMessageType)
        dispatcher->dispatch(type, message);
    else
        dispatcher->dispatchCustom(caller, selector, message);
    return 0;
}

} // namespace

extern "C" __attribute__((visibility("default"))) HostErr PluginMain(const char* caller, const char* selector,
                                                                     void* message) {
    if (!caller || !selector)
        return 0;
    try {
        handle(caller, selector, message);
    } catch (...) {
    }
    return 0;
}
