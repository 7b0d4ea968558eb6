// The entry point's two hooks: the application object is made with the plug-in facade and taken down after the
// framework's shutdown.
#include "panelPlugin.h"
#include "vkccorePlugin.h"
#include "vkccore__Callback.h"

namespace vkc::core {

bool pluginSetup(Plugin* plugin) {
    gPlugin = new panel::Plugin(plugin);
    using Callback = __Callback<panel::Plugin>;
    plugin->setStartupCallback(Callback(gPlugin, &panel::Plugin::startup));
    plugin->setPostStartupCallback(Callback(gPlugin, &panel::Plugin::postStartup));
    plugin->setPreShutdownCallback(Callback(gPlugin, &panel::Plugin::preShutdown));
    plugin->setShutdownCallback(Callback(gPlugin, &panel::Plugin::shutdown));
    return true;
}

void pluginDestroy(Plugin*) {
    if (gPlugin) {
        gPlugin->plugin = nullptr;
        delete gPlugin;
    }
    gPlugin = nullptr;
}

} // namespace vkc::core
