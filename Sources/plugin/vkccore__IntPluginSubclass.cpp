/*
 * Puts the client's callbacks on top of the UI and host layers of the plug-in object. Lifecycle
 * steps log and forward to the UI layer, while menu and brightness events run the lower layer
 * first and the client's callback after it. Most tool messages pass through a before callback, a
 * lower layer, the selected tool's own callback and an after callback. Selecting stores the tool
 * handle that later messages use and deselecting clears it; mouse down stores the point that drags
 * are measured from. Document and font notifications are handed on with the core globals.
 */
#include "vkccore__IntPluginSubclass.h"

#include "HostMessageRecords.h"
#include "vkcaipBaseTool.h"
#include "vkcaipCurrentDocument.h"
#include "vkcaipDocumentView.h"
#include "vkcaipIllustrator.h"
#include "vkcaip__EventDispatcher.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreCallback.h"
#include "vkccoreMenuItem.h"
#include "vkccoreModalDialog.h"
#include "vkccore__ClosedDocuments.h"
#include "vkccore__IntPluginHandlers.h"
#include "vkccore__PluginGlobals.h"

#include <cmath>

namespace vkc::core {

__IntPluginSubclass::__IntPluginSubclass(HostPluginRef pluginRef, const std::string& name)
    : pui::BasePlugin(pluginRef, name) {
    aip::BasePlugin::setInstance(this);
    // The UI constructor registers itself only when no instance is set yet; this call makes the
    // object the instance in either case.
    pui::BasePlugin::setInstance(this);
    // The core record is attached to the UI record, which the base constructor has created by now;
    // without a UI record there is no core record either.
    if (pui::__PluginGlobals* ui = globals())
        __PluginGlobals::create(ui);
}

__IntPluginSubclass::~__IntPluginSubclass() {
    log("Cleaning up all intermediate plugin registered callbacks\n");
    // This body runs before the UI layer's destructor, which reports modal dialogs still listed
    // and then releases the core record. Callbacks, dialogs and menu items therefore go while both
    // records still exist.
    forgetClientCallbacks();
    aboutDialog.reset();
    prefsDialog.reset();
    aboutMenuItem.reset();
    prefsMenuItem.reset();
}

// Resetting an empty slot does nothing, so this may run more than once, for example after a
// refused set-up and again from the destructor.
void __IntPluginSubclass::forgetClientCallbacks() {
    for (std::unique_ptr<Callback>* slot :
         {&startupCallback, &postStartupCallback, &shutdownCallback, &brightnessCallback, &preShutdownCallback,
          &goCallback, &menuUpdateCallback})
        slot->reset();
    for (int i = 0; i < kToolMessageCount; ++i) {
        beforeToolCallbacks[i].reset();
        afterToolCallbacks[i].reset();
    }
}

// An unset callback is skipped, so callers pass their slot without testing it.
void __IntPluginSubclass::run(const std::unique_ptr<Callback>& callback) {
    if (callback)
        callback->execute();
}

namespace {

// The lines of one lifecycle step: the first two are written before the UI layer is called, then
// either the failure line or the last one.
struct StepLines {
    const char* first;
    const char* second;
    const char* failure;
    const char* last;
};

constexpr StepLines kStartupLines{"Beginning intermediate plugin startup\n", "Passing startup event to UI plugin\n",
                                  "UI plugin startup failed\n", "Ending intermediate plugin startup\n"};
constexpr StepLines kPostStartupLines{"Beginning intermediate plugin post-startup\n",
                                      "Passing post-startup event to UI plugin\n", "UI plugin post-startup failed\n",
                                      "Ending intermediate plugin post-startup\n"};
constexpr StepLines kPreShutdownLines{"Beginning intermediate plugin pre-shutdown\n",
                                      "Passing pre-shutdown event to UI plugin\n", "UI plugin pre-shutdown failed\n",
                                      "Ending intermediate plugin pre-shutdown\n"};
constexpr StepLines kShutdownLines{"Beginning intermediate plugin shutdown\n", "Passing shutdown event to UI plugin\n",
                                   "UI plugin shutdown failed\n", "Ending intermediate plugin shutdown\n"};

} // namespace

// Defines one lifecycle override. The qualified call runs the UI layer's version instead of coming
// back here. If that returns 5, the failure line is logged and 5 is passed on unchanged; on 0 the
// last line is logged. The steps neither run client callbacks nor change the core flags.
#define VKC_INTERMEDIATE_STEP(step, lines)                                                                             \
    int32_t __IntPluginSubclass::step() {                                                                              \
        log(lines.first);                                                                                              \
        log(lines.second);                                                                                             \
        if (int32_t code = pui::BasePlugin::step()) {                                                                  \
            log(lines.failure);                                                                                        \
            return code;                                                                                               \
        }                                                                                                              \
        log(lines.last);                                                                                               \
        return 0;                                                                                                      \
    }
VKC_INTERMEDIATE_STEP(startup, kStartupLines)
VKC_INTERMEDIATE_STEP(postStartup, kPostStartupLines)
VKC_INTERMEDIATE_STEP(preShutdown, kPreShutdownLines)
VKC_INTERMEDIATE_STEP(shutdown, kShutdownLines)
#undef VKC_INTERMEDIATE_STEP

bool __IntPluginSubclass::isStartingUp() const {
    // The core flags lag or lead the host layer's own. If the host layer has finished while
    // coreStartingUp is still set, this stays true, and isStartedUp stays false until
    // coreStartedUp is set as well. The three later pairs work the same way.
    return coreStartingUp || aip::BasePlugin::isStartingUp();
}
bool __IntPluginSubclass::isStartedUp() const {
    return coreStartedUp && aip::BasePlugin::isStartedUp();
}
bool __IntPluginSubclass::isPostStartingUp() const {
    return corePostStartingUp || aip::BasePlugin::isPostStartingUp();
}
bool __IntPluginSubclass::isPostStartedUp() const {
    return corePostStartedUp && aip::BasePlugin::isPostStartedUp();
}
bool __IntPluginSubclass::isPreShuttingDown() const {
    return corePreShuttingDown || aip::BasePlugin::isPreShuttingDown();
}
bool __IntPluginSubclass::isPreShutDown() const {
    return corePreShutDown && aip::BasePlugin::isPreShutDown();
}
bool __IntPluginSubclass::isShuttingDown() const {
    return coreShuttingDown || aip::BasePlugin::isShuttingDown();
}
bool __IntPluginSubclass::isShutDown() const {
    return coreShutDown && aip::BasePlugin::isShutDown();
}

void __IntPluginSubclass::onMenuGo() {
    // The lower layer handles the command first, so the client's callback sees its effects; the
    // menu update and brightness handlers keep the same order.
    pui::BasePlugin::onMenuGo();
    run(goCallback);
}

void __IntPluginSubclass::onMenuUpdate() {
    pui::BasePlugin::onMenuUpdate();
    run(menuUpdateCallback);
}

void __IntPluginSubclass::onBrightnessChanged() {
    // The UI layer has refreshed its own windows by the time the client's callback runs.
    pui::BasePlugin::onBrightnessChanged();
    run(brightnessCallback);
}

namespace {

// The selected tool's own callback for a message; the numbering is the public handle's (vkccoreTool.h).
Callback* toolCallbackFor(const Tool& tool, ToolOperation message) {
    // Select, deselect and reselect are missing here because their handlers call the tool's
    // callback themselves; they would get null. The returned pointer stays owned by the tool.
    switch (message) {
    case ToolOperation::EditOptions:
        return tool.toolCallback1();
    case ToolOperation::TrackCursor:
        return tool.toolCallback2();
    case ToolOperation::MouseDown:
        return tool.toolCallback3();
    case ToolOperation::MouseDrag:
        return tool.toolCallback4();
    case ToolOperation::MouseUp:
        return tool.toolCallback5();
    case ToolOperation::DecreaseDiameter:
        return tool.toolCallback6();
    case ToolOperation::IncreaseDiameter:
        return tool.toolCallback7();
    default:
        return nullptr;
    }
}

} // namespace

// Common path of the tool messages other than select, deselect and reselect. The message value is
// also the index into both callback arrays, so it has to stay below kToolMessageCount. The after
// callback runs even when no tool is current or the tool has no callback of its own.
void __IntPluginSubclass::runToolMessage(ToolOperation message, void (*lower)(aip::BasePlugin&)) {
    run(beforeToolCallbacks[int(message)]);
    lower(*this);
    // Only while the lower layer still has the tool as its current one: a tool destroyed meanwhile runs nothing.
    if (currentTool() && !currentToolHandle.isEmpty())
        if (Callback* callback = toolCallbackFor(currentToolHandle, message))
            callback->execute();
    run(afterToolCallbacks[int(message)]);
}

void __IntPluginSubclass::onToolSelect() {
    run(beforeToolCallbacks[int(ToolOperation::Select)]);
    pui::BasePlugin::onToolSelect();
    // Taken after the lower layer has dealt with the selection, and kept for the messages that
    // follow until deselect clears it.
    if (aip::BaseTool* tool = currentTool())
        currentToolHandle = wrapTool(tool->hostHandle());
    if (!currentToolHandle.isEmpty())
        if (Callback* callback = currentToolHandle.selectCallback())
            callback->execute();
    run(afterToolCallbacks[int(ToolOperation::Select)]);
}

void __IntPluginSubclass::onToolDeselect() {
    run(beforeToolCallbacks[int(ToolOperation::Deselect)]);
    pui::BasePlugin::onToolDeselect();
    if (!currentToolHandle.isEmpty())
        if (Callback* callback = currentToolHandle.deselectCallback())
            callback->execute();
    // Cleared after the tool's own callback, which still finds the handle set, and before the
    // client's after callback, which finds it empty.
    currentToolHandle = Tool();
    run(afterToolCallbacks[int(ToolOperation::Deselect)]);
}

// Reselect calls no lower-layer handler: it runs the before callback, the callback of the tool
// stored at selection and the after callback. The stored handle stays as it is.
void __IntPluginSubclass::onToolReselect() {
    run(beforeToolCallbacks[int(ToolOperation::Reselect)]);
    if (!currentToolHandle.isEmpty())
        if (Callback* callback = currentToolHandle.reselectCallback())
            callback->execute();
    run(afterToolCallbacks[int(ToolOperation::Reselect)]);
}

void __IntPluginSubclass::onToolMouseUp() {
    runToolMessage(ToolOperation::MouseUp, [](aip::BasePlugin& lower) { lower.aip::BasePlugin::onToolMouseUp(); });
}

void __IntPluginSubclass::onToolMouseDown() {
    // The point is stored before any callback runs, so the before callback already sees the new
    // one. Without a dispatcher the former point stays, but the message is still passed on.
    if (aip::__EventDispatcher* dispatcher = existingEventDispatcher()) {
        const HostRealPoint& cursor = dispatcher->lastToolMessage()->cursor;
        mouseDownPoint = aip::ArtboardPoint(cursor);
    }
    runToolMessage(ToolOperation::MouseDown, [](aip::BasePlugin& lower) { lower.aip::BasePlugin::onToolMouseDown(); });
}

bool __IntPluginSubclass::dragLeavesSquare(const aip::ArtboardPoint& down, const aip::ArtboardPoint& drag,
                                           double zoom) {
    // The finiteness test is needed besides the comparison, because NaN <= 0 is false and NaN
    // would otherwise reach the division.
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    // The points' own test decides, so a drag counts as moved exactly when the points say they differ.
    return !drag.equalsWithin(down, 2.0 / zoom);
}

void __IntPluginSubclass::onToolMouseDrag() {
    aip::__EventDispatcher* dispatcher = existingEventDispatcher();
    aip::__PluginGlobals* host = hostGlobals();
    // The view supplies the zoom for the tolerance; without a document, a view or a dispatcher the
    // drag is dropped.
    aip::CurrentDocument* document = host && host->illustrator ? host->illustrator->currentDocument() : nullptr;
    aip::DocumentView* view = document ? document->currentView() : nullptr;
    if (!dispatcher || !view)
        return;
    const HostRealPoint& cursor = dispatcher->lastToolMessage()->cursor;
    const aip::ArtboardPoint drag(cursor);
    // A drag within the tolerance is dropped whole, before and after callbacks included. The
    // distance is taken from the mouse-down point and not from the previous drag, so a pointer
    // that moves away and comes back close to its start is dropped again.
    if (!dragLeavesSquare(mouseDownPoint, drag, view->zoom()))
        return;
    runToolMessage(ToolOperation::MouseDrag, [](aip::BasePlugin& lower) { lower.aip::BasePlugin::onToolMouseDrag(); });
}

void __IntPluginSubclass::onToolTrackCursor() {
    runToolMessage(ToolOperation::TrackCursor,
                   [](aip::BasePlugin& lower) { lower.aip::BasePlugin::onToolTrackCursor(); });
}

void __IntPluginSubclass::onToolIncreaseDiameter() {
    runToolMessage(ToolOperation::IncreaseDiameter,
                   [](aip::BasePlugin& lower) { lower.aip::BasePlugin::onToolIncreaseDiameter(); });
}

void __IntPluginSubclass::onToolDecreaseDiameter() {
    runToolMessage(ToolOperation::DecreaseDiameter,
                   [](aip::BasePlugin& lower) { lower.aip::BasePlugin::onToolDecreaseDiameter(); });
}

void __IntPluginSubclass::onToolEditOptions() {
    runToolMessage(ToolOperation::EditOptions,
                   [](aip::BasePlugin& lower) { lower.aip::BasePlugin::onToolEditOptions(); });
}

void __IntPluginSubclass::onDocumentOpened() {
    aip::__PluginGlobals* host = hostGlobals();
    // Without host globals the facade is passed as null, which the handler logs as a failed
    // document lookup.
    __onDocumentOpened(__pluginGlobals(), this, host ? host->illustrator : nullptr);
}

void __IntPluginSubclass::onDocumentAboutToClose() {
    aip::__PluginGlobals* host = hostGlobals();
    // Runs before the closing is complete, because the handler identifies the entry to erase by
    // asking for the current document.
    __onDocumentAboutToClose(__pluginGlobals(), this, host ? host->illustrator : nullptr);
}

void __IntPluginSubclass::onDocumentClosed() {
    // Comes after the document has closed and passes no document; the window entry was dealt with
    // in the about-to-close handler.
    __forgetObjectsOfClosedDocuments();
}

void __IntPluginSubclass::onFontListChanged() {
    // The plug-in passes itself along so that the handler can write its log lines.
    __onFontListChanged(__pluginGlobals(), this);
}

} // namespace vkc::core
