// An art's dictionary in SVG: the entries of the kinds a file can hold, as a metadata child in the host's namespace.
#pragma once

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "HostContainerState.h"

namespace hostsim {

// Spelt with the usual prefix of the host's namespace; a file may name them with another (see HostSvgNames.h).
constexpr const char* kHostMetadata = "hostsim:metadata";
constexpr const char* kHostMetadataEntry = "hostsim:entry";

// Appends the art's metadata child, named `metadata` with entries named `entry`, to `element` when its dictionary
// holds anything a file keeps (integers, booleans, reals, C strings and Unicode strings); other kinds are not saved.
// Returns the child, or an empty node when none was written.
pugi::xml_node __writeArtMetadata(pugi::xml_node element, const char* metadata, const char* entry,
                                  const __HostContainerState& containers, uint64_t art);
// Puts the entries (the children named `entry`) of a metadata element into the art's dictionary. False when one of
// them could not be read (the others are still kept).
bool __readArtMetadata(pugi::xml_node metadata, const char* entry, __HostContainerState& containers, uint64_t document,
                       uint64_t art);

} // namespace hostsim
