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
#include "vkccore__IntPluginSubclass.h"
#include "vkcpui__CallbackFailure.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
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

// What a refused set-up writes to the debugger output and answers the host's start-up with.
constexpr HostErr kSetupRefused = 1398097477; // 'SUFE'

// A refused set-up starts nothing: none of the client's callbacks runs, the layers give back what they took from
// the host as a shutdown would, and the destroy hook frees what the set-up made.
void refuseStartup(Plugin* plugin) {
    vkc::aip::reportPluginError(kSetupRefused);
    if (vkc::core::__IntPluginSubclass* object = plugin->object())
        object->forgetClientCallbacks();
    runShutdown(plugin);
}

// Makes the plug-in object on the first start-up and runs the client's set-up hook; null when the message is no
// start-up, names no plug-in, or the set-up refused (then `refusal` holds the host's answer).
Plugin* createOnStartup(const char* caller, const char* selector, HostMessageData* header, HostErr& refusal) {
    refusal = kHostNoErr;
    if (!is(caller, "SP Interface") || !is(selector, "Startup") || !header)
        return nullptr;
    const std::string name = hostPluginName(header->self);
    if (!header->self) {
        // No plug-in object can be made for no plug-in: the facade goes at once and no hook sees it.
        delete new Plugin(nullptr, name);
        return nullptr;
    }
    auto* plugin = new Plugin(header->self, name);
    Plugin::setInstance(plugin);
    bool ready = false;
    try {
        ready = vkc::core::pluginSetup(plugin);
    } catch (...) {
        ready = false;
    }
    if (!ready) {
        refuseStartup(plugin);
        refusal = kSetupRefused;
        return nullptr;
    }
    return plugin;
}

// True while a lifecycle step runs. A host calling back into the plug-in from inside one (say from the lock the
// start-up takes) must not start, stop or free the object that step is still using.
bool gLifecycleStepRunning = false;

// Marks a step as running for as long as it runs, whichever way it ends; a step within a step leaves it marked.
class LifecycleStep {
public:
    LifecycleStep() : outer_(gLifecycleStepRunning) { gLifecycleStepRunning = true; }
    ~LifecycleStep() { gLifecycleStepRunning = outer_; }
    LifecycleStep(const LifecycleStep&) = delete;
    LifecycleStep& operator=(const LifecycleStep&) = delete;

private:
    bool outer_;
};

enum class Lifecycle { None, Startup, Shutdown, PostStartup, PreShutdown };

Lifecycle lifecycleOf(const char* caller, const char* selector, void* message) {
    if (is(caller, "SP Interface"))
        return is(selector, "Startup")    ? Lifecycle::Startup
               : is(selector, "Shutdown") ? Lifecycle::Shutdown
                                          : Lifecycle::None;
    if (!is(caller, "AI Notifier") || !message)
        return Lifecycle::None;
    const char* type = static_cast<HostNotifierMessage*>(message)->type;
    if (type && is(type, "AI Application Started Notifier"))
        return Lifecycle::PostStartup;
    if (type && is(type, "AI Application Shutdown Notifier"))
        return Lifecycle::PreShutdown;
    return Lifecycle::None;
}

HostErr tellFailure(const char* caller, const char* selector);

// A host that would not add the application's shutdown notifier never says the plug-in is about to shut down: the
// pre-shutdown (where a plug-in saves its settings) runs at the shutdown instead, once, before it. A plug-in whose
// start-up was refused is gone by then and runs none.
HostErr runMissedPreShutdown(Plugin* plugin) {
    const vkc::core::__IntPluginSubclass* object = plugin->object();
    if (!object || object->hearsApplicationShutdown() || !plugin->isStartedUp() || plugin->isPreShuttingDown() ||
        plugin->isPreShutDown())
        return kHostNoErr;
    try {
        plugin->preShutdown();
    } catch (...) {
        return tellFailure("SP Interface", "Shutdown");
    }
    return kHostNoErr;
}

// Runs one lifecycle step; the host's code for it: a second start-up is refused. A repeated application
// notification is let pass without running its step again.
HostErr runLifecycle(Plugin* plugin, Lifecycle step) {
    LifecycleStep running;
    switch (step) {
    case Lifecycle::Startup: {
        if (plugin->isStartingUp() || plugin->isStartedUp())
            return kHostRefusedMessageErr;
        // A plug-in that could not get what it needs refuses to start, having given back what it took: the host
        // sends no shutdown to a plug-in that refused.
        int32_t refusal = 0;
        try {
            refusal = plugin->startup();
        } catch (...) {
            refusal = tellFailure("SP Interface", "Startup");
        }
        if (refusal) {
            runShutdown(plugin);
            return refusal;
        }
        break;
    }
    case Lifecycle::Shutdown: {
        // A failed pre-shutdown does not keep the plug-in from shutting down; the host hears of it afterwards.
        const HostErr missed = runMissedPreShutdown(plugin);
        runShutdown(plugin);
        return missed;
    }
    case Lifecycle::PostStartup:
        if (!plugin->isPostStartingUp() && !plugin->isPostStartedUp())
            plugin->postStartup();
        break;
    case Lifecycle::PreShutdown:
        if (!plugin->isPreShuttingDown() && !plugin->isPreShutDown())
            plugin->preShutdown();
        break;
    case Lifecycle::None:
        break;
    }
    return 0;
}

// Every other message goes to the core dispatcher: by its type when the table knows the pair, else as custom.
void route(Plugin* plugin, const char* caller, const char* selector, void* message) {
    vkc::core::Dispatcher* dispatcher = plugin->dispatcher();
    if (!dispatcher)
        return;
    vkc::core::MessageType type = vkc::core::kCustomMessageType;
    if (vkc::core::messageTypeForCallerSelector(caller, selector, type) && type != vkc::core::kCustomMessageType)
        dispatcher->dispatch(type, message);
    else
        dispatcher->dispatchCustom(caller, selector, message);
}

// Called from a handler: tells the debugger output what failed while the plug-in handled the host's message, and
// gives the host's answer for it. A failure must reach the host and whoever reads the output, never vanish here.
HostErr tellFailure(const char* caller, const char* selector) {
    vkc::pui::__tellCallbackFailure("on \"" + std::string(caller) + "\"/\"" + selector + "\"");
    return kHostCallbackFailedErr;
}

// A lifecycle step that throws (the start-up's memory running out, say) is told like any other failed message:
// answered as success, the plug-in would come up without its menus and panels and nobody would know why.
HostErr runLifecycleTold(Plugin* plugin, Lifecycle step, const char* caller, const char* selector) {
    try {
        return runLifecycle(plugin, step);
    } catch (...) {
        return tellFailure(caller, selector);
    }
}

HostErr handle(const char* caller, const char* selector, void* message) {
    auto* header = static_cast<HostMessageData*>(message);
    if (header)
        vkc::aip::sSPBasic = header->basic;

    const Lifecycle step = lifecycleOf(caller, selector, message);
    if (step != Lifecycle::None && gLifecycleStepRunning)
        return kHostRefusedMessageErr;
    Plugin* plugin = Plugin::instance();
    if (!plugin) {
        // Nothing exists to take any other message before the first start-up. Making the object is part of its
        // start-up: the client's set-up hook cannot start it from inside.
        LifecycleStep running;
        HostErr refusal = kHostNoErr;
        plugin = createOnStartup(caller, selector, header, refusal);
        return plugin ? runLifecycleTold(plugin, step, caller, selector) : refusal;
    }
    if (is(caller, "SP Access"))
        return 0;
    if (is(caller, "SP Interface"))
        return step != Lifecycle::None ? runLifecycleTold(plugin, step, caller, selector) : 0;
    // What runs from here on are the client's callbacks for the host: the application started and shutting down,
    // menu commands and updates, notifiers, timers, tools and annotators. The plug-in stays loaded and takes the
    // next message; the nesting guards of the dispatchers have put their state back on the way out.
    try {
        if (step != Lifecycle::None)
            return runLifecycle(plugin, step);
        route(plugin, caller, selector, message);
    } catch (...) {
        return tellFailure(caller, selector);
    }
    return 0;
}

} // namespace

extern "C" __attribute__((visibility("default"))) HostErr PluginMain(const char* caller, const char* selector,
                                                                     void* message) {
    if (!caller || !selector)
        return 0;
    try {
        return handle(caller, selector, message);
    } catch (...) {
    }
    return 0;
}
