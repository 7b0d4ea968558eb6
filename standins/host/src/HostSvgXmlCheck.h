// What a conforming XML parser says of an SVG file, before the reader builds anything from it: the entities its
// DOCTYPE declares (through parameter entities of the internal subset too) and whether it is well-formed. The parser
// (expat) reads nothing from outside the file, and its entity expansion is bounded by the host's own limit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "HostSvg.h"
#include "HostSvgEntities.h"

namespace hostsim {

// The general entities the DOCTYPE's internal subset declares, as declared (character references and parameter
// entities replaced, references to general entities left for the expansion), and where the document after the DOCTYPE
// begins (0 when there is none). False, with report->error set, when the subset refers to a parameter entity it does
// not declare or that is external (the host reads nothing from outside), or when parameter entities expand past
// kSvgEntityExpansionLimit. A subset that is not well-formed declares what it declared up to there: the well-formedness
// check refuses the file later.
bool svgDeclaredEntities(std::string_view utf8, SvgEntities* entities, size_t* body, SvgReport* report);

// Whether the text is well-formed XML 1.0, false with report->error set when not, naming the entity a reference names
// when that entity is declared nowhere the host reads. `utf8` is the file as the reader parses it: UTF-8, where a
// byte that is not UTF-8 stands in character data, attribute values, comments and the like (the reader writes it as
// U+FFFD), but not in a name.
bool svgWellFormed(std::string_view utf8, SvgReport* report);

} // namespace hostsim
