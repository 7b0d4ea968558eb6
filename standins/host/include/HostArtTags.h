// The tags plug-ins set on art through "AI Tag Suite", as tests read them.
#pragma once

#include <optional>
#include <string>

#include "Host.h"

namespace hostsim {

struct ArtTag {
    std::string type;
    std::string value;
    bool operator==(const ArtTag&) const = default;
};

// The art's tag of this name; nothing when it has none or the art is dead.
std::optional<ArtTag> artTag(const Host& host, HostArtHandle art, const std::string& name);

} // namespace hostsim
