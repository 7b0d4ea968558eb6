// The entities an SVG file declares in its own DOCTYPE, expanded before the XML is parsed: the parser knows only the
// five predefined ones, and editors declare their namespaces and styles as entities (xmlns="&ns_svg;").
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "HostSvg.h"

namespace hostsim {

// How much text all references of a file may expand to together. Real files expand a few namespaces and styles, a
// few hundred kilobytes at most; nested entities can reach gigabytes from a few lines, so past this the file is
// refused rather than expanded.
constexpr size_t kSvgEntityExpansionLimit = size_t(16) << 20;

// The file's text as UTF-8, as the reader parses it, its byte order mark left out: UTF-16 and UTF-32 (by the byte order
// mark, else by how the first "<" is written), EBCDIC (by how "<?xm" is written) in the code page it declares, and
// bytes in any other encoding the XML declaration names that the C library's iconv knows (windows-1252, ISO-8859-15,
// Shift_JIS, US-ASCII ...). A name means what iconv reads under it, whatever its spelling. False, with `utf8` empty,
// for a text taken as it is: UTF-8 declared or none (a byte that is not UTF-8 then stands for U+FFFD, which the writer
// warns of). What is no character of the encoding (a byte past US-ASCII, a lone surrogate, a last unit cut short) is
// read as U+FFFD, with a line in `warnings` counting them. `error` says why the file cannot be read: an encoding iconv
// does not know or no encoding name, a declaration the bytes contradict (UTF-16 declared in bytes, or the reverse,
// the other byte order, another encoding after a UTF-8 byte order mark, EBCDIC without its code page), zero bytes at
// the start of a file of bytes (UTF-16 or UTF-32 without the mark it must start with), or a second byte order mark.
bool svgTextAsUtf8(const std::string& text, std::string* utf8, std::string* error, std::vector<std::string>* warnings);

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
