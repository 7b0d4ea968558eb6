// What the host keeps of menus, notifier subscriptions, timers and tools. Records are keyed by their handle's
// number: numbers only grow, so each map walks in creation order, and a node never moves, so the names the suites
// hand out stay valid while their record lives.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "HostMenuSuite.h"
#include "HostNotifierSuite.h"
#include "HostTimerSuite.h"
#include "HostToolSuite.h"

namespace hostsim {

class Host;

struct __HostMenuGroup {
    std::string name;
    int32_t options = 0;
    uint64_t owner = 0;      // 0 for the host's own groups
    std::string nearGroup;   // the group it was placed near, if any
    uint64_t parentItem = 0; // the item it hangs under as submenu, if any
};

struct __HostMenuItem {
    std::string name;
    uint64_t group = 0;
    std::u16string text;
    int32_t options = 0;
    bool enabled = true;
    bool checked = false;
    uint64_t owner = 0;
};

struct __HostNotifier {
    std::string name;
    std::string type;
    bool active = true;
    uint64_t owner = 0;
};

struct __HostTimer {
    std::string name;
    int32_t period = 0; // as set, in ticks
    bool active = true;
    uint64_t due = 0; // clock tick
    uint64_t owner = 0;
};

struct __HostTool {
    std::string name;
    int32_t options = 0;
    uint64_t owner = 0;
    std::string title;
    std::string tip;
    int16_t icon1 = 0;
    int16_t icon2 = 0;
    int32_t kind = 0;
};

struct __HostEventsState {
    std::map<uint64_t, __HostMenuGroup> menuGroups;
    std::map<uint64_t, __HostMenuItem> menuItems;
    std::map<uint64_t, __HostNotifier> notifiers;
    std::map<uint64_t, __HostTimer> timers;
    std::map<uint64_t, __HostTool> tools;
    uint64_t selectedTool = 0;
};

// Installers, called once by the Host's constructor through installEventSuites.
void installEventSuites(Host& host);
void installMenuSuite(Host& host);
void installNotifierSuite(Host& host);
void installTimerSuite(Host& host);
void installToolSuite(Host& host);

} // namespace hostsim
