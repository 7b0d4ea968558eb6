// "Lifecycle Client": a small plug-in on the framework for end-to-end tests. Its hooks and callbacks mark each step
// on the debugger output ("client: " and the step); the environment variable LIFECYCLE_CLIENT switches it to
// misbehave: "setup-false", "setup-throws", "menu-throws" or "shutdown-throws"; or to show hosts more: "menu-alerts"
// (choosing the item shows an alert of two lines), "two-items" (a second item of the same text in another group),
// "menu-disabled" (the item is disabled).
#include "vkccoreAlert.h"
#include "vkccoreBuiltinMenuGroup.h"
#include "vkccoreMenuItem.h"
#include "vkccorePlugin.h"
#include "vkccore__Callback.h"
#include "vkcutils__WinDebugOStream.h"
#include "win32_debug.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

bool mode(const char* name) {
    const char* value = std::getenv("LIFECYCLE_CLIENT");
    return value && std::string(value) == name;
}

void mark(const char* step) {
    OutputDebugStringA((std::string("client: ") + step + "\n").c_str());
}

class Client {
public:
    void startup() {
        mark("startup");
        menu_ = std::make_unique<vkc::core::MenuItem>(vkc::core::BuiltinMenuGroup(790), "Client",
                                                      vkc::core::__Callback<Client>(this, &Client::menu));
        if (mode("menu-disabled"))
            menu_->setEnabled(false);
        if (mode("two-items"))
            second_ = std::make_unique<vkc::core::MenuItem>(vkc::core::BuiltinMenuGroup(780), "Client",
                                                            vkc::core::__Callback<Client>(this, &Client::menu));
    }
    void postStartup() { mark("postStartup"); }
    void preShutdown() { mark("preShutdown"); }
    void shutdown() {
        mark("shutdown");
        for (auto* item : {&menu_, &second_}) {
            if (*item)
                (*item)->destroy();
            item->reset();
        }
        if (mode("shutdown-throws"))
            throw std::runtime_error("client shutdown");
    }
    void menu() {
        mark("menu");
        if (mode("menu-throws"))
            throw std::runtime_error("client menu");
        if (mode("menu-alerts"))
            vkc::core::alert("Client chose\r\nits item");
    }
    void menuUpdate() { mark("menuUpdate"); }

private:
    std::unique_ptr<vkc::core::MenuItem> menu_;
    std::unique_ptr<vkc::core::MenuItem> second_;
};

Client* gClient = nullptr;

} // namespace

namespace vkc::core {

bool pluginSetup(Plugin* plugin) {
    mark("setup");
    if (mode("setup-throws"))
        throw std::runtime_error("client setup");
    gClient = new Client();
    plugin->registerDebugStream("StartupLog", &vkc::utils::__winDebugStream);
    plugin->setName("Lifecycle Client");
    plugin->setStartupCallback(__Callback<Client>(gClient, &Client::startup));
    plugin->setPostStartupCallback(__Callback<Client>(gClient, &Client::postStartup));
    plugin->setPreShutdownCallback(__Callback<Client>(gClient, &Client::preShutdown));
    plugin->setShutdownCallback(__Callback<Client>(gClient, &Client::shutdown));
    plugin->setMenuUpdateCallback(__Callback<Client>(gClient, &Client::menuUpdate));
    return !mode("setup-false");
}

void pluginDestroy(Plugin*) {
    mark("destroy");
    delete gClient;
    gClient = nullptr;
}

} // namespace vkc::core
