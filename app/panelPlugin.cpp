#include "panelPlugin.h"

#include "qzAbout.h"
#include "qzGlobals.h"
#include "qzMaker.h"
#include "qzPrefs.h"
#include "vkccoreCurrentDocument.h"
#include "vkccoreDispatcher.h"
#include "vkccoreIllustrator.h"
#include "vkccoreNotifier.h"
#include "vkccorePlugin.h"
#include "vkccore__Callback.h"

panel::Plugin* gPlugin = nullptr;
qz::About* gAbout = nullptr;
qz::qzPrefs* gPrefs = nullptr;

namespace panel {

namespace {

constexpr auto kObjectsPathsPopup = static_cast<vkc::core::BuiltinMenuGroup>(450);
constexpr auto kToolPalettes = static_cast<vkc::core::BuiltinMenuGroup>(790);
constexpr auto kDocumentClosed = static_cast<vkc::core::NotifierType>(210);
constexpr auto kDocumentOpened = static_cast<vkc::core::NotifierType>(220);

using Callback = vkc::core::__Callback<Plugin>;

bool currentDocumentHasSelection() {
    vkc::core::Illustrator* host = vkc::core::Illustrator::instance();
    if (!host || host->documentCount() == 0)
        return false;
    // Documents may be open while none is current: then nothing is selected.
    vkc::core::CurrentDocument* document = host->currentDocument();
    return document && document->hasSelectedArt();
}

} // namespace

Plugin::Plugin(vkc::core::Plugin* facade) : plugin(facade) {
    plugin->setName(qz::kProductName);
    gGlobals = qzGlobals();
    gGlobals.init(qz::kProductName);
    if (!gGlobals.enabled)
        return;
    gGlobals.clearLists();
    gGlobals.clearPoints();
    gAbout = new qz::About();
    gPrefs = new qz::qzPrefs();
    gAbout->prefs = gPrefs;
}

Plugin::~Plugin() = default;

void Plugin::startup() {
    if (!gGlobals.enabled)
        return;
    gPrefs->setDefaults();
    gPrefs->load();
    gAbout->addMenu();
    toggleItem = vkc::core::MenuItem(kToolPalettes, qz::kProductName, Callback(this, &Plugin::togglePanel));
    runItem = vkc::core::MenuItem(kObjectsPathsPopup, qz::kProductName, Callback(this, &Plugin::runFromMenu));
    plugin->setMenuUpdateCallback(Callback(this, &Plugin::updateMenus));
    if (vkc::core::Dispatcher* dispatcher = plugin->dispatcher()) {
        dispatcher->addNotifier(vkc::core::Notifier(kDocumentOpened, Callback(this, &Plugin::onDocumentOpenedOrClosed)));
        dispatcher->addNotifier(vkc::core::Notifier(kDocumentClosed, Callback(this, &Plugin::onDocumentOpenedOrClosed)));
    }
}

void Plugin::postStartup() {
    if (!gGlobals.enabled)
        return;
    gAbout->buildDialog();
    gPrefs->startup();
    // The mode panel is built here once panels have windows.
}

void Plugin::preShutdown() {
    if (!gGlobals.enabled)
        return;
    gAbout->dialog.destroy();
    gPrefs->shutdown();
}

void Plugin::shutdown() {
    if (!gGlobals.enabled)
        return;
    gAbout->menuGroup.destroy();
    gAbout->menuItem.destroy();
    delete gAbout;
    gAbout = nullptr;
    delete gPrefs;
    gPrefs = nullptr;
    toggleItem.destroy();
    runItem.destroy();
}

void Plugin::updateMenus() {
    // Without a panel there is nothing to check.
    toggleItem.setChecked(false);
    runItem.setEnabled(currentDocumentHasSelection());
}

void Plugin::togglePanel() {
    // The panel to show and hide comes with panels.
}

void Plugin::runFromMenu() {
    if (gPrefs)
        squareSelection(gPrefs->mode);
}

void Plugin::onDocumentOpenedOrClosed() {
    // The panel's controls to move in and out of sight come with the panel.
}

} // namespace panel
