// The core layer of the one plug-in object: the client's callbacks, the core lifecycle flags, the current tool, the
// mouse-down point, the About and preferences dialogs and menu items. The facade reads and writes these directly.
#pragma once

#include "vkcaipArtboardPoint.h"
#include "vkccoreTool.h"
#include "vkcpuiBasePlugin.h"

#include <array>
#include <cstdint>
#include <memory>

namespace vkc::core {

class Callback;
class ModalDialog;
class MenuItem;

// The tool messages in the order of the facade's operations.
enum class ToolMessage : int {
    Select,
    Deselect,
    Reselect,
    TrackCursor,
    MouseDown,
    MouseDrag,
    MouseUp,
    DecreaseDiameter,
    IncreaseDiameter,
    EditOptions,
};
inline constexpr int kToolMessageCount = 10;

class __IntPluginSubclass : public pui::BasePlugin {
public:
    __IntPluginSubclass(HostPluginRef pluginRef, const std::string& name);
    ~__IntPluginSubclass() override;

    int32_t startup() override;
    int32_t postStartup() override;
    int32_t preShutdown() override;
    int32_t shutdown() override;

    // "In progress" when either layer says so, "done" only when both do.
    bool isStartingUp() const override;
    bool isStartedUp() const override;
    bool isPostStartingUp() const override;
    bool isPostStartedUp() const override;
    bool isPreShuttingDown() const override;
    bool isPreShutDown() const override;
    bool isShuttingDown() const override;
    bool isShutDown() const override;

    void onMenuGo() override;
    void onMenuUpdate() override;
    void onToolSelect() override;
    void onToolDeselect() override;
    void onToolReselect() override;
    void onToolMouseUp() override;
    void onToolMouseDown() override;
    void onToolMouseDrag() override;
    void onToolTrackCursor() override;
    void onToolIncreaseDiameter() override;
    void onToolDecreaseDiameter() override;
    void onToolEditOptions() override;
    void onBrightnessChanged() override;

    // The core notifiers' handlers for documents and the font list; their work belongs to the font-list code, and
    // to the art model for a closed document's records.
    void onDocumentOpened();
    void onDocumentAboutToClose();
    void onDocumentClosed();
    void onFontListChanged();

    // Whether a drag to `drag` leaves the square of half-width 2 / zoom around `down`; a zoom that is not finite
    // and positive counts as 1.
    static bool dragLeavesSquare(const aip::ArtboardPoint& down, const aip::ArtboardPoint& drag, double zoom);

    // Drops every callback the client set; a plug-in whose set-up was refused runs none of them.
    void forgetClientCallbacks();

    // Owned clones, null when unset; the facade stores and reads them.
    std::unique_ptr<Callback> startupCallback, postStartupCallback, shutdownCallback, brightnessCallback;
    std::unique_ptr<ModalDialog> aboutDialog, prefsDialog;
    std::unique_ptr<MenuItem> aboutMenuItem, prefsMenuItem;
    bool coreStartingUp = false, coreStartedUp = false, corePostStartingUp = false, corePostStartedUp = false;
    bool coreShuttingDown = false, coreShutDown = false;
    Tool currentToolHandle;
    aip::ArtboardPoint mouseDownPoint;
    std::unique_ptr<Callback> preShutdownCallback, goCallback, menuUpdateCallback;
    std::array<std::unique_ptr<Callback>, kToolMessageCount> beforeToolCallbacks, afterToolCallbacks;
    bool corePreShuttingDown = false, corePreShutDown = false;

private:
    // `lower` runs the host layer's handler itself: through a member pointer the call would come back here.
    void runToolMessage(ToolMessage message, void (*lower)(aip::BasePlugin&));
    static void run(const std::unique_ptr<Callback>& callback);
};

} // namespace vkc::core
