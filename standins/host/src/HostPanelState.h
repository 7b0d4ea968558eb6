// What the host keeps of panels and flyout menus. Records are keyed by their handle's number: numbers only grow,
// so each map walks in creation order.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "HostPanels.h"

namespace hostsim {

class Host;

struct __HostPanelState {
    __HostPanelState() = default;
    // Destroys the frames still alive with their content.
    ~__HostPanelState();
    __HostPanelState(const __HostPanelState&) = delete;
    __HostPanelState& operator=(const __HostPanelState&) = delete;

    std::map<uint64_t, HostPanelRecord> panels;
    std::map<uint64_t, std::vector<HostFlyoutItem>> menus;
    // The size a NextTick request waits to apply, per panel.
    std::map<uint64_t, HostRealSize> pendingSizes;
};

void installPanelSuites(Host& host);

} // namespace hostsim
