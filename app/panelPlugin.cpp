#include "panelPlugin.h"

#include "panelLayout.h"
#include "qzAbout.h"
#include "qzGlobals.h"
#include "qzMaker.h"
#include "qzPrefs.h"
#include "vkcaip__HostFailures.h"
#include "vkccoreAlert.h"
#include "vkccoreCurrentDocument.h"
#include "vkccoreDispatcher.h"
#include "vkccoreIllustrator.h"
#include "vkccoreImageIDs.h"
#include "vkccoreLabel.h"
#include "vkccoreListEntry.h"
#include "vkccoreNotifier.h"
#include "vkccorePlugin.h"
#include "vkccore__Callback.h"

#include <stdexcept>
#include <vector>

double gPanelWidth = panel::layout::kWidth;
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

// While no document is open the controls stand this far to the right, out of the panel's view.
constexpr double kOutOfView = 500;

struct Mode {
    const char* id;
    const char* text;
};
// In mode order: an entry's position is the squaring mode it stands for, its user data that plus one.
constexpr Mode kModes[] = {
    {"OX1_ID", "Vertical and horizontal"},
    {"OX2_ID", "Preferences constrain angle"},
    {"OX3_ID", "Object's dominant axis"},
    {"OX4_ID", "Just collapse control handles"},
};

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
    // Without its two items nothing of Orthix can be reached: a start-up without them is a failed one. The rest it
    // can go on without, and the user is told what is missing.
    features.required("the menu item \"Orthix\" of the tool palettes", toggleItem.hostHandle() != nullptr);
    features.required("the menu item \"Orthix\" of the path commands", runItem.hostHandle() != nullptr);
    features.optional("the menu item \"Orthix...\" of its About box", gAbout->menuItem.hostHandle() != nullptr);
    plugin->setMenuUpdateCallback(Callback(this, &Plugin::updateMenus));
    vkc::core::Dispatcher* dispatcher = plugin->dispatcher();
    features.optional("the notice of documents opened",
                      dispatcher && dispatcher->addNotifier(vkc::core::Notifier(
                                        kDocumentOpened, Callback(this, &Plugin::onDocumentOpenedOrClosed))));
    features.optional("the notice of documents closed",
                      dispatcher && dispatcher->addNotifier(vkc::core::Notifier(
                                        kDocumentClosed, Callback(this, &Plugin::onDocumentOpenedOrClosed))));
    features.finish();
}

void Plugin::postStartup() {
    if (!gGlobals.enabled)
        return;
    gPrefs->startup();
    buildPanel();
    features.optional("its panel", panel.platformWindow() != nullptr);
    features.finish();
}

void Plugin::buildPanel() {
    using vkc::core::Point;
    const vkc::core::ImageIDs icon(16700, 0, 16701, 16704, 0, 16705);
    panel = vkc::core::Panel(qz::kProductName, vkc::core::Size(gPanelWidth, layout::kHeight), false, false, icon);

    std::vector<vkc::core::ListEntry> entries;
    for (size_t i = 0; i < std::size(kModes); ++i)
        entries.emplace_back(kModes[i].id, kModes[i].text, reinterpret_cast<void*>(i + 1), true);

    const layout::Place labelPlace = layout::label(gPanelWidth);
    vkc::core::Label label(Point(labelPlace.left, labelPlace.top), "Square selected paths along which axis?",
                           labelPlace.width);
    panel.addWidget(label);
    group.add(label);

    const layout::Place menuPlace = layout::modeMenu(gPanelWidth);
    modeMenu = vkc::core::PopupMenu(Point(menuPlace.left, menuPlace.top), menuPlace.width, entries, "");
    modeMenu.setValueChangedCallback(Callback(this, &Plugin::onModeChosen));
    // Selecting by program runs no value-changed callback: a stored mode without an entry stays as it is.
    modeMenu.selectIndex(gPrefs->mode);
    panel.addWidget(modeMenu);
    group.add(modeMenu);

    const layout::Place goPlace = layout::go(gPanelWidth);
    goButton = vkc::core::Button(Point(goPlace.left, goPlace.top), "Go", goPlace.width);
    goButton.setStyle(vkc::core::kPlainButtonStyle);
    goButton.setEnabled(true);
    goButton.setClickCallback(Callback(this, &Plugin::runFromButton));
    panel.addWidget(goButton);
    group.add(goButton);
}

void Plugin::preShutdown() {
    if (!gGlobals.enabled)
        return;
    gAbout->destroyDialog();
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
    panel.destroy();
    toggleItem.destroy();
    runItem.destroy();
}

void Plugin::updateMenus() {
    toggleItem.setChecked(panel.isVisible());
    // When the host cannot say whether anything is selected, the command stays at hand to say why it cannot run.
    const vkc::aip::HostFailureWatch reading;
    const bool selection = currentDocumentHasSelection();
    runItem.setEnabled(selection || reading.failed());
}

void Plugin::togglePanel() {
    const bool show = !panel.isVisible();
    const vkc::aip::HostFailureWatch showing;
    panel.setVisible(show);
    if (show && showing.failed())
        vkc::core::alert("Orthix could not show its panel: the host would not.");
}

void Plugin::runFromMenu() {
    if (gPrefs)
        squareSelection(gPrefs->mode);
}

void Plugin::onDocumentOpenedOrClosed() {
    vkc::core::Illustrator* host = vkc::core::Illustrator::instance();
    const bool documentOpen = host && host->documentCount() != 0;
    const vkc::core::Point origin = group.origin();
    if (documentOpen && origin.x > kOutOfView)
        group.setOrigin(vkc::core::Point(origin.x - kOutOfView, origin.y));
    else if (!documentOpen && origin.x < kOutOfView)
        group.setOrigin(vkc::core::Point(origin.x + kOutOfView, origin.y));
}

void Plugin::onModeChosen() {
    const int32_t chosen = modeMenu.selectedIndex();
    if (gPrefs && chosen >= 0 && chosen < static_cast<int32_t>(std::size(kModes)))
        gPrefs->mode = chosen;
}

void Plugin::runFromButton() {
    goButton.unfocus();
    if (!gPrefs)
        return;
    // The user clicked: the user is told. From the menu, the failure goes to the host as the command's.
    try {
        squareSelection(gPrefs->mode);
    } catch (const SquareFailed& failure) {
        vkc::core::alert(failure.what());
    }
}

} // namespace panel
