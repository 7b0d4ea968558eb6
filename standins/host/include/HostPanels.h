// The host's panels and flyout menus as tests see them, and what a user does with them.
//
// A panel is a hidden top-level frame window owned by the host's main window, with one child, the content window
// the panel suite hands out. Every panel starts hidden; only the suite's show entry or a user call below shows it.
//
// Set-size requests (panel suite entry 18) are answered in the panel's mode:
// - PanelSizeMode::Immediate (the default): resized and notified inside the call;
// - PanelSizeMode::NextTick: kept, and applied on the next tick of the main-loop clock, so a test drives it with
//   host.advance(1) (or anything that moves the clock); a later request before that tick replaces the earlier;
// - PanelSizeMode::Refused: nothing changes and no notification comes, though the call answers success.
// User actions are never subject to the mode.
//
// A notification runs as the panel's plug-in's own code: suite calls made from it are counted against that plug-in.
#pragma once

#include "Host.h"
#include "HostPanelSuites.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hostsim {

// Each side of a panel's maximum size until the plug-in sets one.
constexpr float kHostPanelLargestSide = 32767.0f;

enum class PanelSizeMode { Immediate, NextTick, Refused };

// What the host keeps of a panel (texts UTF-8).
struct HostPanelRecord {
    HostPanelRef panel = nullptr;
    HostPluginRef plugin = nullptr;
    std::string identifier;
    std::string title;
    int32_t layouts = 0;
    void* userData = nullptr;
    bool resizable = false;
    bool shown = false;
    HostRealSize size{}; // the content's
    HostRealSize minimum{};
    HostRealSize maximum{kHostPanelLargestSide, kHostPanelLargestSide};
    HostIntPoint position{}; // the frame's top-left corner on the screen
    int32_t lightIcon = 0;
    int32_t darkIcon = 0;
    HostPanelFlyoutMenuRef flyoutMenu = nullptr;
    HostPanelNotifyProc flyoutPreOpen = nullptr;
    HostPanelFlyoutItemProc flyoutItem = nullptr;
    HostPanelVisibilityProc visibility = nullptr;
    HostPanelNotifyProc sizeChanged = nullptr;
    PanelSizeMode sizeMode = PanelSizeMode::Immediate;
    bool sizePending = false; // a NextTick request waits for its tick
    HostWindowRef frame = nullptr;
    HostWindowRef content = nullptr;
};

// One item of a flyout menu, in menu order (text UTF-8, empty for a separator).
struct HostFlyoutItem {
    HostFlyoutItemID id = 0;
    std::string text;
    bool separator = false;
    bool enabled = true;
    HostFlyoutMark mark = kHostFlyoutNoMark;
    bool operator==(const HostFlyoutItem&) const = default;
};

// The live panels, in creation order.
std::vector<HostPanelRef> panels(const Host& host);
// The record of a live panel; nothing for a dead or unknown one.
std::optional<HostPanelRecord> panelRecord(const Host& host, HostPanelRef panel);
// False for a dead or unknown panel.
bool setPanelSizeMode(Host& host, HostPanelRef panel, PanelSizeMode mode);

// The user shows or hides the panel (its window menu, its tab): the visibility notification runs when the state
// changes. False for a dead panel.
bool userShowPanel(Host& host, HostPanelRef panel);
bool userHidePanel(Host& host, HostPanelRef panel);
// The user closes the panel's tab: hidden, and the visibility notification runs once. Only a shown panel has a tab
// to close: false for a hidden or dead panel, which stays as it was.
bool userClosePanel(Host& host, HostPanelRef panel);
// The user drags the size grip: clamped like a request, applied at once whether shown or not, then the size-changed
// notification. False for a dead panel or a panel that is not resizable.
bool userResizePanel(Host& host, HostPanelRef panel, HostRealSize size);
// The user clicks the flyout button: the pre-open notification runs. False for a dead panel or one without menu.
bool userOpenFlyout(Host& host, HostPanelRef panel);
// The user chooses an item of the panel's menu: the item notification runs with its identifier. False for a dead
// panel, one without menu, or an item the menu does not hold, a separator or a disabled item.
bool userChooseFlyoutItem(Host& host, HostPanelRef panel, HostFlyoutItemID item);

// The user switches the host's interface to its light or dark theme: the preset's colours, every panel repainted
// whole (its frame and everything in it, erased first), as the host repaints its panels, then "AI UI Brightness
// Changed Notifier" to its subscribers. Answers how many subscriptions heard it.
int userChangeTheme(Host& host, bool dark);

// The items of a live flyout menu; nothing for a dead or unknown one.
std::optional<std::vector<HostFlyoutItem>> flyoutItems(const Host& host, HostPanelFlyoutMenuRef menu);
// How many flyout menus are alive, for leak checks.
size_t liveFlyoutMenus(const Host& host);

} // namespace hostsim
