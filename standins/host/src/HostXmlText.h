// XML text as the SVG reader keeps pieces of a file and the writer writes documents. What is written here reads back,
// with any XML 1.0 parser, as the tree it was written from: an element or attribute whose name is no XML name, a
// second attribute of one name, a comment XML cannot carry and every character XML 1.0 does not allow (C0 controls
// other than tab, LF and CR, U+FFFE, U+FFFF) are left out, and each byte that is not UTF-8 becomes U+FFFD, each with
// a warning.
//
// White space is layout only in element-only content outside text; there the reader drops it and the writer
// indents (up to kSvgIndentCap levels). Everywhere else white space is content and passes both ways as it came.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "HostSvg.h"

namespace hostsim {

// What the reader parses of a file and of the pieces it kept: comments, processing instructions and the document
// type too, and every run of white space (the layout runs are dropped after parsing).
constexpr unsigned kXmlParseOptions =
    pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;

// Whether XML 1.0 can carry the character.
bool __xmlChar(char32_t c);
// The warning for characters left out of PLACE because XML cannot carry them: FIRST names the first ("U+0000"), COUNT
// says how many.
std::string __xmlLeftOut(const std::string& first, size_t count, const std::string& place);

// The text with each byte that is not UTF-8 written as "\xE9": how warnings and errors quote what a file held.
std::string __xmlEscapedBytes(std::string_view text);

// Escapes the report's lines so (__xmlEscapedBytes) when it goes: the reader and writer quote the file's text as it
// came, the lines they hand on are UTF-8.
class __SvgReportEscaper {
public:
    explicit __SvgReportEscaper(SvgReport& report) : report_(report), from_(report.warnings.size()) {}
    ~__SvgReportEscaper() {
        for (size_t i = from_; i < report_.warnings.size(); ++i)
            report_.warnings[i] = __xmlEscapedBytes(report_.warnings[i]);
        report_.error = __xmlEscapedBytes(report_.error);
    }
    __SvgReportEscaper(const __SvgReportEscaper&) = delete;
    __SvgReportEscaper& operator=(const __SvgReportEscaper&) = delete;

private:
    SvgReport& report_;
    size_t from_;
};

// "<name id="...">": an element as a warning names it, on one line whatever its id holds.
std::string __xmlDescribe(pugi::xml_node element);

// Whether white space inside the element is its content: text and what holds text or markup of its own, anything
// under xml:space="preserve", and an element other than <svg> or <g> with character data beside its children.
bool __xmlWhiteSpaceMatters(pugi::xml_node element);
// Removes white-space-only character data wherever it is layout, at any depth, without recursion.
void __xmlDropLayoutWhiteSpace(pugi::xml_node node);

// Names of one element mapped to values in one open table sized once for at most `count` names: for an element of
// very many attributes, where a node per name costs more than the look-ups. The names must outlive the table.
template <class Value> class __XmlNameTable {
public:
    explicit __XmlNameTable(size_t count) {
        size_t capacity = 1;
        while (capacity < 2 * count)
            capacity <<= 1;
        slots_.resize(capacity);
    }
    // The value of the name, and whether it was added now (value-initialised); null once `count` names are in.
    std::pair<Value*, bool> tryEmplace(std::string_view name) {
        const size_t mask = slots_.size() - 1;
        size_t at = std::hash<std::string_view>()(name) & mask;
        for (; slots_[at].used; at = (at + 1) & mask)
            if (slots_[at].name == name)
                return {&slots_[at].value, false};
        if (2 * (size_ + 1) > slots_.size())
            return {nullptr, false};
        ++size_;
        slots_[at] = Slot{name, Value(), true};
        return {&slots_[at].value, true};
    }

private:
    struct Slot {
        std::string_view name;
        Value value{};
        bool used = false;
    };
    std::vector<Slot> slots_;
    size_t size_ = 0;
};

// The first attribute name the element carries a second time, in document order (an XML parser refuses such an
// element); empty when there is none.
std::string __xmlRepeatedAttribute(pugi::xml_node element);

// The length of the UTF-8 sequence at `s[i]` and its code point; 0 when the bytes there are not UTF-8 (a sequence
// counts only whole, in its shortest form, no surrogate and nothing past U+10FFFF).
size_t __utf8Char(std::string_view s, size_t i, char32_t* code);
// What a caller of __utf8Text wants of bytes that are not UTF-8: the text refused, or each such byte read as U+FFFD
// with the next byte starting afresh.
enum class __Utf8Bad { refuse, replace };
// Appends `s` to `out` as UTF-16, each character read by __utf8Char; false, with `out` as it was, when `bad` refuses
// a byte.
bool __utf8Text(std::string_view s, __Utf8Bad bad, std::u16string* out);

// The node and everything inside it, without layout: how foreign art and other kept pieces are held.
std::string __xmlCompact(pugi::xml_node node, std::vector<std::string>* warnings);
// Where a document's text goes, in runs as it is written: a large one never stands whole in memory.
using __XmlSink = std::function<void(std::string_view)>;

// The whole document: the declaration, then each top-level node on a line of its own.
std::string __xmlDocument(const pugi::xml_document& document, std::vector<std::string>* warnings);
// The same, handed to `sink` in runs.
void __xmlWriteDocument(const pugi::xml_document& document, std::vector<std::string>* warnings, const __XmlSink& sink);
// Appends the nodes of kept XML (none, one or several) to `parent`; false, with nothing appended, when it does not
// parse.
bool __xmlAppend(pugi::xml_node parent, std::string_view xml);

} // namespace hostsim
