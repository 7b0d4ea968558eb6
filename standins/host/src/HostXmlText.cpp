// XML text of the SVG reader's kept pieces and of the documents the writer writes.
#include "HostXmlText.h"

#include "HostNumbers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unordered_set>

namespace hostsim {

namespace {

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool allSpace(std::string_view text) {
    return std::all_of(text.begin(), text.end(), isXmlSpace);
}

bool isCharacterData(pugi::xml_node n) {
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

std::string_view localName(std::string_view name) {
    size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// ASCII letters, digits and "_:-." (not first: a digit, "-" or "."); other bytes belong to letters of other scripts.
bool isXmlName(std::string_view name) {
    if (name.empty())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c >= 0x80)
            continue;
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
        bool later = (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!letter && !(i > 0 && later))
            return false;
    }
    return true;
}

bool isXmlChar(char32_t c) {
    return __xmlChar(c);
}

enum class Escape { text, attribute, none };

// Bytes that go out as they are in text and attribute values alike: printable ASCII other than the markup characters.
struct PlainBytes {
    bool plain[256] = {};
    constexpr PlainBytes() {
        for (int c = 0x20; c < 0x7F; ++c)
            plain[c] = c != '&' && c != '<' && c != '>' && c != '"';
    }
};
constexpr PlainBytes kPlain;

class XmlOut {
public:
    // With a sink, the text goes to it in runs of about kRun bytes as it is written; without, it all stays in text().
    XmlOut(bool indented, std::vector<std::string>* warnings, const __XmlSink* sink = nullptr)
        : indented_(indented), warnings_(warnings), sink_(sink) {}

    // The node and its subtree; `layout`: whether the node's children may go on lines of their own.
    void write(pugi::xml_node top, bool layout) {
        struct Open {
            pugi::xml_node element;
            bool layout; // its children on lines of their own
        };
        std::vector<Open> open;
        pugi::xml_node n = top;
        while (true) {
            flushRun();
            const bool ownLine = !open.empty() && open.back().layout;
            if (start(n, ownLine ? open.size() : kNoLine, ownLine || open.empty())) {
                const bool parentLayout = open.empty() ? layout : open.back().layout;
                open.push_back(Open{n, parentLayout && childrenAreLayout(n)});
                n = n.first_child();
                continue;
            }
            while (true) {
                if (open.empty())
                    return;
                if (pugi::xml_node next = n.next_sibling()) {
                    n = next;
                    break;
                }
                const Open closing = open.back();
                open.pop_back();
                if (closing.layout)
                    newline(open.size());
                text_ += "</";
                text_ += closing.element.name();
                text_ += '>';
                n = closing.element;
            }
        }
    }

    std::string& text() { return text_; }
    // Every byte written so far, handed on or not.
    size_t written() const { return handedOn_ + text_.size(); }
    // Hands what is left to the sink.
    void flush() {
        if (sink_ && !text_.empty()) {
            (*sink_)(text_);
            handedOn_ += text_.size();
            text_.clear();
        }
    }

private:
    static constexpr size_t kNoLine = size_t(-1);
    // Big enough that handing a run on costs nothing beside writing it, small beside any document worth streaming.
    static constexpr size_t kRun = size_t(1) << 16;

    void flushRun() {
        if (text_.size() >= kRun)
            flush();
    }

    static bool childrenAreLayout(pugi::xml_node e) {
        if (__xmlWhiteSpaceMatters(e))
            return false;
        for (pugi::xml_node child : e.children())
            if (isCharacterData(child))
                return false;
        return true;
    }

    void newline(size_t depth) {
        text_ += '\n';
        text_.append(2 * std::min(depth, kSvgIndentCap), ' ');
    }

    void warn(const std::string& line) {
        if (warnings_)
            warnings_->push_back(line);
    }

    static std::string where(pugi::xml_node n) {
        pugi::xml_node e = n.type() == pugi::node_element ? n : n.parent();
        return e.type() == pugi::node_element ? __xmlDescribe(e) : std::string("the document");
    }

    // Appends `s`, escaped as the place needs. A byte that is not UTF-8 becomes U+FFFD, so that the string keeps its
    // length and stays apart from others; a character XML cannot carry is left out. Each is reported once for the
    // string.
    void put(std::string_view s, Escape escape, const std::function<std::string()>& place) {
        size_t refused = 0, replaced = 0;
        std::string first, firstReplaced;
        for (size_t i = 0; i < s.size();) {
            size_t run = i;
            while (run < s.size() && kPlain.plain[static_cast<unsigned char>(s[run])])
                ++run;
            if (run != i) {
                text_.append(s.data() + i, run - i);
                i = run;
                continue;
            }
            char32_t c = 0;
            const size_t length = __utf8Char(s, i, &c);
            if (length == 0) {
                if (replaced++ == 0) {
                    char name[32];
                    std::snprintf(name, sizeof(name), "the byte 0x%02X, not UTF-8,",
                                  unsigned(static_cast<unsigned char>(s[i])));
                    firstReplaced = name;
                }
                text_ += "\xEF\xBF\xBD";
                ++i;
                continue;
            }
            if (!isXmlChar(c)) {
                char name[32];
                std::snprintf(name, sizeof(name), "U+%04X", unsigned(c));
                if (refused++ == 0)
                    first = name;
                i += length;
                continue;
            }
            const char b = s[i];
            const char* entity = nullptr;
            if (escape != Escape::none) {
                switch (b) {
                case '&':
                    entity = "&amp;";
                    break;
                case '<':
                    entity = "&lt;";
                    break;
                case '>':
                    entity = "&gt;";
                    break;
                case '\r': // a parser would make a raw CR a line feed
                    entity = "&#13;";
                    break;
                case '"':
                    entity = escape == Escape::attribute ? "&quot;" : nullptr;
                    break;
                case '\t': // a parser would make raw white space in an attribute a space
                    entity = escape == Escape::attribute ? "&#9;" : nullptr;
                    break;
                case '\n':
                    entity = escape == Escape::attribute ? "&#10;" : nullptr;
                    break;
                default:
                    break;
                }
            }
            if (entity)
                text_ += entity;
            else
                text_.append(s.data() + i, length);
            i += length;
        }
        if (replaced)
            warn(firstReplaced + (replaced > 1 ? " and " + std::to_string(replaced - 1) + " more" : std::string()) +
                 " in " + place() + (replaced > 1 ? " are each" : " is") + " written as U+FFFD");
        if (refused)
            warn(__xmlLeftOut(first, refused, place()));
    }

    std::string filtered(std::string_view s, const std::function<std::string()>& place) {
        std::string saved;
        saved.swap(text_);
        put(s, Escape::none, place);
        saved.swap(text_);
        return saved;
    }

    void attributes(pugi::xml_node e) {
        // One attribute of a name: a parser refuses an element with two.
        const bool repeated = !__xmlRepeatedAttribute(e).empty();
        std::unordered_set<std::string_view> seen;
        for (pugi::xml_attribute a : e.attributes()) {
            const std::string_view name = a.name();
            if (!isXmlName(name)) {
                warn("an attribute named \"" + std::string(name) + "\" of " + __xmlDescribe(e) +
                     " has no XML name and is left out");
                continue;
            }
            if (repeated && !seen.insert(name).second) {
                warn("a second attribute " + std::string(name) + " of " + __xmlDescribe(e) + " is left out");
                continue;
            }
            text_ += ' ';
            text_ += name;
            text_ += "=\"";
            put(a.value(), Escape::attribute,
                [&] { return "the attribute " + std::string(name) + " of " + __xmlDescribe(e); });
            text_ += '"';
        }
    }

    // The node's opening (all of it for a node without children) on a line of its own at `line` depth, or where the
    // text stands (kNoLine); true when its children and closing tag are to follow. An empty element standing on a
    // line of its own ends in " />" in an indented document.
    bool start(pugi::xml_node n, size_t line, bool standsAlone) {
        auto place = [&] { return where(n); };
        auto beginLine = [&] {
            if (line != kNoLine)
                newline(line);
        };
        switch (n.type()) {
        case pugi::node_element: {
            if (!isXmlName(n.name())) {
                warn("an element named \"" + std::string(n.name()) + "\" has no XML name and is left out");
                return false;
            }
            beginLine();
            text_ += '<';
            text_ += n.name();
            attributes(n);
            if (!n.first_child()) {
                text_ += indented_ && standsAlone ? " />" : "/>";
                return false;
            }
            text_ += '>';
            return true;
        }
        case pugi::node_pcdata:
            beginLine();
            put(n.value(), Escape::text, [&] { return "the text of " + place(); });
            return false;
        case pugi::node_cdata: {
            // "]]>" cannot stand inside one section: it ends one and starts the next.
            std::string value = filtered(n.value(), [&] { return "character data in " + place(); });
            for (size_t at = 0; (at = value.find("]]>", at)) != std::string::npos; at += 15)
                value.replace(at, 3, "]]]]><![CDATA[>");
            beginLine();
            text_ += "<![CDATA[" + value + "]]>";
            return false;
        }
        case pugi::node_comment: {
            std::string value = filtered(n.value(), [&] { return "a comment in " + place(); });
            if (value.find("--") != std::string::npos || (!value.empty() && value.back() == '-')) {
                warn("a comment in " + place() +
                     " holds \"--\" or ends in \"-\", which XML does not allow, and is left out");
                return false;
            }
            beginLine();
            text_ += "<!--" + value + "-->";
            return false;
        }
        case pugi::node_pi: {
            std::string target = n.name();
            std::string lower = target;
            std::transform(lower.begin(), lower.end(), lower.begin(), asciiLower);
            std::string value = filtered(n.value(), [&] { return "a processing instruction in " + place(); });
            if (!isXmlName(target) || lower == "xml" || value.find("?>") != std::string::npos) {
                warn("a processing instruction \"" + target + "\" in " + place() +
                     " cannot be written in XML and is left out");
                return false;
            }
            beginLine();
            text_ += "<?" + target + (value.empty() ? "" : " " + value) + "?>";
            return false;
        }
        case pugi::node_doctype:
            beginLine();
            text_ += "<!DOCTYPE " + filtered(n.value(), [] { return std::string("the document type"); }) + ">";
            return false;
        default: // the declaration is the document's own; nothing else has text
            return false;
        }
    }

    bool indented_;
    std::vector<std::string>* warnings_;
    const __XmlSink* sink_;
    std::string text_;
    size_t handedOn_ = 0;
};

} // namespace

size_t __utf8Char(std::string_view s, size_t i, char32_t* code) {
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    size_t length = lead < 0x80                   ? 1
                    : lead >= 0xC2 && lead < 0xE0 ? 2
                    : lead >= 0xE0 && lead < 0xF0 ? 3
                    : lead >= 0xF0 && lead < 0xF5 ? 4
                                                  : 0;
    if (length == 0 || i + length > s.size())
        return 0;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (next & 0x3F);
    }
    static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    *code = c;
    return length;
}

bool __utf8Text(std::string_view s, __Utf8Bad bad, std::u16string* out) {
    const size_t before = out->size();
    for (size_t i = 0; i < s.size();) {
        char32_t c = 0xFFFD;
        const size_t length = __utf8Char(s, i, &c);
        if (!length && bad == __Utf8Bad::refuse) {
            out->resize(before);
            return false;
        }
        i += length ? length : 1;
        if (c >= 0x10000) {
            c -= 0x10000;
            out->push_back(char16_t(0xD800 + (c >> 10)));
            out->push_back(char16_t(0xDC00 + (c & 0x3FF)));
        } else {
            out->push_back(char16_t(c));
        }
    }
    return true;
}

bool __xmlChar(char32_t c) {
    // XML 1.0's Char production.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           c >= 0x10000;
}

std::string __xmlLeftOut(const std::string& first, size_t count, const std::string& place) {
    return first + (count > 1 ? " and " + std::to_string(count - 1) + " more" : std::string()) + " in " + place +
           " cannot be written in XML and " + (count > 1 ? "are" : "is") + " left out";
}

std::string __xmlEscapedBytes(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        if (const size_t length = __utf8Char(text, i, &c)) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof(escaped), "\\x%02X", unsigned(static_cast<unsigned char>(text[i++])));
        out += escaped;
    }
    return out;
}

std::string __xmlDescribe(pugi::xml_node e) {
    std::string text = "<" + std::string(e.name());
    if (pugi::xml_attribute id = e.attribute("id"))
        text += " id=\"" + std::string(id.value()) + "\"";
    text += ">";
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
    return text;
}

bool __xmlWhiteSpaceMatters(pugi::xml_node e) {
    const std::string_view name = localName(e.name());
    if (name == "text" || name == "flowRoot" || name == "foreignObject" ||
        std::string_view(e.attribute("xml:space").value()) == "preserve")
        return true;
    // SVG draws no character data standing in <svg> or a group: stray text there does not make their layout content.
    if (name == "svg" || name == "g")
        return false;
    for (pugi::xml_node child : e.children())
        if (child.type() == pugi::node_cdata || (child.type() == pugi::node_pcdata && !allSpace(child.value())))
            return true;
    return false;
}

void __xmlDropLayoutWhiteSpace(pugi::xml_node node) {
    std::vector<pugi::xml_node> pending{node};
    while (!pending.empty()) {
        pugi::xml_node parent = pending.back();
        pending.pop_back();
        if (parent.type() == pugi::node_element && __xmlWhiteSpaceMatters(parent))
            continue;
        for (pugi::xml_node child = parent.first_child(); child;) {
            pugi::xml_node next = child.next_sibling();
            if (child.type() == pugi::node_element)
                pending.push_back(child);
            else if (child.type() == pugi::node_pcdata && allSpace(child.value()))
                parent.remove_child(child);
            child = next;
        }
    }
}

std::string __xmlRepeatedAttribute(pugi::xml_node e) {
    // Few names are compared with each other where they stand; many go through one table, in time linear in their
    // number. Either way nothing is made for an element of few attributes, which most are.
    constexpr size_t kComparedDirectly = 16;
    size_t count = 0;
    for (pugi::xml_attribute a = e.first_attribute(); a && count <= kComparedDirectly; a = a.next_attribute())
        ++count;
    if (count <= kComparedDirectly) {
        for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute())
            for (pugi::xml_attribute before = e.first_attribute(); before != a; before = before.next_attribute())
                if (std::strcmp(before.name(), a.name()) == 0)
                    return a.name();
        return {};
    }
    std::vector<std::string_view> names;
    for (pugi::xml_attribute a : e.attributes())
        names.emplace_back(a.name());
    __XmlNameTable<bool> seen(names.size());
    for (std::string_view name : names)
        if (!seen.tryEmplace(name).second)
            return std::string(name);
    return {};
}

std::string __xmlCompact(pugi::xml_node node, std::vector<std::string>* warnings) {
    XmlOut out(false, warnings);
    out.write(node, false);
    return std::move(out.text());
}

void __xmlWriteDocument(const pugi::xml_document& document, std::vector<std::string>* warnings, const __XmlSink& sink) {
    XmlOut out(true, warnings, &sink);
    out.text() = "<?xml version=\"1.0\"?>\n";
    for (pugi::xml_node n : document.children()) {
        const size_t before = out.written();
        out.write(n, true);
        if (out.written() != before)
            out.text() += '\n';
    }
    out.flush();
}

std::string __xmlDocument(const pugi::xml_document& document, std::vector<std::string>* warnings) {
    std::string text;
    __xmlWriteDocument(document, warnings, [&](std::string_view run) { text.append(run); });
    return text;
}

bool __xmlAppend(pugi::xml_node parent, std::string_view xml) {
    if (xml.empty())
        return true;
    pugi::xml_document fragment;
    if (!fragment.load_buffer(xml.data(), xml.size(), kXmlParseOptions | pugi::parse_fragment))
        return false;
    for (pugi::xml_node n : fragment.children())
        parent.append_copy(n);
    return true;
}

} // namespace hostsim
