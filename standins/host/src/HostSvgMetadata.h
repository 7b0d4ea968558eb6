// An art's dictionary in SVG: the entries of the kinds a file can hold, as a metadata child in the host's namespace.
#pragma once

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "HostContainerState.h"

namespace hostsim {

constexpr const char* kHostMetadata = "hostsim:metadata";
constexpr const char* kHostMetadataEntry = "hostsim:entry";

// Appends the art's metadata child to `element` when its dictionary holds anything a file keeps (integers,
// booleans, reals, C strings and Unicode strings); other kinds are not saved.
void __writeArtMetadata(pugi::xml_node element, const __HostContainerState& containers, uint64_t art);
// Puts the entries of a metadata element into the art's dictionary. False when one of them could not be read (the
// others are still kept).
bool __readArtMetadata(pugi::xml_node metadata, __HostContainerState& containers, uint64_t document, uint64_t art);

} // namespace hostsim
