/*
 * Adds the user interface to the host layer of the plug-in: the UI globals record, the native
 * control makers, the brightness notifier and the clean-up of panels and dialogs. Each lifecycle
 * step calls the host layer first and stops with its code if that fails, so the UI work of a step
 * happens only after the host layer's success. Borderless panels are deleted in pre-shutdown,
 * native controls are dropped in shutdown, and the destructor clears what is still there before it
 * releases the globals. The panel and dialog lists live in the UI globals, which hang on the host
 * globals.
 */
#include "vkcpuiBasePlugin.h"

#include "vkcaipNotifier.h"
#include "vkcaip__EventDispatcher.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreBuiltinTexts.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpuiBorderlessPanel.h"
#include "vkcpuiWindows.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcpui__WinMfcComboSelEndOK.h"
#include "vkcpui__WinMfcNativeControls.h"
#include "vkcutils__Callback.h"
#include "win32_debug.h"

#include <vector>

namespace vkc::pui {

namespace {

// Borrowed, not owned; the destructor clears it if it still points to the object being destroyed.
BasePlugin* gInstance = nullptr;

} // namespace

BasePlugin* BasePlugin::instance() {
    return gInstance;
}

void BasePlugin::setInstance(BasePlugin* plugin) {
    gInstance = plugin;
}

BasePlugin::BasePlugin(HostPluginRef pluginRef, const std::string& name) : aip::BasePlugin(pluginRef, name) {
    // Has to come first, because the UI record is created from the host globals a few lines below.
    constructHostLayer();
    // The first object becomes the instance; a later one replaces it only through setInstance.
    if (!gInstance)
        gInstance = this;
    __PluginGlobals::create(hostGlobals());
    // The client's set-up runs before start-up and may already show an alert, whose controls need their makers.
    // Before any control exists: the pop-up menus match this number in their message maps.
    __registerComboSelEndOKMessage();
    nativeControls_ = std::make_unique<__WinMfcNativeControls>();
    // The registry gets a borrowed pointer while the member keeps ownership, so
    // removeNativeControls has to unregister it before deleting.
    __setNativeControls(nativeControls_.get());
}

BasePlugin::~BasePlugin() {
    log("Beginning UI plugin destruction\n");
    // Normally a repeat of what shutdown did, and harmless then; it matters when shutdown never
    // ran or its host step failed.
    removeNativeControls();
    if (__PluginGlobals* ui = globals()) {
        log("Cleaning up remaining control bars\n");
        ui->controlBars.clear();
        // Tested before the list is cleared below, since afterwards the leftover dialogs could no
        // longer be noticed.
        if (!ui->modalDialogs.isEmpty()) {
            const std::string warning = "WARNING: " + name() +
                                        " - Not all ModalDialog instances have been destructed; this can cause "
                                        "crashing on quit under certain circumstances!\n";
            log(warning);
            OutputDebugStringA(warning.c_str());
        }
        log("Cleaning up remaining modal dialogs\n");
        ui->modalDialogs.clear();
        log("Cleaning up remaining borderless panels\n");
        // Take each panel out before deleting it, so a panel that deletes its twin leaves a list still walkable.
        while (!ui->borderlessPanels.isEmpty()) {
            BorderlessPanel* panel = ui->borderlessPanels.front();
            ui->borderlessPanels.popFront();
            delete panel;
        }
        log("Cleaning up remaining panels\n");
        ui->panels.clear();
        log("Cleaning up globals\n");
        // The core record hangs on this one: it goes first so nothing is left that no one can reach.
        core::__PluginGlobals::release(ui->coreGlobals);
        // The UI record must not be used after this. Logging goes on, since the host layer is
        // destroyed only after this body ends.
        __PluginGlobals::destroy(hostGlobals());
    }
    log("Setting UI plugin instance to NULL\n");
    // Another object may have been made the instance meanwhile, and its registration has to stay.
    if (gInstance == this)
        gInstance = nullptr;
    log("Ending UI plugin destruction\n");
}

// Null when there are no host globals, so callers test the result before they touch a list.
__PluginGlobals* BasePlugin::globals() const {
    aip::__PluginGlobals* host = hostGlobals();
    return host ? host->uiGlobals : nullptr;
}

int32_t BasePlugin::startup() {
    log("Beginning UI plugin startup\n");
    log("Passing startup event to base plugin\n");
    if (int32_t code = aip::BasePlugin::startup()) {
        log("Base plugin startup failed\n");
        return code;
    }
    log("Subscribing to UI brightness change notifier\n");
    // The callback is bound to a virtual method, so a brightness change reaches the core layer's
    // override, which calls the version here and then the client's callback. If the host layer's
    // start-up failed, nothing is subscribed.
    addOwnNotifier(core::kUIThemeChangedNotifierName, "AI UI Brightness Changed Notifier",
                   "the plug-in's windows will not follow the brightness of the host's interface",
                   new utils::__Callback<BasePlugin>(this, &BasePlugin::onBrightnessChanged));
    return 0;
}

int32_t BasePlugin::postStartup() {
    log("Beginning UI plugin post-startup\n");
    log("Passing post-startup event to base plugin\n");
    if (int32_t code = aip::BasePlugin::postStartup()) {
        log("Base plugin post-startup failed\n");
        return code;
    }
    log("Ending UI plugin post-startup\n");
    return 0;
}

int32_t BasePlugin::preShutdown() {
    log("Beginning UI plugin pre-shutdown\n");
    log("Passing pre-shutdown event to base plugin\n");
    if (int32_t code = aip::BasePlugin::preShutdown()) {
        log("Base plugin pre-shutdown failed\n");
        return code;
    }
    log("Hiding all borderless panels\n");
    // Panels are hidden before the loop below deletes them.
    hideBorderlessPanels();
    if (__PluginGlobals* ui = globals()) {
        log("Cleaning up borderless panels\n");
        while (!ui->borderlessPanels.isEmpty()) {
            BorderlessPanel* panel = ui->borderlessPanels.front();
            // Taken off the list before deletion, as in the destructor, so the loop holds up if a
            // panel's destructor changes the list.
            ui->borderlessPanels.popFront();
            delete panel;
        }
        ui->borderlessPanels.clear();
    }
    log("Cleaning up keypress monitors\n");
    clearKeyCallbacks();
    log("Ending UI plugin pre-shutdown\n");
    return 0;
}

int32_t BasePlugin::shutdown() {
    log("Beginning UI plugin shutdown\n");
    log("Passing shutdown event to base plugin\n");
    // A failure here leaves the native controls in place; the destructor removes them later.
    if (int32_t code = aip::BasePlugin::shutdown()) {
        log("Base plugin shutdown failed\n");
        return code;
    }
    log("Cleaning up Windows tooltip\n");
    removeNativeControls();
    log("Ending UI plugin shutdown\n");
    return 0;
}

void BasePlugin::removeNativeControls() {
    // Unregisters only this object's own controls, so a set registered by someone else stays. It
    // comes before the reset, or the registry would keep a pointer to deleted controls.
    if (nativeControls_ && __nativeControls() == nativeControls_.get())
        __setNativeControls(nullptr);
    nativeControls_.reset();
}

void BasePlugin::hideListedPanels() {
    __PluginGlobals* ui = globals();
    if (!ui)
        return;
    // Works on a copy because hiding a panel may change the list. If the list holds A, B and C and
    // hiding A removes B, the membership test skips B without touching it and C is still hidden.
    std::vector<BorderlessPanel*> panels(ui->borderlessPanels.begin(), ui->borderlessPanels.end());
    for (BorderlessPanel* panel : panels)
        if (ui->borderlessPanels.contains(panel))
            panel->hide();
}

void BasePlugin::onToolSelect() {
    // The borderless panels are hidden before the host layer handles the tool change, on selection
    // and deselection alike.
    hideListedPanels();
    aip::BasePlugin::onToolSelect();
}

void BasePlugin::onToolDeselect() {
    hideListedPanels();
    aip::BasePlugin::onToolDeselect();
}

void BasePlugin::onBrightnessChanged() {
    log("Adjusting brightness of all control bars\n");
    refreshControlBars();
    log("Adjusting brightness of all modal dialogs\n");
    refreshModalDialogs();
    log("Adjusting brightness of all floating dialogs\n");
    repaintFloatingDialogs();
    log("Adjusting brightness of all panels\n");
    refreshPanels();
    log("Adjusting brightness of all borderless panels\n");
    repaintBorderlessPanels();
}

} // namespace vkc::pui
