// The host's side of menus, notifications, timers and tools: what tests and hostsim read of them, and the host
// messages the host plays for them. Free functions over a Host; each answers nothing for handles it does not know.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Host.h"
#include "HostMenuSuite.h"
#include "HostMessageRecords.h"
#include "HostNotifierSuite.h"
#include "HostTimerSuite.h"
#include "HostToolSuite.h"

namespace hostsim {

// ---- menus
// A Host starts with the built-in groups in code order. This takes them away (with anything made since), for tests
// that count only their own groups; the handles die.
void startMenusEmpty(Host& host);

struct MenuGroupInfo {
    HostMenuGroupHandle handle = nullptr;
    std::string name;
    int32_t options = 0;
    std::string nearGroup;
    HostMenuItemHandle parentItem = nullptr;
    HostPluginRef owner = nullptr;
};
struct MenuItemInfo {
    HostMenuItemHandle handle = nullptr;
    std::string name;
    std::string group; // the group's name
    std::u16string text;
    int32_t options = 0;
    bool enabled = true;
    bool checked = false;
    HostPluginRef owner = nullptr;
};
// Live groups and items in creation order.
std::vector<MenuGroupInfo> menuGroups(const Host& host);
std::vector<MenuItemInfo> menuItems(const Host& host);

// The user chooses an item: "AI Menu"/"AI Go" to its owner. kHostDeadHandleErr for an item that is not live.
HostErr chooseMenuItem(Host& host, HostMenuItemHandle item);
// A menu refresh: "AI Menu"/"AI Update" for each live item of the plug-in, in creation order. Answers how many.
int updateMenus(Host& host, HostPluginRef plugin);

// ---- notifiers
struct NotifierInfo {
    HostNotifierHandle handle = nullptr;
    std::string name;
    std::string type;
    bool active = true;
    HostPluginRef owner = nullptr;
};
std::vector<NotifierInfo> notifiers(const Host& host);
// The host sends a notification: "AI Notifier"/"AI Notify" to each active subscription of the type (byte for byte)
// in subscription order. One added meanwhile waits for the next broadcast; one deactivated before its turn is
// skipped. Answers how many were sent.
int broadcast(Host& host, const std::string& type, void* data = nullptr);

// ---- documents as the host opens and closes them with plug-ins listening
// After the host opened a document (it is current): "AI Document Opened Notifier", then "AI Document Changed Notifier".
void notifyDocumentOpened(Host& host);
// Host::openDocument, then notifyDocumentOpened.
HostDocumentRef openDocumentNotified(Host& host);
// Host::closeDocument, then, the document gone from the list, "AI Document Closed Notifier", and when it was the
// current one (another, or none, is current now) "AI Document Changed Notifier". False, and nothing sent, for a
// document that is not open.
bool closeDocumentNotified(Host& host, HostDocumentRef document);

// After a step that changed a document (a plug-in's command, a gesture, a user's action in a window, an Undo), as the
// host application tells plug-ins: "AI Art Properties Changed Notifier", then "AI Document Changed Notifier". Nothing,
// and false, when no step changed a document since the last notice.
bool notifyDocumentChanged(Host& host);
// The notifiers it sends, in order.
inline constexpr const char* kDocumentChangeNotifiers[] = {"AI Art Properties Changed Notifier",
                                                           "AI Document Changed Notifier"};

// ---- timers
struct HostTimerInfo {
    HostTimerHandle handle = nullptr;
    std::string name;
    int32_t period = 0;
    bool active = true;
    uint64_t due = 0;
    HostPluginRef owner = nullptr;
};
std::vector<HostTimerInfo> hostTimers(const Host& host);
// The main-loop clock with the host's timers: tick by tick wherever a host timer falls due, each due active timer
// gets "AI Timer"/"AI Go" in creation order and is re-armed max(period, 1) ticks on. Host::advance runs this.
void advanceClockWithHostTimers(Host& host, uint64_t ticks);

// ---- tools
struct ToolInfo {
    HostToolHandle handle = nullptr;
    std::string name;
    int32_t options = 0;
    HostPluginRef owner = nullptr;
    std::string title;
    std::string tip;
    int16_t icon1 = 0;
    int16_t icon2 = 0;
    int32_t kind = 0;
};
std::vector<ToolInfo> tools(const Host& host);
HostToolHandle selectedTool(const Host& host);

// The host selects the tool, whoever asked (the user in the toolbox, or a plug-in through the tool suite): "AI
// Deselect" to the tool selected before, then "AI Select" to this one, each sent to its tool's owner. Selecting the
// selected tool sends nothing. kHostDeadHandleErr for a tool the host does not know; otherwise what the plug-in
// answered to "AI Select".
HostErr chooseTool(Host& host, HostToolHandle tool);

// The user clicks the tool in the toolbox: a tool not selected is selected (chooseTool); the selected one hears "AI
// Reselect". kHostDeadHandleErr for a tool the host does not know; otherwise what the plug-in answered.
HostErr clickTool(Host& host, HostToolHandle tool);
// The user double-clicks the tool in the toolbox, asking for its options: the click's messages (clickTool), then "AI
// Edit Options" to the tool. kHostDeadHandleErr, and nothing sent, for a tool the host does not know; otherwise the
// first error the plug-in answered.
HostErr doubleClickTool(Host& host, HostToolHandle tool);

// A gesture of the user with the selected tool: "AI Track Cursor" and "AI Mouse Down" at `from`, `drags` times "AI
// Mouse Drag" at points evenly on the way to `to` (the last at `to`), then, with `release`, "AI Mouse Up" at `to`;
// Shift held throughout when `shift`. Points in artwork coordinates (y up). kHostDeadHandleErr, and nothing sent,
// without a selected tool; otherwise the first error the plug-in answered, the gesture played whole (a host does not
// stop a mouse halfway). Without `release` the button stays held until releaseGesture: the gesture is under way
// (one undo step still open) while the host does what else it does meanwhile, such as drawing the annotators.
HostErr playGesture(Host& host, HostRealPoint from, HostRealPoint to, int drags, bool shift, bool release = true);
// The held button let go at `at`: "AI Mouse Up" to the selected tool, which ends the gesture.
HostErr releaseGesture(Host& host, HostRealPoint at, bool shift);

} // namespace hostsim
