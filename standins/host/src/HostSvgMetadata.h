// An art's dictionary in SVG: its entries as a metadata child in the host's namespace, nested dictionaries and arrays
// as entries holding entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "HostContainerState.h"
#include "HostSvg.h"

namespace hostsim {

// Spelt with the usual prefix of the host's namespace; a file may name them with another (see HostSvgNames.h).
constexpr const char* kHostMetadata = "hostsim:metadata";
constexpr const char* kHostMetadataEntry = "hostsim:entry";

// The limits of what a file keeps of one art's dictionary, kMaxEntryNesting and kMaxArtEntries: HostSvg.h.
// Appends the art's metadata child, named `metadata` with entries named `entry`, to `element` when its dictionary
// holds anything a file keeps: every kind but the objects of a document a file does not keep (UIDs, patterns).
// What is left out (those, a key or text holding a zero, a container holding itself, too deep or too many) is one
// warning each, naming the art as `who`. Returns the child, or an empty node when none was written.
pugi::xml_node __writeArtMetadata(pugi::xml_node element, const char* metadata, const char* entry,
                                  const __HostContainerState& containers, uint64_t art, const std::string& who,
                                  std::vector<std::string>* warnings);
// One thing the reader could not take, and its kind: problems of one kind differ only in where they stand.
struct __MetadataProblem {
    std::string kind;
    std::string text;
};
// Puts the entries (the children `isEntry` says are the host's entries, matched by namespace) of a metadata element
// into the art's dictionary. Each entry left out, each element that is no entry, each key given twice (the last is
// kept) and the limit of values, once, is one problem.
void __readArtMetadata(pugi::xml_node metadata, const std::function<bool(pugi::xml_node)>& isEntry,
                       __HostContainerState& containers, uint64_t document, uint64_t art,
                       std::vector<__MetadataProblem>* problems);

} // namespace hostsim
