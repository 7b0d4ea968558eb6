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

// A UTF-16 or UTF-32 text (by its byte order mark, else by how its first "<" is written) as UTF-8, its byte order mark
// left out; false, with `utf8` empty, for a text of bytes (UTF-8 or an encoding its declaration names), which the
// entities and the parser take as it is. Entities are found in, and the parser reads, the UTF-8.
bool svgTextAsUtf8(const std::string& text, std::string* utf8);

// `text` with every reference to a general entity of the internal subset expanded, in attribute values and character
// data (not in comments, CDATA sections or processing instructions), through the entities it names in turn. Character
// references and the predefined entities are left for the parser, and so are references the file does not declare.
// External entities are never read: a reference to one refuses the file. Answers false with report->error set then,
// and when an entity refers to itself or the expansion would pass kSvgEntityExpansionLimit. `expanded`
// stays empty when the file declares no entity it uses.
bool expandSvgEntities(const std::string& text, std::string* expanded, SvgReport* report);

} // namespace hostsim
