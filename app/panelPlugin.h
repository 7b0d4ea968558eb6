// The application object: the plug-in's menu items, notifiers and mode panel, driven through the framework's four
// lifecycle callbacks. One object lives in gPlugin between the two entry-point hooks.
#pragma once

#include <stdexcept>

#include "vkccoreArtColor.h"
#include "vkccoreButton.h"
#include "vkccoreMenuItem.h"
#include "vkccorePanel.h"
#include "vkccorePopupMenu.h"
#include "vkccoreStartupFeatures.h"
#include "vkccoreWidgetGroup.h"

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
    void onModeChosen();
    void runFromButton();

    // Destroyed in reverse order when the object goes, after the framework's shutdown.
    vkc::core::Plugin* plugin = nullptr;
    vkc::core::MenuItem toggleItem;
    vkc::core::MenuItem runItem;
    vkc::core::Panel panel;
    vkc::core::Button goButton;
    vkc::core::WidgetGroup group;
    vkc::core::PopupMenu modeMenu;
    // What start-up added, by the one rule: refused without the two items, told without the rest.
    vkc::core::StartupFeatures features{"Orthix"};

private:
    void buildPanel();
};

// What the squaring command throws when the host failed it: the text tells the user what happened to the drawing.
class SquareFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The squaring command (its own source file): squares the current document's selected paths in that mode. A host
// call that fails ends it: what it had changed is taken back through the host's undo, and SquareFailed says so, or
// names the paths left changed when the host could not take them back.
void squareSelection(int32_t mode);

} // namespace panel

// The mode panel's width; its controls are laid out from it.
extern double gPanelWidth;

extern panel::Plugin* gPlugin;
extern qz::About* gAbout;
extern qz::qzPrefs* gPrefs;
