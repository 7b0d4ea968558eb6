// The entities an SVG file declares in its own DOCTYPE, expanded before the XML is parsed: the parser knows only the
// five predefined ones, and editors declare their namespaces and styles as entities (xmlns="&ns_svg;").
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "HostSvg.h"

namespace hostsim {

// How much text all references of a file may expand to together. Real files expand a few namespaces and styles, a
// few hundred kilobytes at most; nested entities can reach gigabytes from a few lines, so past this the file is
// refused rather than expanded.
constexpr size_t kSvgEntityExpansionLimit = size_t(16) << 20;

// The file's text as UTF-8, as the reader parses it, its byte order mark left out: UTF-16 and UTF-32 (by the byte order
// mark, else by how the first "<" is written) and Latin-1 where the declaration names it ("ISO-8859-1", "latin1").
// False, with `utf8` empty, for a text taken as it is: UTF-8, or another encoding of bytes, read as UTF-8 (a byte that
// is not UTF-8 then stands for U+FFFD). `error` says why the file cannot be read when its bytes are not what it
// declares (UTF-16 declared in bytes, or the reverse) or it starts with a second byte order mark.
bool svgTextAsUtf8(const std::string& text, std::string* utf8, std::string* error);

// lt, gt, amp, apos and quot: the parser's own, which a file cannot declare anew.
bool isPredefinedXmlEntity(std::string_view name);

// A general entity of the internal subset: its replacement text, or none to read for an external one.
struct SvgEntity {
    std::string text;
    bool external = false;
};
using SvgEntities = std::map<std::string, SvgEntity, std::less<>>;

// `text` with every reference to one of the entities expanded, in attribute values and character data after `body`
// (not in comments, CDATA sections or processing instructions), through the entities it names in turn. Character
// references and the predefined entities are left for the parser, and so are references to entities not declared
// (the well-formedness check refuses those). External entities are never read: a reference to one refuses the file.
// Answers false with report->error set then, and when an entity refers to itself or the expansion would pass
// kSvgEntityExpansionLimit. `expanded` stays empty when there are no entities.
bool expandSvgEntities(const std::string& text, const SvgEntities& entities, size_t body, std::string* expanded,
                       SvgReport* report);

} // namespace hostsim
