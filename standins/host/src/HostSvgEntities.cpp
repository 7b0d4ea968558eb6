#include "HostSvgEntities.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace hostsim {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Names are compared as bytes: any byte of a multi-byte UTF-8 character is allowed, as XML allows those letters.
bool isNameChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == ':' ||
           u == '-' || u == '.' || u >= 0x80;
}

bool startsWith(std::string_view text, size_t pos, std::string_view prefix) {
    return text.compare(pos, prefix.size(), prefix) == 0;
}

// The position just past `end` at or after `pos`; npos when the text ends first.
size_t past(std::string_view text, size_t pos, std::string_view end) {
    const size_t at = text.find(end, pos);
    return at == std::string_view::npos ? at : at + end.size();
}

// The position just past the `>` that closes a declaration, quoted literals skipped; npos when there is none.
size_t pastDeclaration(std::string_view text, size_t pos) {
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '>')
            return pos + 1;
        if (c == '"' || c == '\'') {
            pos = text.find(c, pos + 1);
            if (pos == std::string_view::npos)
                return pos;
        }
        ++pos;
    }
    return std::string_view::npos;
}

size_t nameEnd(std::string_view text, size_t pos) {
    while (pos < text.size() && isNameChar(text[pos]))
        ++pos;
    return pos;
}

void appendUtf8(uint32_t cp, std::string* out) {
    if (cp < 0x80) {
        *out += char(cp);
    } else if (cp < 0x800) {
        *out += char(0xC0 | (cp >> 6));
        *out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out += char(0xE0 | (cp >> 12));
        *out += char(0x80 | ((cp >> 6) & 0x3F));
        *out += char(0x80 | (cp & 0x3F));
    } else {
        *out += char(0xF0 | (cp >> 18));
        *out += char(0x80 | ((cp >> 12) & 0x3F));
        *out += char(0x80 | ((cp >> 6) & 0x3F));
        *out += char(0x80 | (cp & 0x3F));
    }
}

// Copies the document, references expanded. Each expansion is counted against the limit, its own text and the
// reference's, so that entities expanding to nothing cannot make unbounded work either.
class Expander {
public:
    Expander(const SvgEntities& entities, SvgReport& report) : entities_(entities), report_(report) {}

    bool content(std::string_view text, std::string* out) {
        for (size_t pos = 0; pos < text.size();) {
            const size_t special = text.find_first_of("<&", pos);
            const size_t upTo = special == std::string_view::npos ? text.size() : special;
            if (!append(text.substr(pos, upTo - pos), out))
                return false;
            pos = upTo;
            if (pos >= text.size())
                break;
            if (text[pos] == '&') {
                if (!reference(text, &pos, false, out))
                    return false;
                continue;
            }
            // Markup whose text is not expanded, copied whole.
            size_t end = std::string_view::npos;
            if (startsWith(text, pos, "<!--"))
                end = past(text, pos, "-->");
            else if (startsWith(text, pos, "<![CDATA["))
                end = past(text, pos, "]]>");
            else if (startsWith(text, pos, "<?"))
                end = past(text, pos, "?>");
            else if (startsWith(text, pos, "<!"))
                end = pastDeclaration(text, pos);
            else if (!tag(text, &pos, out))
                return false;
            else
                continue;
            end = end == std::string_view::npos ? text.size() : end;
            if (!append(text.substr(pos, end - pos), out))
                return false;
            pos = end;
        }
        return true;
    }

private:
    // A start or end tag, references in its quoted values expanded.
    bool tag(std::string_view text, size_t* pos, std::string* out) {
        size_t p = *pos;
        while (p < text.size() && text[p] != '>') {
            const char c = text[p];
            if (c != '"' && c != '\'') {
                if (!append(text.substr(p, 1), out))
                    return false;
                ++p;
                continue;
            }
            size_t close = text.find(c, p + 1);
            close = close == std::string_view::npos ? text.size() : close;
            if (!append(text.substr(p, 1), out) || !attribute(text.substr(p + 1, close - p - 1), out))
                return false;
            if (close < text.size() && !append(text.substr(close, 1), out))
                return false;
            p = close + 1;
        }
        if (p < text.size() && !append(text.substr(p, 1), out))
            return false;
        *pos = std::min(p + 1, text.size());
        return true;
    }

    bool attribute(std::string_view value, std::string* out) {
        for (size_t pos = 0; pos < value.size();) {
            if (value[pos] == '&') {
                if (!reference(value, &pos, true, out))
                    return false;
                continue;
            }
            const size_t amp = std::min(value.find('&', pos), value.size());
            if (!append(value.substr(pos, amp - pos), out))
                return false;
            pos = amp;
        }
        return true;
    }

    // The reference at *pos: an entity the file declares is expanded, anything else copied.
    bool reference(std::string_view text, size_t* pos, bool inAttribute, std::string* out) {
        const size_t end = nameEnd(text, *pos + 1);
        const std::string_view name = text.substr(*pos + 1, end - *pos - 1);
        const auto found = end < text.size() && text[end] == ';' ? entities_.find(name) : entities_.end();
        if (found != entities_.end() && found->second.external) {
            // Never read, and no other text may stand for it: the file is refused rather than changed.
            report_.error = "the external entity &" + std::string(name) + "; is not read; the file is refused";
            return false;
        }
        if (found == entities_.end()) {
            // A reference to nothing declared would be kept as its text, and saved as text: its meaning would change.
            if (!name.empty() && end < text.size() && text[end] == ';' && !isPredefinedXmlEntity(name)) {
                report_.error = "the entity &" + std::string(name) + "; is not declared; the file is refused";
                return false;
            }
            *pos += 1;
            return append("&", out);
        }
        *pos = end + 1;
        for (const std::string& open : open_) {
            if (open == name) {
                report_.error = "the entity &" + open + "; refers to itself";
                return false;
            }
        }
        if (open_.size() >= kNestingLimit) {
            report_.error = "the entity &" + open_.front() + "; nests entities deeper than " +
                            std::to_string(kNestingLimit) + " levels; the file is refused";
            return false;
        }
        open_.push_back(found->first);
        if (!count(name.size() + 2))
            return false;
        const bool done = inAttribute ? attributeText(found->second.text, out) : content(found->second.text, out);
        open_.pop_back();
        return done;
    }

    // An entity's text inside an attribute value: its quotes and `<` are data there, so they are written as
    // references the parser turns back into them.
    bool attributeText(std::string_view text, std::string* out) {
        for (size_t pos = 0; pos < text.size();) {
            const char c = text[pos];
            if (c == '&') {
                if (!reference(text, &pos, true, out))
                    return false;
                continue;
            }
            const char* escaped = c == '"' ? "&quot;" : c == '\'' ? "&apos;" : c == '<' ? "&lt;" : nullptr;
            if (!append(escaped ? std::string_view(escaped) : text.substr(pos, 1), out))
                return false;
            ++pos;
        }
        return true;
    }

    bool append(std::string_view text, std::string* out) {
        if (!open_.empty() && !count(text.size()))
            return false;
        out->append(text);
        return true;
    }

    bool count(size_t bytes) {
        expanded_ += bytes;
        if (expanded_ <= kSvgEntityExpansionLimit)
            return true;
        report_.error = "the entity &" + open_.front() + "; expands past " +
                        std::to_string(kSvgEntityExpansionLimit >> 20) + " MiB; the file is refused";
        return false;
    }

    // Real files refer from one entity to another once or twice; a long chain would only deepen the recursion.
    static constexpr size_t kNestingLimit = 64;

    const SvgEntities& entities_;
    SvgReport& report_;
    std::vector<std::string> open_; // the entities being expanded, outermost first
    size_t expanded_ = 0;
};

// The code units of a UTF-16 or UTF-32 text: their width in bytes and whether the most significant byte comes first.
// Found as the XML parser finds them, from a byte order mark or from how "<" begins the file; 0 for a text of bytes.
size_t unitWidth(std::string_view text, bool* bigEndian) {
    struct Start {
        std::string_view bytes;
        size_t width;
        bool big;
    };
    using namespace std::string_view_literals;
    static const Start starts[] = {
        {"\x00\x00\xFE\xFF"sv, 4, true},
        {"\xFF\xFE\x00\x00"sv, 4, false},
        {"\x00\x00\x00<"sv, 4, true},
        {"<\x00\x00\x00"sv, 4, false},
        {"\xFE\xFF"sv, 2, true},
        {"\xFF\xFE"sv, 2, false},
        {"\x00<"sv, 2, true},
        {"<\x00"sv, 2, false},
    };
    for (const Start& s : starts)
        if (startsWith(text, 0, s.bytes)) {
            *bigEndian = s.big;
            return s.width;
        }
    return 0;
}

uint32_t unitAt(std::string_view text, size_t at, size_t width, bool bigEndian) {
    uint32_t unit = 0;
    for (size_t k = 0; k < width; ++k) {
        const uint32_t byte = static_cast<unsigned char>(text[at + (bigEndian ? k : width - 1 - k)]);
        unit = unit << 8 | byte;
    }
    return unit;
}

// Whether a "&" stands before something other than a character reference or a predefined entity anywhere in the text:
// without declared entities, only then must the text be followed to find a reference to one never declared.
bool refersToEntities(std::string_view text) {
    for (size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
        const size_t end = nameEnd(text, at + 1);
        const std::string_view name = text.substr(at + 1, end - at - 1);
        if (!name.empty() && !isPredefinedXmlEntity(name))
            return true;
    }
    return false;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The encoding the XML declaration at the start of the text names; empty when it names none.
std::string declaredEncoding(std::string_view text) {
    if (!startsWith(text, 0, "<?xml") || text.size() < 6 || !isSpace(text[5]))
        return {};
    const std::string_view declaration = text.substr(0, text.find("?>"));
    size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return {};
    at += 8;
    while (at < declaration.size() && (isSpace(declaration[at]) || declaration[at] == '='))
        ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return {};
    const size_t close = declaration.find(declaration[at], at + 1);
    return close == std::string_view::npos ? std::string() : std::string(declaration.substr(at + 1, close - at - 1));
}

// What iconv reads the bytes as, under the encoding's name, in UTF-8 (as far as it reads them); nullopt for a name it
// does not know. Whatever spelling a file uses, the name means what iconv makes of it.
std::optional<std::string> readUnder(const std::string& encoding, std::string_view bytes) {
    const iconv_t converter = iconv_open("UTF-8", encoding.c_str());
    if (converter == iconv_t(-1))
        return std::nullopt;
    char buffer[64];
    char* in = const_cast<char*>(bytes.data());
    size_t left = bytes.size();
    char* out = buffer;
    size_t room = sizeof(buffer);
    iconv(converter, &in, &left, &out, &room);
    iconv_close(converter);
    return std::string(buffer, size_t(out - buffer));
}

// Whether the name is one XML allows for an encoding: a letter, then letters, digits, '.', '_' and '-'. Others (an
// empty name, "//" options, bytes past ASCII) are read by no parser, and not handed to iconv.
bool encodingName(std::string_view name) {
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (name.empty() || !letter(name[0]))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-'; });
}

// Whether the encoding reads the start of an XML declaration written in bytes as those characters.
bool readsBytes(const std::string& encoding) {
    return readUnder(encoding, "<?xml") == "<?xml";
}

// UTF-8 by any of its names, which needs no conversion.
bool readsUtf8(const std::string& encoding) {
    return readUnder(encoding, "<?xml\xC3\xA9") == "<?xml\xC3\xA9";
}

// Whether the encoding reads code units of this width and byte order, as a byte order mark and "<?" written in them.
bool readsUnits(const std::string& encoding, size_t width, bool bigEndian) {
    std::string probe;
    for (uint32_t unit : {0xFEFFu, uint32_t('<'), uint32_t('?')})
        for (size_t k = 0; k < width; ++k)
            probe += char(unit >> (8 * (bigEndian ? width - 1 - k : k)));
    const std::optional<std::string> read = readUnder(encoding, probe);
    return read == "<?" || read == "\xEF\xBB\xBF<?";
}

// A name as a message quotes it: its start, when it is long.
std::string quotedName(std::string_view name) {
    constexpr size_t kQuoted = 40;
    if (name.size() <= kQuoted)
        return "\"" + std::string(name) + "\"";
    size_t cut = kQuoted;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) // not inside a character
        --cut;
    return "\"" + std::string(name.substr(0, cut)) + "...\" (" + std::to_string(name.size()) + " bytes)";
}

std::string hexWord(uint32_t word) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    for (int shift = word > 0xFFFF ? 28 : 12; shift >= 0; shift -= 4)
        digits += kDigits[(word >> shift) & 0xF];
    return "0x" + digits;
}

std::string hexByte(unsigned char byte) {
    static const char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

// The warning for `count` pieces of the file read as U+FFFD, the first described by `first`.
std::string replacedWarning(const std::string& first, size_t count) {
    return first + (count > 1 ? ", and " + std::to_string(count - 1) + " more, are each" : std::string(", is")) +
           " read as U+FFFD";
}

// The bytes of a file in `encoding` as UTF-8, through the C library's iconv, which knows every encoding the system
// has; false when it knows none of that name. A byte that starts no character of the encoding is read as U+FFFD, and
// the conversion goes on after it, so the time taken stays linear in the text.
bool bytesAsUtf8(std::string_view text, const std::string& encoding, std::string* utf8,
                 std::vector<std::string>* warnings) {
    const iconv_t converter = iconv_open("UTF-8", encoding.c_str());
    if (converter == iconv_t(-1))
        return false;
    utf8->reserve(text.size() + text.size() / 2);
    char* in = const_cast<char*>(text.data());
    size_t left = text.size();
    size_t replaced = 0;
    std::string first;
    char buffer[65536];
    for (bool flushed = false; !flushed;) {
        char* out = buffer;
        size_t room = sizeof(buffer);
        // With no input left, the converter writes what ends its shift state.
        flushed = left == 0;
        const size_t done =
            flushed ? iconv(converter, nullptr, nullptr, &out, &room) : iconv(converter, &in, &left, &out, &room);
        utf8->append(buffer, size_t(out - buffer));
        if (done != size_t(-1) || flushed || (errno == E2BIG && out != buffer))
            continue;
        // A byte that starts no character, or an incomplete one at the end.
        if (!replaced++)
            first = "the byte " + hexByte(static_cast<unsigned char>(*in)) + " at offset " +
                    std::to_string(in - text.data()) + ", no character in \"" + encoding + "\"";
        appendUtf8(0xFFFD, utf8);
        ++in;
        --left;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(converter);
    if (replaced)
        warnings->push_back(replacedWarning(first, replaced));
    return true;
}

} // namespace

bool isPredefinedXmlEntity(std::string_view name) {
    return name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot";
}

bool svgTextAsUtf8(const std::string& text, std::string* utf8, std::string* error, std::vector<std::string>* warnings) {
    bool big = false;
    const size_t width = unitWidth(text, &big);
    utf8->clear();
    error->clear();
    if (!width) {
        if (startsWith(text, 0, kUtf8Mark) && startsWith(text, kUtf8Mark.size(), kUtf8Mark)) {
            *error = "the file starts with two byte order marks";
            return false;
        }
        // Zero bytes are no text of bytes: units of UTF-16 or UTF-32 that neither a mark nor a "<" first announce.
        if (text.find('\0') < 4) {
            *error = "the file holds zero bytes at its start: UTF-16 and UTF-32 must start with a byte order mark "
                     "(or \"<\"), and a file of bytes holds none";
            return false;
        }
        // "<?xm" in EBCDIC: its declaration is read in the characters every EBCDIC code page shares.
        const bool ebcdic = startsWith(text, 0, "\x4C\x6F\xA7\x94");
        std::string encoding;
        if (ebcdic) {
            const std::string_view start = std::string_view(text).substr(0, std::min<size_t>(text.size(), 256));
            encoding = declaredEncoding(readUnder("IBM037", start).value_or(""));
        } else if (!startsWith(text, 0, kUtf8Mark)) {
            encoding = declaredEncoding(text);
        } else if (encoding = declaredEncoding(std::string_view(text).substr(kUtf8Mark.size())); encoding.empty()) {
            return false;
        }
        if (encoding.empty() && !ebcdic)
            return false;
        if (ebcdic && encoding.empty()) {
            *error = "the file is written in EBCDIC but declares no encoding";
            return false;
        }
        if (!encodingName(encoding)) {
            *error = "the file declares the encoding " + quotedName(encoding) + ", which is no encoding name";
            return false;
        }
        if (!readUnder(encoding, {})) {
            *error = "the file declares the encoding " + quotedName(encoding) + ", which hostsim cannot read";
            return false;
        }
        // XML makes a byte order mark that contradicts the declaration an error: neither can be trusted.
        const std::string bytesAre = ebcdic                           ? "EBCDIC"
                                     : startsWith(text, 0, kUtf8Mark) ? "UTF-8 (by its byte order mark)"
                                                                      : "";
        const bool agrees = ebcdic                           ? readUnder(encoding, "\x4C\x6F\xA7\x94\x93") == "<?xml"
                            : startsWith(text, 0, kUtf8Mark) ? readsUtf8(encoding)
                                                             : readsBytes(encoding);
        if (!agrees) {
            *error = bytesAre.empty()
                         ? "the file declares the encoding " + quotedName(encoding) + " but is not written in it"
                         : "the file is written in " + bytesAre + " but declares the encoding " + quotedName(encoding);
            return false;
        }
        if (readsUtf8(encoding))
            return false;
        bytesAsUtf8(text, encoding, utf8, warnings);
        return true;
    }
    constexpr uint32_t kReplacement = 0xFFFD;
    size_t at = 0;
    if (unitAt(text, 0, width, big) == 0xFEFF)
        at = width;
    const std::string units = width == 2 ? "UTF-16" : "UTF-32";
    size_t replaced = 0;
    std::string first;
    for (; at + width <= text.size(); at += width) {
        uint32_t cp = unitAt(text, at, width, big);
        if (width == 2 && cp >= 0xD800 && cp < 0xDC00 && at + 2 * width <= text.size()) {
            const uint32_t low = unitAt(text, at + width, width, big);
            if (low >= 0xDC00 && low < 0xE000) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                at += width;
            }
        }
        // A lone surrogate or a unit past Unicode is no character: it stands as U+FFFD, as the parser would make it.
        if ((cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF) {
            if (!replaced++)
                first = "the " + units + " unit " + hexWord(cp) + " at offset " + std::to_string(at) + ", " +
                        (cp > 0x10FFFF ? "past Unicode" : "a lone surrogate");
            cp = kReplacement;
        }
        appendUtf8(cp, utf8);
    }
    if (at < text.size()) { // a last unit cut short
        if (!replaced++)
            first = "the last " + units + " unit, cut short at offset " + std::to_string(at);
        appendUtf8(kReplacement, utf8);
    }
    if (replaced)
        warnings->push_back(replacedWarning(first, replaced));
    if (startsWith(*utf8, 0, kUtf8Mark)) {
        *error = "the file starts with two byte order marks";
        return false;
    }
    if (const std::string encoding = declaredEncoding(*utf8); !encoding.empty()) {
        if (!encodingName(encoding)) {
            *error = "the file declares the encoding " + quotedName(encoding) + ", which is no encoding name";
            return false;
        }
        if (!readUnder(encoding, {})) {
            *error = "the file declares the encoding " + quotedName(encoding) + ", which hostsim cannot read";
            return false;
        }
        if (!readsUnits(encoding, width, big)) {
            const bool otherOrder = readsUnits(encoding, width, !big);
            *error = "the file is written in " + units + (otherOrder ? big ? " big-endian" : " little-endian" : "") +
                     " but declares the encoding " + quotedName(encoding);
            return false;
        }
    }
    return true;
}

bool expandSvgEntities(const std::string& text, const SvgEntities& entities, size_t body, std::string* expanded,
                       SvgReport* report) {
    expanded->clear();
    if (entities.empty() && !refersToEntities(std::string_view(text).substr(body)))
        return true;
    std::string out(text, 0, body);
    if (!Expander(entities, *report).content(std::string_view(text).substr(body), &out))
        return false;
    if (!entities.empty())
        *expanded = std::move(out);
    return true;
}

} // namespace hostsim
