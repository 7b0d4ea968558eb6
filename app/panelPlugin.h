// The application object: the plug-in's menu items and notifiers, driven through the framework's four lifecycle
// callbacks. One object lives in gPlugin between the two entry-point hooks.
#pragma once

#include "vkccoreMenuItem.h"

#include <cstdint>

namespace vkc::core {
class Plugin;
}
namespace qz {
class About;
class qzPrefs;
} // namespace qz

namespace panel {

class Plugin {
public:
    explicit Plugin(vkc::core::Plugin* plugin);
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;
    ~Plugin();

    void startup();
    void postStartup();
    void preShutdown();
    void shutdown();
    void updateMenus();
    void togglePanel();
    void runFromMenu();
    void onDocumentOpenedOrClosed();

    vkc::core::Plugin* plugin = nullptr;
    vkc::core::MenuItem toggleItem;
    vkc::core::MenuItem runItem;
};

// The squaring command (its own source file): squares the current document's selected paths in that mode.
void squareSelection(int32_t mode);

} // namespace panel

extern panel::Plugin* gPlugin;
extern qz::About* gAbout;
extern qz::qzPrefs* gPrefs;
