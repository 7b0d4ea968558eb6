// The entities an SVG file declares in its own DOCTYPE, expanded before the XML is parsed: the parser knows only the
// five predefined ones, and editors declare their namespaces and styles as entities (xmlns="&ns_svg;").
#pragma once

#include <cstddef>
#include <string>

#include "HostSvg.h"

namespace hostsim {

// How much text all references of a file may expand to together. Real files expand a few namespaces and styles, a
// few hundred kilobytes at most; nested entities can reach gigabytes from a few lines, so past this the file is
// refused rather than expanded.
constexpr size_t kSvgEntityExpansionLimit = size_t(16) << 20;

// `text` with every reference to a general entity of the internal subset expanded, in attribute values and character
// data (not in comments, CDATA sections or processing instructions), through the entities it names in turn. Character
// references and the predefined entities are left for the parser, and so are references the file does not declare.
// External entities are never read: a reference to one stays as it is, with a warning. Answers false with
// report->error set when an entity refers to itself or the expansion would pass kSvgEntityExpansionLimit. `expanded`
// stays empty when the file declares no entity it uses.
bool expandSvgEntities(const std::string& text, std::string* expanded, SvgReport* report);

} // namespace hostsim
