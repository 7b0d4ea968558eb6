// Tab stops of paragraphs as tests plant and read them in the host's text engine (the paragraph features carry them
// as an object, which TextAttrValue cannot). Free functions over a Host, like HostText.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Host.h"

namespace hostsim {

// One tab stop as the engine holds it: alignment 0 to 3 (any number is kept), position, leader, decimal unit.
struct TabStopInfo {
    int32_t type = 0;
    float position = 0;
    std::u16string leader; // "" for none
    char16_t decimal = 0;
    bool operator==(const TabStopInfo&) const = default;
};

// The local tab stops of the paragraph at an ordinal of the art's story, in the order given; nullopt unassigns
// them. False for anything but live text-frame art or a paragraph outside its story.
bool setLocalParaTabStops(Host& host, HostArtHandle art, int32_t paragraph,
                          const std::optional<std::vector<TabStopInfo>>& stops);
// The local tab stops of that paragraph; nullopt when unassigned or for anything but a paragraph of live text-frame
// art.
std::optional<std::vector<TabStopInfo>> localParaTabStops(const Host& host, HostArtHandle art, int32_t paragraph);

} // namespace hostsim
