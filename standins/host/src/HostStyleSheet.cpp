// CSS declaration lists, style sheets and the cascade of simple selectors.
#include "HostStyleSheet.h"
#include "HostNumbers.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

#include <pugixml.hpp>

namespace hostsim {

namespace {

bool cssIsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool cssIsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool cssIsNameChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           u >= 0x80;
}

std::string_view cssTrim(std::string_view text) {
    while (!text.empty() && cssIsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && cssIsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The end of the string opening at `i`: past its closing quote, or at the line feed or end that cuts it short.
size_t cssStringEnd(std::string_view text, size_t i) {
    const char quote = text[i];
    for (++i; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == quote)
            return i + 1;
        else if (text[i] == '\n')
            return i;
    }
    return text.size();
}

// The end of the comment opening at `i`, past its "*/"; an unclosed one runs to the end.
size_t cssCommentEnd(std::string_view text, size_t i) {
    const size_t close = text.find("*/", i + 2);
    return close == std::string_view::npos ? text.size() : close + 2;
}

// Where the construct at `i` (an escape, a string or a comment) ends, or `i` when none starts there.
size_t cssSkipAtom(std::string_view text, size_t i) {
    const char c = text[i];
    if (c == '\\')
        return std::min(i + 2, text.size());
    if (c == '"' || c == '\'')
        return cssStringEnd(text, i);
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '*')
        return cssCommentEnd(text, i);
    return i;
}

// The pieces of `text` between top-level occurrences of `separator`, outside strings, comments, escapes and
// brackets.
std::vector<std::string_view> cssSplitTopLevel(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::vector<char> closers;
    size_t start = 0;
    for (size_t i = 0; i < text.size();) {
        if (size_t end = cssSkipAtom(text, i); end != i) {
            i = end;
            continue;
        }
        const char c = text[i];
        if (c == separator && closers.empty()) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        } else if (c == '(' || c == '[' || c == '{') {
            closers.push_back(c == '(' ? ')' : c == '[' ? ']' : '}');
        } else if (!closers.empty() && c == closers.back()) {
            closers.pop_back();
        }
        ++i;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// The text with each comment outside strings as one space.
std::string cssWithoutComments(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const size_t end = cssSkipAtom(text, i);
        if (end == i) {
            out += text[i++];
        } else if (text[i] == '/') {
            out += ' ';
            i = end;
        } else {
            out.append(text.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

// The text on one line: each run of white space one space, none at either end.
std::string cssOneLine(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (!cssIsSpace(c))
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

bool cssIsNewline(char c) {
    return c == '\n' || c == '\r' || c == '\f';
}

// Whether a backslash at `text[i]` starts an escape: one before a line break is a character of its own.
bool cssStartsEscape(std::string_view text, size_t i) {
    return text[i] == '\\' && (i + 1 == text.size() || !cssIsNewline(text[i + 1]));
}

// Appends the character an escape at `text[i]` (a backslash) stands for; returns the position after it. One the text
// ends in stands for U+FFFD.
size_t cssReadEscape(std::string_view text, size_t i, std::string& out) {
    ++i;
    if (i >= text.size()) {
        out += "\xEF\xBF\xBD";
        return i;
    }
    if (!cssIsHex(text[i])) {
        out += text[i];
        return i + 1;
    }
    uint32_t code = 0;
    size_t digits = 0;
    for (; i < text.size() && digits < 6 && cssIsHex(text[i]); ++i, ++digits)
        code = code * 16 + uint32_t(text[i] <= '9' ? text[i] - '0' : asciiLower(text[i]) - 'a' + 10);
    if (i < text.size() && cssIsSpace(text[i]))
        i += text.compare(i, 2, "\r\n") == 0 ? 2 : 1;
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    // UTF-8
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
    return i;
}

// The identifier at `*i` with its escapes read, advancing `*i` past it; empty when none starts there.
std::string cssReadIdentifier(std::string_view text, size_t* i) {
    std::string out;
    while (*i < text.size()) {
        if (cssStartsEscape(text, *i)) {
            *i = cssReadEscape(text, *i, out);
        } else if (cssIsNameChar(text[*i])) {
            out += text[(*i)++];
        } else {
            break;
        }
    }
    return out;
}

// The whole text as one identifier, escapes read; empty when it is not one.
std::string cssIdentifier(std::string_view text) {
    size_t i = 0;
    std::string id = cssReadIdentifier(text, &i);
    return i == text.size() ? id : std::string();
}

std::string cssLowered(std::string text) {
    for (char& c : text)
        c = asciiLower(c);
    return text;
}

// Takes a trailing "!important" off the value, outside strings and escapes.
bool cssTakeImportant(std::string& value) {
    std::string_view v = cssTrim(value);
    constexpr std::string_view kImportant = "important";
    if (v.size() < kImportant.size() + 1 || !__cssKeyword(v.substr(v.size() - kImportant.size()), kImportant))
        return false;
    std::string_view before = cssTrim(v.substr(0, v.size() - kImportant.size()));
    if (before.empty() || before.back() != '!')
        return false;
    before.remove_suffix(1);
    size_t backslashes = 0;
    while (backslashes < before.size() && before[before.size() - 1 - backslashes] == '\\')
        ++backslashes;
    if (backslashes % 2)
        return false;
    // The mark must stand outside every string: walk the value's strings up to it.
    for (size_t i = 0; i < before.size();) {
        const size_t end = cssSkipAtom(before, i);
        if (end > before.size() || (end == before.size() && (before[i] == '"' || before[i] == '\'')))
            return false;
        i = end == i ? i + 1 : end;
    }
    value = std::string(cssTrim(before));
    return true;
}

__CssDeclaration cssDeclarationOf(std::string_view text) {
    __CssDeclaration d;
    d.text = std::string(text);
    const std::string clean = cssWithoutComments(text);
    const std::string_view body = cssTrim(clean);
    size_t i = 0;
    std::string name = cssReadIdentifier(body, &i);
    while (i < body.size() && cssIsSpace(body[i]))
        ++i;
    if (name.empty() || i >= body.size() || body[i] != ':')
        return d;
    d.name = cssLowered(std::move(name));
    d.value = std::string(cssTrim(body.substr(i + 1)));
    d.important = cssTakeImportant(d.value);
    return d;
}

// A selector as a compound of simple selectors; nullopt for one beyond them (combinators, pseudo-classes,
// attributes, namespaces).
std::optional<__CssSelector> cssSimpleSelector(std::string_view text) {
    text = cssTrim(text);
    if (text.empty())
        return std::nullopt;
    __CssSelector s;
    size_t i = 0;
    if (text[0] == '*') {
        s.type = "*";
        i = 1;
    } else {
        s.type = cssReadIdentifier(text, &i);
    }
    while (i < text.size()) {
        const char c = text[i++];
        if (c != '.' && c != '#')
            return std::nullopt;
        std::string name = cssReadIdentifier(text, &i);
        if (name.empty())
            return std::nullopt;
        (c == '.' ? s.classes : s.ids).push_back(std::move(name));
    }
    return s;
}

// Whether a backslash outside strings and comments stands before a line break: no escape, a character of its own.
bool cssHasBareBackslash(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\\' && !cssStartsEscape(text, i))
            return true;
        const size_t end = cssSkipAtom(text, i);
        i = end == i ? i + 1 : end;
    }
    return false;
}

// Each block's '{' (outside strings, comments and escapes) with where the block ends: at its '}', or at the end of an
// unclosed one. In the order of the '{'.
std::vector<std::pair<size_t, size_t>> cssBlocks(std::string_view text) {
    std::vector<std::pair<size_t, size_t>> blocks;
    std::vector<size_t> open;
    for (size_t i = 0; i < text.size();) {
        if (size_t end = cssSkipAtom(text, i); end != i) {
            i = end;
            continue;
        }
        if (text[i] == '{') {
            open.push_back(blocks.size());
            blocks.emplace_back(i, text.size());
        } else if (text[i] == '}' && !open.empty()) {
            blocks[open.back()].second = i;
            open.pop_back();
        }
        ++i;
    }
    return blocks;
}

// The rules of a sheet, those in at-rules' blocks at any depth marked so. One pass without recursion: an at-rule's
// block is read where it stands, the reading around it set aside until its end.
void cssAddRules(std::vector<__CssRule>& rules, std::string_view text) {
    const std::vector<std::pair<size_t, size_t>> blocks = cssBlocks(text);
    size_t nextBlock = 0;
    struct Level {
        size_t end;                // where its text ends
        size_t resume;             // where the level around it goes on
        std::vector<char> closers; // the brackets open in it
    };
    std::vector<Level> levels{{text.size(), text.size(), {}}};
    size_t start = 0;
    for (size_t i = 0;;) {
        if (i >= levels.back().end) {
            if (levels.size() == 1)
                break;
            i = start = levels.back().resume;
            levels.pop_back();
            continue;
        }
        std::vector<char>& closers = levels.back().closers;
        if (size_t end = cssSkipAtom(text, i); end != i) {
            i = std::min(end, levels.back().end);
            continue;
        }
        // Markup comment delimiters around a sheet are no part of its rules.
        if (closers.empty() && (text.compare(i, 4, "<!--") == 0 || text.compare(i, 3, "-->") == 0)) {
            const size_t past = std::min(i + (text[i] == '<' ? 4 : 3), levels.back().end);
            if (cssTrim(text.substr(start, i - start)).empty())
                start = past;
            i = past;
            continue;
        }
        const char c = text[i];
        if (c == ';' && closers.empty()) { // an at-rule without a block
            start = ++i;
            continue;
        }
        if (c == '(' || c == '[') {
            closers.push_back(c == '(' ? ')' : ']');
        } else if (!closers.empty() && c == closers.back()) {
            closers.pop_back();
        } else if (c == '{' && closers.empty()) {
            const std::string prelude = cssOneLine(cssWithoutComments(text.substr(start, i - start)));
            while (nextBlock < blocks.size() && blocks[nextBlock].first < i)
                ++nextBlock;
            const bool known = nextBlock < blocks.size() && blocks[nextBlock].first == i;
            const size_t close = std::min(known ? blocks[nextBlock].second : text.size(), levels.back().end);
            const size_t past = std::min(close + 1, text.size());
            const std::string_view block = text.substr(i + 1, close - i - 1);
            if (!prelude.empty() && prelude.front() == '@') {
                levels.push_back(Level{close, past, {}});
                i = start = i + 1;
                continue;
            }
            if (!prelude.empty()) {
                __CssRule rule;
                rule.selectorText = prelude;
                rule.inAtRule = levels.size() > 1;
                rule.dropped = cssHasBareBackslash(text.substr(start, i - start));
                for (std::string_view one : cssSplitTopLevel(prelude, ',')) {
                    if (rule.dropped)
                        break;
                    if (std::optional<__CssSelector> s = cssSimpleSelector(one))
                        rule.selectors.push_back(std::move(*s));
                    else
                        rule.allSimple = false;
                }
                rule.declarations = __cssDeclarations(block);
                const std::string body = cssOneLine(cssWithoutComments(block));
                rule.text = prelude + " { " + body + (body.empty() ? "}" : " }");
                rules.push_back(std::move(rule));
            }
            i = start = past;
            continue;
        }
        ++i;
    }
}

// The display keywords a renderer takes, alone or as the outer and inner kinds together.
bool cssIsDisplayKeyword(std::string_view word) {
    static constexpr std::array<std::string_view, 24> kWords{"inline",
                                                             "block",
                                                             "list-item",
                                                             "run-in",
                                                             "flow",
                                                             "flow-root",
                                                             "table",
                                                             "flex",
                                                             "grid",
                                                             "ruby",
                                                             "inline-block",
                                                             "inline-table",
                                                             "inline-flex",
                                                             "inline-grid",
                                                             "table-row-group",
                                                             "table-header-group",
                                                             "table-footer-group",
                                                             "table-row",
                                                             "table-cell",
                                                             "table-column-group",
                                                             "table-column",
                                                             "table-caption",
                                                             "ruby-base",
                                                             "ruby-text"};
    return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

bool cssValidDisplay(std::string_view value) {
    return __cssDisplayHides(value).has_value();
}

} // namespace

bool __cssKeyword(std::string_view value, std::string_view keyword) {
    return value.size() == keyword.size() && std::equal(value.begin(), value.end(), keyword.begin(),
                                                        [](char a, char b) { return asciiLower(a) == asciiLower(b); });
}

std::vector<__CssDeclaration> __cssDeclarations(std::string_view list) {
    std::vector<__CssDeclaration> declarations;
    for (std::string_view piece : cssSplitTopLevel(list, ';'))
        if (!cssTrim(piece).empty())
            declarations.push_back(cssDeclarationOf(piece));
    return declarations;
}

std::string __joinedCss(const std::vector<__CssDeclaration>& declarations) {
    std::string out;
    for (const __CssDeclaration& d : declarations) {
        if (!out.empty())
            out += ';';
        out += d.text;
    }
    return out;
}

uint32_t __CssSelector::specificity() const {
    const uint32_t types = type.empty() || type == "*" ? 0 : 1;
    return uint32_t(std::min<size_t>(ids.size(), 255)) << 16 | uint32_t(std::min<size_t>(classes.size(), 255)) << 8 |
           types;
}

bool __CssSelector::matches(const __CssElement& e) const {
    if (!type.empty() && type != "*" && type != e.type)
        return false;
    for (const std::string& id : ids)
        if (id != e.id)
            return false;
    for (const std::string& wanted : classes) {
        bool found = false;
        std::string_view rest = e.classes;
        while (!found && !rest.empty()) {
            while (!rest.empty() && cssIsSpace(rest.front()))
                rest.remove_prefix(1);
            size_t end = 0;
            while (end < rest.size() && !cssIsSpace(rest[end]))
                ++end;
            found = end && rest.substr(0, end) == wanted;
            rest.remove_prefix(end);
        }
        if (!found)
            return false;
    }
    return true;
}

void __CssSheet::add(std::string_view sheet) {
    const size_t from = rules.size();
    cssAddRules(rules, sheet);
    for (size_t r = from; r < rules.size(); ++r)
        if (!rules[r].inAtRule)
            for (size_t k = 0; k < rules[r].selectors.size(); ++k) {
                const __CssSelector& selector = rules[r].selectors[k];
                index.add(selector.ids, selector.classes, selector.type, {uint32_t(r), uint32_t(k)});
            }
}

void __CssSheet::addStyleElements(const pugi::xml_node& node) {
    // Depth first without recursion: no nesting exhausts the stack.
    for (pugi::xml_node e = node.first_child(); e;) {
        const std::string_view name = e.name();
        const size_t colon = name.find(':');
        const std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
        const std::string_view type = cssTrim(e.attribute("type").value());
        if (e.type() == pugi::node_element && local == "style" && (type.empty() || __cssKeyword(type, "text/css"))) {
            std::string text;
            for (pugi::xml_node t : e.children())
                if (t.type() == pugi::node_pcdata || t.type() == pugi::node_cdata)
                    text += t.value();
            add(text);
        } else if (e.type() == pugi::node_element && e.first_child()) {
            e = e.first_child();
            continue;
        }
        while (e != node && !e.next_sibling())
            e = e.parent();
        if (e == node)
            break;
        e = e.next_sibling();
    }
}

std::optional<bool> __cssDisplayHides(std::string_view value) {
    std::vector<std::string> words;
    for (std::string_view rest = cssTrim(value); !rest.empty(); rest = cssTrim(rest)) {
        size_t end = 0;
        while (end < rest.size() && !cssIsSpace(rest[end]))
            ++end;
        words.push_back(cssLowered(cssIdentifier(rest.substr(0, end))));
        if (words.back().empty())
            return std::nullopt;
        rest.remove_prefix(end);
    }
    if (words.size() == 1) {
        const std::string& w = words[0];
        if (w == "none")
            return true;
        if (w == "contents" || w == "inherit" || w == "initial" || w == "unset" || w == "revert" ||
            w == "revert-layer" || cssIsDisplayKeyword(w))
            return false;
        return std::nullopt;
    }
    if (words.size() > 3)
        return std::nullopt;
    static constexpr std::array<std::string_view, 10> kPairs{"block", "inline", "run-in", "flow", "flow-root",
                                                             "table", "flex",   "grid",   "ruby", "list-item"};
    for (const std::string& w : words)
        if (std::find(kPairs.begin(), kPairs.end(), w) == kPairs.end() || std::count(words.begin(), words.end(), w) > 1)
            return std::nullopt;
    return false;
}

namespace {

// Selectors tried against an element and elements walked, on this thread: what matching costs.
thread_local uint64_t tMatchSteps = 0;

// The rules that select an element, each with the highest specificity of its selectors that do, in rule order.
using CssMatched = std::vector<std::pair<size_t, uint32_t>>;

// Sorts what was found in any order (a rule more than once) into rule order, each rule once with its highest
// specificity.
void cssSortMatched(CssMatched& matched) {
    std::sort(matched.begin(), matched.end());
    size_t out = 0;
    for (size_t i = 0; i < matched.size(); ++i) {
        if (out && matched[out - 1].first == matched[i].first)
            matched[out - 1].second = std::max(matched[out - 1].second, matched[i].second);
        else
            matched[out++] = matched[i];
    }
    matched.resize(out);
}

// The cascade with the rules that select the element given (`matched`, in rule order).
std::optional<std::string> cssCascadeWith(const __CssSheet* sheet, const CssMatched& matched,
                                          const std::string* attribute, const std::string* style,
                                          std::string_view property, bool (*valid)(std::string_view)) {
    // From weakest to strongest: the attribute, the sheet, the style attribute, the sheet's important
    // declarations, the style attribute's.
    enum Level { kAttribute, kSheet, kStyle, kSheetImportant, kStyleImportant };
    int bestLevel = -1;
    uint32_t bestSpecificity = 0;
    std::optional<std::string> best;
    auto offer = [&](int level, uint32_t specificity, std::string_view value) {
        if (valid && !valid(value))
            return;
        if (level > bestLevel || (level == bestLevel && specificity >= bestSpecificity)) {
            bestLevel = level;
            bestSpecificity = specificity;
            best = std::string(value);
        }
    };
    if (attribute)
        offer(kAttribute, 0, cssTrim(*attribute));
    if (sheet)
        for (const auto& [index, specificity] : matched) {
            const __CssRule& rule = sheet->rules[index];
            if (rule.inAtRule)
                continue;
            for (const __CssDeclaration& d : rule.declarations)
                if (d.name == property)
                    offer(d.important ? kSheetImportant : kSheet, specificity, d.value);
        }
    if (style)
        for (const __CssDeclaration& d : __cssDeclarations(*style))
            if (d.name == property)
                offer(d.important ? kStyleImportant : kStyle, 0, d.value);
    return best;
}

} // namespace

std::optional<std::string> __cssCascade(const __CssSheet* sheet, const __CssElement& element,
                                        const std::string* attribute, const std::string* style,
                                        std::string_view property, bool (*valid)(std::string_view)) {
    CssMatched matched;
    if (sheet) {
        std::vector<std::pair<uint32_t, uint32_t>> candidates;
        sheet->index.candidates(element.id, element.classes, {element.type}, candidates);
        tMatchSteps += candidates.size();
        for (const auto& [rule, k] : candidates) {
            const __CssSelector& s = sheet->rules[rule].selectors[k];
            if (s.matches(element))
                matched.emplace_back(rule, s.specificity());
        }
        cssSortMatched(matched);
    }
    return cssCascadeWith(sheet, matched, attribute, style, property, valid);
}

bool __cssHidden(const __CssSheet* sheet, const __CssElement& element, const std::string* attribute,
                 const std::string* style) {
    const std::optional<std::string> display =
        __cssCascade(sheet, element, attribute, style, "display", cssValidDisplay);
    return display && __cssDisplayHides(*display).value_or(false);
}

void __writeDisplay(pugi::xml_node& e, std::string_view type, bool hidden, const __CssSheet* sheet,
                    pugi::xml_attribute newStyleAfter) {
    using Text = std::optional<std::string>;
    const __CssElement element{type, e.attribute("id").value(), e.attribute("class").value()};
    auto hides = [&](const Text& display, const Text& style) {
        return __cssHidden(sheet, element, display ? &*display : nullptr, style ? &*style : nullptr);
    };
    auto text = [&](const char* name) {
        pugi::xml_attribute a = e.attribute(name);
        return a ? Text(a.value()) : Text();
    };
    const Text display = text("display"), style = text("style");
    if (hides(display, style) == hidden)
        return;
    // The attribute where nothing outranks it; else the style's own display declarations give way to one that says
    // it, the attribute as it was.
    std::vector<std::pair<Text, Text>> tries;
    tries.emplace_back(hidden                                                   ? Text("none")
                       : display && __cssDisplayHides(*display).value_or(false) ? Text()
                                                                                : display,
                       style);
    std::vector<__CssDeclaration> kept = __cssDeclarations(style.value_or(""));
    std::erase_if(kept, [](const __CssDeclaration& d) { return d.name == "display" && cssValidDisplay(d.value); });
    for (const char* said : {"", hidden ? "display:none" : "display:inline",
                             hidden ? "display:none !important" : "display:inline !important"}) {
        std::vector<__CssDeclaration> list = kept;
        if (*said)
            list.push_back(__CssDeclaration{said, {}, {}, false});
        const std::string joined = __joinedCss(list);
        tries.emplace_back(display, joined.empty() ? Text() : Text(joined));
    }
    auto chosen =
        std::find_if(tries.begin(), tries.end(), [&](const auto& t) { return hides(t.first, t.second) == hidden; });
    if (chosen == tries.end())
        chosen = std::prev(tries.end());
    // The style first: the attribute it may go after is still there.
    auto set = [&](const char* name, const Text& value, auto&& make) {
        pugi::xml_attribute a = e.attribute(name);
        if (!value) {
            if (a)
                e.remove_attribute(a);
            return;
        }
        (a ? a : make()).set_value(value->c_str());
    };
    set("style", chosen->second, [&] {
        return newStyleAfter ? e.insert_attribute_after("style", newStyleAfter) : e.prepend_attribute("style");
    });
    set("display", chosen->first, [&] { return e.append_attribute("display"); });
}

// ---- selectors of every kind this understands, matched on a written document

namespace {

struct CssComplex;

// The pseudo-classes matched, each known by its kind rather than its name when matching.
enum class CssPseudoKind : uint8_t {
    kRoot,
    kEmpty,
    kNot,
    kIs,
    kWhere,
    kFirstChild,
    kLastChild,
    kOnlyChild,
    kFirstOfType,
    kLastOfType,
    kOnlyOfType,
    kNthChild,
    kNthLastChild,
    kNthOfType,
    kNthLastOfType,
};

CssPseudoKind cssPseudoKind(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, CssPseudoKind>, 15> kKinds{{
        {"root", CssPseudoKind::kRoot},
        {"empty", CssPseudoKind::kEmpty},
        {"not", CssPseudoKind::kNot},
        {"is", CssPseudoKind::kIs},
        {"where", CssPseudoKind::kWhere},
        {"first-child", CssPseudoKind::kFirstChild},
        {"last-child", CssPseudoKind::kLastChild},
        {"only-child", CssPseudoKind::kOnlyChild},
        {"first-of-type", CssPseudoKind::kFirstOfType},
        {"last-of-type", CssPseudoKind::kLastOfType},
        {"only-of-type", CssPseudoKind::kOnlyOfType},
        {"nth-child", CssPseudoKind::kNthChild},
        {"nth-last-child", CssPseudoKind::kNthLastChild},
        {"nth-of-type", CssPseudoKind::kNthOfType},
        {"nth-last-of-type", CssPseudoKind::kNthLastOfType},
    }};
    for (const auto& [known, kind] : kKinds)
        if (known == name)
            return kind;
    return CssPseudoKind::kRoot; // the parser takes no other name
}

// The numbers of an+b: CSS sets them no bound, so they saturate at +-10^36, far past any element's position.
using CssNumber = __int128;
constexpr CssNumber kCssNumberLimit = CssNumber(1000000000000000000) * CssNumber(1000000000000000000);

struct CssPseudo {
    std::string name; // lower case
    CssPseudoKind kind = CssPseudoKind::kRoot;
    CssNumber a = 0, b = 0;       // the an+b of the nth- ones
    std::vector<CssComplex> list; // the arguments of not, is and where
};

struct CssAttributeTest {
    std::string name;
    char op = 0; // 0: present; '=', '~', '|', '^', '$', '*'
    std::string value;
    bool caseBlind = false;
};

struct CssCompound {
    std::string type; // empty or "*" for any
    std::vector<std::string> ids, classes;
    std::vector<CssAttributeTest> attributes;
    std::vector<CssPseudo> pseudos;
};

struct CssComplex {
    std::vector<CssCompound> compounds; // left to right
    std::vector<char> combinators;      // between compounds[i] and [i + 1]: ' ', '>', '+', '~'
    uint32_t specificity = 0;
    // For each compound, a number naming the selector's text up to its end: selectors that begin alike share it, and
    // so share the matcher's answers about that beginning.
    std::vector<uint32_t> prefixes;
};

// The numbers of selector beginnings, from 1, by their text.
using CssPrefixes = std::unordered_map<std::string_view, uint32_t>;

// Why a selector list was not read.
enum class CssRefusal : uint8_t {
    kBeyond,    // it holds what the matcher does not match (a pseudo-element, :hover, a namespace)
    kTooDeep,   // it nests or chains past the limits
    kMalformed, // it is no selector CSS reads: a renderer drops the rule
};

uint32_t cssAddSpecificity(uint32_t a, uint32_t b) {
    auto part = [](uint32_t x, int shift) { return (x >> shift) & 0xFF; };
    uint32_t out = 0;
    for (int shift : {16, 8, 0})
        out |= std::min<uint32_t>(part(a, shift) + part(b, shift), 255) << shift;
    return out;
}

// A selector list read; nullopt for one holding what it does not understand (a pseudo-element, a namespace, a
// pseudo-class it does not know).
class CssSelectorParser {
public:
    // The text must outlive `prefixes`, which names its beginnings.
    CssSelectorParser(std::string_view text, CssPrefixes& prefixes) : t_(text), prefixes_(prefixes) {}

    std::optional<std::vector<CssComplex>> whole() {
        std::optional<std::vector<CssComplex>> list = this->list();
        spaces();
        if (!list || i_ != t_.size())
            return std::nullopt;
        return list;
    }
    // Why what was refused was refused.
    CssRefusal refusal() const { return refusal_; }

private:
    bool at(char c) const { return i_ < t_.size() && t_[i_] == c; }
    bool spaces() {
        const size_t from = i_;
        while (i_ < t_.size()) {
            if (cssIsSpace(t_[i_]))
                ++i_;
            else if (t_.compare(i_, 2, "/*") == 0)
                i_ = cssCommentEnd(t_, i_);
            else
                break;
        }
        return i_ != from;
    }
    bool startsName() const { return i_ < t_.size() && (cssIsNameChar(t_[i_]) || cssStartsEscape(t_, i_)); }

    std::optional<std::vector<CssComplex>> list() {
        std::vector<CssComplex> out;
        for (;;) {
            spaces();
            std::optional<CssComplex> one = complex();
            if (!one)
                return std::nullopt;
            out.push_back(std::move(*one));
            spaces();
            if (!at(','))
                return out;
            ++i_;
        }
    }

    std::optional<CssComplex> complex() {
        CssComplex c;
        const size_t start = i_;
        for (;;) {
            std::optional<CssCompound> compound = this->compound();
            if (!compound)
                return std::nullopt;
            c.compounds.push_back(std::move(*compound));
            if (c.compounds.size() > kCssMaxCompounds) {
                refusal_ = CssRefusal::kTooDeep;
                return std::nullopt;
            }
            c.prefixes.push_back(
                prefixes_.emplace(t_.substr(start, i_ - start), uint32_t(prefixes_.size() + 1)).first->second);
            const bool spaced = spaces();
            if (at('>') || at('+') || at('~')) {
                c.combinators.push_back(t_[i_++]);
                spaces();
            } else if (spaced && i_ < t_.size() && !at(',') && !at(')')) {
                c.combinators.push_back(' ');
            } else {
                break;
            }
        }
        for (const CssCompound& compound : c.compounds)
            c.specificity = cssAddSpecificity(c.specificity, specificity(compound));
        return c;
    }

    static uint32_t specificity(const CssCompound& c) {
        uint32_t out = uint32_t(std::min<size_t>(c.ids.size(), 255)) << 16 |
                       uint32_t(std::min<size_t>(c.classes.size() + c.attributes.size(), 255)) << 8 |
                       (c.type.empty() || c.type == "*" ? 0 : 1);
        for (const CssPseudo& p : c.pseudos) {
            if (p.name == "where")
                continue;
            if (p.name == "not" || p.name == "is") {
                uint32_t most = 0;
                for (const CssComplex& x : p.list)
                    most = std::max(most, x.specificity);
                out = cssAddSpecificity(out, most);
            } else {
                out = cssAddSpecificity(out, 1 << 8);
            }
        }
        return out;
    }

    std::optional<CssCompound> compound() {
        CssCompound c;
        bool any = false;
        if (at('*')) {
            c.type = "*";
            ++i_;
            any = true;
        } else if (startsName()) {
            c.type = cssReadIdentifier(t_, &i_);
            any = true;
        }
        if (at('|'))
            return std::nullopt;
        for (;;) {
            if (at('.') || at('#')) {
                const char kind = t_[i_++];
                std::string name = cssReadIdentifier(t_, &i_);
                if (name.empty())
                    return malformed();
                (kind == '.' ? c.classes : c.ids).push_back(std::move(name));
            } else if (at('[')) {
                ++i_;
                std::optional<CssAttributeTest> test = attributeTest();
                if (!test)
                    return std::nullopt;
                c.attributes.push_back(std::move(*test));
            } else if (at(':')) {
                ++i_;
                std::optional<CssPseudo> pseudo = this->pseudo();
                if (!pseudo)
                    return std::nullopt;
                pseudo->kind = cssPseudoKind(pseudo->name);
                c.pseudos.push_back(std::move(*pseudo));
            } else {
                break;
            }
            any = true;
        }
        return any ? std::optional<CssCompound>(std::move(c)) : std::nullopt;
    }

    std::optional<CssAttributeTest> attributeTest() {
        CssAttributeTest a;
        spaces();
        a.name = cssReadIdentifier(t_, &i_);
        spaces();
        if (a.name.empty() || at('|'))
            return std::nullopt;
        if (!at(']')) {
            if (at('~') || at('|') || at('^') || at('$') || at('*'))
                a.op = t_[i_++];
            if (!at('='))
                return std::nullopt;
            ++i_;
            if (!a.op)
                a.op = '=';
            spaces();
            if (at('"') || at('\'')) {
                const size_t end = cssStringEnd(t_, i_);
                if (end <= i_ + 1 || t_[end - 1] != t_[i_])
                    return std::nullopt;
                for (size_t k = i_ + 1; k + 1 < end;)
                    k = t_[k] == '\\' ? cssReadEscape(t_, k, a.value) : (a.value += t_[k], k + 1);
                i_ = end;
            } else {
                a.value = cssReadIdentifier(t_, &i_);
                if (a.value.empty())
                    return std::nullopt;
            }
            spaces();
            if (at('i') || at('I') || at('s') || at('S')) {
                a.caseBlind = asciiLower(t_[i_++]) == 'i';
                spaces();
            }
        }
        if (!at(']'))
            return std::nullopt;
        ++i_;
        return a;
    }

    static bool anPlusB(std::string text, CssNumber* a, CssNumber* b) {
        std::string t;
        for (char c : text)
            if (!cssIsSpace(c))
                t += asciiLower(c);
        if (t == "odd") {
            *a = 2, *b = 1;
            return true;
        }
        if (t == "even") {
            *a = 2, *b = 0;
            return true;
        }
        auto number = [](std::string_view digits, CssNumber* out) {
            if (digits.empty())
                return false;
            CssNumber v = 0;
            for (char c : digits) {
                if (c < '0' || c > '9')
                    return false;
                v = std::min(v * 10 + (c - '0'), kCssNumberLimit);
            }
            *out = v;
            return true;
        };
        auto signedNumber = [&](std::string_view s, CssNumber* out) {
            int sign = 1;
            if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
                sign = s[0] == '-' ? -1 : 1;
                s.remove_prefix(1);
            }
            if (!number(s, out))
                return false;
            *out *= sign;
            return true;
        };
        const size_t n = t.find('n');
        if (n == std::string::npos) {
            *a = 0;
            return signedNumber(t, b);
        }
        const std::string_view before = std::string_view(t).substr(0, n), after = std::string_view(t).substr(n + 1);
        if (before.empty() || before == "+")
            *a = 1;
        else if (before == "-")
            *a = -1;
        else if (!signedNumber(before, a))
            return false;
        *b = 0;
        return after.empty() || ((after[0] == '+' || after[0] == '-') && signedNumber(after, b));
    }

    std::optional<CssPseudo> pseudo() {
        if (at(':')) // a pseudo-element draws something else than the element
            return std::nullopt;
        CssPseudo p;
        p.name = cssLowered(cssReadIdentifier(t_, &i_));
        static constexpr std::array<std::string_view, 8> kPlain{"first-child",   "last-child",   "only-child",
                                                                "first-of-type", "last-of-type", "only-of-type",
                                                                "root",          "empty"};
        if (!at('('))
            return std::find(kPlain.begin(), kPlain.end(), p.name) != kPlain.end() ? std::optional<CssPseudo>(p)
                                                                                   : std::nullopt;
        ++i_;
        if (p.name == "not" || p.name == "is" || p.name == "where" || p.name == "matches") {
            if (p.name == "matches")
                p.name = "is";
            if (nesting_ == kCssMaxSelectorNesting) {
                refusal_ = CssRefusal::kTooDeep;
                return std::nullopt;
            }
            ++nesting_;
            std::optional<std::vector<CssComplex>> list = this->list();
            --nesting_;
            spaces();
            if (!list || !at(')'))
                return std::nullopt;
            ++i_;
            p.list = std::move(*list);
            return p;
        }
        if (p.name == "nth-child" || p.name == "nth-last-child" || p.name == "nth-of-type" ||
            p.name == "nth-last-of-type") {
            const size_t close = t_.find(')', i_);
            if (close == std::string_view::npos || !anPlusB(std::string(t_.substr(i_, close - i_)), &p.a, &p.b))
                return malformed<CssPseudo>();
            i_ = close + 1;
            return p;
        }
        return std::nullopt;
    }

    template <class T = CssCompound> std::optional<T> malformed() {
        if (refusal_ == CssRefusal::kBeyond)
            refusal_ = CssRefusal::kMalformed;
        return std::nullopt;
    }

    std::string_view t_;
    CssPrefixes& prefixes_;
    size_t i_ = 0;
    size_t nesting_ = 0; // of the lists of :not, :is and :where around i_
    CssRefusal refusal_ = CssRefusal::kBeyond;
};

using CssAttributes = __CssLooks::Attributes;

// The document before or after the save changed the types of some of its elements.
struct CssWorld {
    const std::unordered_map<const void*, const __CssLooks::Retyped*>& retyped;
    bool before;

    const __CssLooks::Retyped* changed(pugi::xml_node n) const {
        if (!before)
            return nullptr;
        auto it = retyped.find(n.internal_object());
        return it == retyped.end() ? nullptr : it->second;
    }
    std::string_view type(pugi::xml_node n) const {
        const __CssLooks::Retyped* r = changed(n);
        return r ? std::string_view(r->type) : std::string_view(n.name());
    }
    std::optional<std::string_view> attribute(pugi::xml_node n, std::string_view name) const {
        if (const __CssLooks::Retyped* r = changed(n)) {
            for (const auto& [key, value] : r->geometry)
                if (key == name)
                    return std::string_view(value);
            if (name == "d")
                return std::nullopt;
        }
        for (pugi::xml_attribute a : n.attributes())
            if (name == a.name())
                return std::string_view(a.value());
        return std::nullopt;
    }
};

pugi::xml_node cssPreviousElement(pugi::xml_node n) {
    do
        n = n.previous_sibling();
    while (n && n.type() != pugi::node_element);
    return n;
}

bool cssNth(CssNumber a, CssNumber b, int index) {
    if (a == 0)
        return index == b;
    return (index - b) % a == 0 && (index - b) / a >= 0;
}

bool cssAttributeMatches(const CssAttributeTest& test, pugi::xml_node n, const CssWorld& w) {
    const std::optional<std::string_view> found = w.attribute(n, test.name);
    if (!found)
        return false;
    std::string value(*found), wanted = test.value;
    if (test.caseBlind) {
        value = cssLowered(value);
        wanted = cssLowered(wanted);
    }
    switch (test.op) {
    case 0:
        return true;
    case '=':
        return value == wanted;
    case '~': {
        for (std::string_view rest = value; !rest.empty();) {
            rest = cssTrim(rest);
            size_t end = 0;
            while (end < rest.size() && !cssIsSpace(rest[end]))
                ++end;
            if (end && rest.substr(0, end) == wanted)
                return true;
            rest.remove_prefix(end);
        }
        return false;
    }
    case '|':
        return value == wanted || value.rfind(wanted + "-", 0) == 0;
    case '^':
        return !wanted.empty() && value.rfind(wanted, 0) == 0;
    case '$':
        return !wanted.empty() && value.size() >= wanted.size() &&
               value.compare(value.size() - wanted.size(), wanted.size(), wanted) == 0;
    default: // '*'
        return !wanted.empty() && value.find(wanted) != std::string::npos;
    }
}

// Spreads nearby addresses over a table's slots.
size_t cssMix(uint64_t h) {
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9u;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBu;
    return size_t(h ^ (h >> 31));
}

// A map without an allocation per entry, as the matcher keeps one per element and compound: open addressing in one
// array, a power of two of slots at most half full. A key equal to Key{} marks an empty slot and is never added.
template <class Key, class Value, class Hash> class CssFlatMap {
public:
    const Value* find(const Key& key) const {
        if (slots_.empty())
            return nullptr;
        for (size_t i = Hash()(key) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].first == Key{})
                return nullptr;
            if (slots_[i].first == key)
                return &slots_[i].second;
        }
    }
    // `key` is not in the map yet.
    void add(const Key& key, const Value& value) {
        if (count_ == limit_) { // forgotten, to be worked out again where asked
            std::fill(slots_.begin(), slots_.end(), std::pair<Key, Value>{});
            count_ = 0;
        }
        if (2 * (count_ + 1) > slots_.size()) {
            std::vector<std::pair<Key, Value>> old(std::max<size_t>(64, 2 * slots_.size()));
            old.swap(slots_);
            for (const auto& [k, v] : old)
                if (!(k == Key{}))
                    place(k, v);
        }
        place(key, value);
        ++count_;
    }

private:
    void place(const Key& key, const Value& value) {
        size_t i = Hash()(key) & (slots_.size() - 1);
        while (!(slots_[i].first == Key{}))
            i = (i + 1) & (slots_.size() - 1);
        slots_[i] = {key, value};
    }

    std::vector<std::pair<Key, Value>> slots_;
    size_t count_ = 0;

public:
    // Past this many entries the map forgets them all and starts again; what it holds stays bounded.
    size_t limit_ = SIZE_MAX;
};

// Selectors matched on one world, each question answered once: whether compound k of a selector and those before it
// match an element, whether one of its ancestors does, which of a parent's elements is the first that does, and where
// an element stands among its siblings, counted once per parent. So matching costs at most the elements times the
// selectors' compounds, however the combinators chain.
class CssMatcher {
public:
    // Remembers at most `memo` answers.
    CssMatcher(const CssWorld& w, size_t memo) : w_(w) {
        memo_.limit_ = memo;
        firsts_.limit_ = memo;
    }
    ~CssMatcher() { tMatchSteps += steps_; }
    CssMatcher(const CssMatcher&) = delete;
    CssMatcher& operator=(const CssMatcher&) = delete;

    bool matches(const CssComplex& c, pugi::xml_node n) {
        return !c.compounds.empty() && from(c, c.compounds.size() - 1, n);
    }

private:
    enum Question : uint8_t { kHere, kSelfOrAncestor, kFirstSibling };
    struct Key {
        uint32_t prefix = 0; // the selector's beginning up to the compound asked (CssComplex::prefixes); 0: empty
        Question question = kHere;
        const void* node = nullptr;
        bool operator==(const Key&) const = default;
    };

    struct KeyHash {
        size_t operator()(const Key& key) const {
            return cssMix(reinterpret_cast<uintptr_t>(key.node) ^ (uint64_t(key.prefix) << 34) ^
                          (uint64_t(key.question) << 62));
        }
    };
    struct NodeHash {
        size_t operator()(const void* node) const { return cssMix(reinterpret_cast<uintptr_t>(node)); }
    };
    struct Position {
        int index = 0, ofType = 0;     // from 1
        int elements = 0, ofTypes = 0; // the parent's, and those of its type
    };

    // Whether compounds [0, k] match with compound k on `n`.
    bool from(const CssComplex& c, size_t k, pugi::xml_node n) {
        if (!n || n.type() != pugi::node_element)
            return false;
        // Another type answers at once; the last compound is asked once per element, so only the others remember.
        const CssCompound& first = c.compounds[k];
        if (!first.type.empty() && first.type != "*" && first.type != w_.type(n)) {
            ++steps_;
            return false;
        }
        // Asked again only through a child or a next sibling: through ancestors and earlier siblings the walk
        // remembers.
        const bool remember = k + 1 < c.compounds.size() && (c.combinators[k] == '>' || c.combinators[k] == '+');
        const Key key{c.prefixes[k], kHere, n.internal_object()};
        if (remember)
            if (const bool* known = memo_.find(key))
                return *known;
        bool result = compound(first, n);
        if (result && k > 0) {
            switch (c.combinators[k - 1]) {
            case '>':
                result = from(c, k - 1, n.parent());
                break;
            case '+':
                result = from(c, k - 1, cssPreviousElement(n));
                break;
            case '~':
                result = earlierSibling(c, k - 1, n);
                break;
            default:
                result = chain(c, k - 1, n.parent());
                break;
            }
        }
        if (remember)
            memo_.add(key, result);
        return result;
    }

    // Whether compounds [0, k] match on an element before `n` among its siblings. The first sibling that matches is
    // found once per parent and beginning of a selector, among the siblings that have what compound k needs (its id,
    // a class or its type), so selectors that begin differently each cost what they can select, not the siblings.
    bool earlierSibling(const CssComplex& c, size_t k, pugi::xml_node n) {
        const pugi::xml_node parent = n.parent();
        const Key key{c.prefixes[k], kFirstSibling, parent.internal_object()};
        int first = 0;
        if (const int* known = firsts_.find(key)) {
            first = *known;
        } else {
            for (pugi::xml_node s : siblingsWith(parent, c.compounds[k])) {
                ++steps_;
                if (from(c, k, s)) {
                    first = position(s).index;
                    break;
                }
            }
            firsts_.add(key, first);
        }
        return first != 0 && first < position(n).index;
    }

    // The elements of `parent` that have what the compound needs of its id, its first class or its type, in order;
    // all of them for a compound that needs none of these. Listed for all keys at the parent's first question.
    const std::vector<pugi::xml_node>& siblingsWith(pugi::xml_node parent, const CssCompound& c) {
        auto [at, made] = families_.try_emplace(parent.internal_object());
        Family& family = at->second;
        if (made) {
            for (pugi::xml_node s = parent.first_child(); s; s = s.next_sibling()) {
                if (s.type() != pugi::node_element)
                    continue;
                ++steps_;
                family.all.push_back(s);
                family.byKey["t" + std::string(w_.type(s))].push_back(s);
                if (const std::optional<std::string_view> id = w_.attribute(s, "id"))
                    family.byKey["#" + std::string(*id)].push_back(s);
                __cssEachClass(w_.attribute(s, "class").value_or(""), [&](std::string_view one) {
                    std::vector<pugi::xml_node>& list = family.byKey["." + std::string(one)];
                    if (list.empty() || list.back() != s)
                        list.push_back(s);
                });
            }
        }
        std::string wanted;
        if (!c.ids.empty())
            wanted = "#" + c.ids.front();
        else if (!c.classes.empty())
            wanted = "." + c.classes.front();
        else if (!c.type.empty() && c.type != "*")
            wanted = "t" + c.type;
        else
            return family.all;
        const auto found = family.byKey.find(wanted);
        return found == family.byKey.end() ? kNoElements : found->second;
    }

    // Whether compounds [0, k] match with compound k on `n` or on one of its ancestors: walked without recursion
    // until an element whose answer is known, and each element walked remembers it.
    bool chain(const CssComplex& c, size_t k, pugi::xml_node n) {
        constexpr Question question = kSelfOrAncestor;
        // The elements walked go on one stack shared with the walks this one starts.
        const size_t base = walked_.size();
        bool result = false;
        for (; n && n.type() == pugi::node_element; n = n.parent()) {
            ++steps_;
            if (const bool* known = memo_.find(Key{c.prefixes[k], question, n.internal_object()})) {
                result = *known;
                break;
            }
            walked_.push_back(n.internal_object());
            if (from(c, k, n)) {
                result = true;
                break;
            }
        }
        for (size_t i = base; i < walked_.size(); ++i)
            memo_.add(Key{c.prefixes[k], question, walked_[i]}, result);
        walked_.resize(base);
        return result;
    }

    // Where the element stands among its parent's elements: counted for all of them at the first question.
    const Position& position(pugi::xml_node n) {
        if (const Position* known = positions_.find(n.internal_object()))
            return *known;
        std::vector<std::pair<const void*, Position>> family;
        std::unordered_map<std::string_view, int> types;
        for (pugi::xml_node s = n.parent().first_child(); s; s = s.next_sibling())
            if (s.type() == pugi::node_element) {
                ++steps_;
                family.emplace_back(s.internal_object(), Position{int(family.size()) + 1, ++types[w_.type(s)], 0, 0});
            }
        size_t at = 0;
        for (pugi::xml_node s = n.parent().first_child(); s; s = s.next_sibling())
            if (s.type() == pugi::node_element) {
                Position& p = family[at++].second;
                p.elements = int(family.size());
                p.ofTypes = types[w_.type(s)];
                positions_.add(family[at - 1].first, p);
            }
        return *positions_.find(n.internal_object());
    }

    bool pseudo(const CssPseudo& p, pugi::xml_node n) {
        switch (p.kind) {
        case CssPseudoKind::kRoot:
            return n.parent().type() == pugi::node_document;
        case CssPseudoKind::kEmpty:
            for (pugi::xml_node child : n.children())
                if (child.type() == pugi::node_element ||
                    ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) && *child.value()))
                    return false;
            return true;
        case CssPseudoKind::kNot:
        case CssPseudoKind::kIs:
        case CssPseudoKind::kWhere: {
            const bool any =
                std::any_of(p.list.begin(), p.list.end(), [&](const CssComplex& c) { return matches(c, n); });
            return p.kind == CssPseudoKind::kNot ? !any : any;
        }
        default:
            break;
        }
        const Position& at = position(n);
        const int fromStart = at.index, fromEnd = at.elements - at.index + 1;
        const int ofTypeFromStart = at.ofType, ofTypeFromEnd = at.ofTypes - at.ofType + 1;
        switch (p.kind) {
        case CssPseudoKind::kFirstChild:
            return fromStart == 1;
        case CssPseudoKind::kLastChild:
            return fromEnd == 1;
        case CssPseudoKind::kOnlyChild:
            return at.elements == 1;
        case CssPseudoKind::kFirstOfType:
            return ofTypeFromStart == 1;
        case CssPseudoKind::kLastOfType:
            return ofTypeFromEnd == 1;
        case CssPseudoKind::kOnlyOfType:
            return at.ofTypes == 1;
        case CssPseudoKind::kNthChild:
            return cssNth(p.a, p.b, fromStart);
        case CssPseudoKind::kNthLastChild:
            return cssNth(p.a, p.b, fromEnd);
        case CssPseudoKind::kNthOfType:
            return cssNth(p.a, p.b, ofTypeFromStart);
        default: // nth-last-of-type
            return cssNth(p.a, p.b, ofTypeFromEnd);
        }
    }

    bool compound(const CssCompound& c, pugi::xml_node n) {
        ++steps_;
        if (!c.type.empty() && c.type != "*" && c.type != w_.type(n))
            return false;
        for (const std::string& id : c.ids)
            if (w_.attribute(n, "id") != std::optional<std::string_view>(id))
                return false;
        if (!c.classes.empty()) {
            const std::string classes(w_.attribute(n, "class").value_or(""));
            __CssSelector s;
            s.classes = c.classes;
            if (!s.matches(__CssElement{{}, {}, classes}))
                return false;
        }
        for (const CssAttributeTest& a : c.attributes)
            if (!cssAttributeMatches(a, n, w_))
                return false;
        for (const CssPseudo& p : c.pseudos)
            if (!pseudo(p, n))
                return false;
        return true;
    }

    // A parent's elements by what they have: "#" and the id, "." and a class, "t" and the type.
    struct Family {
        std::vector<pugi::xml_node> all;
        std::unordered_map<std::string, std::vector<pugi::xml_node>> byKey;
    };
    static inline const std::vector<pugi::xml_node> kNoElements;

    const CssWorld& w_;
    CssFlatMap<Key, bool, KeyHash> memo_;
    CssFlatMap<Key, int, KeyHash> firsts_; // the position of the first sibling matching, 0 for none
    std::unordered_map<const void*, Family> families_;
    CssFlatMap<const void*, Position, NodeHash> positions_;
    std::vector<const void*> walked_;
    uint64_t steps_ = 0; // counted here, told the thread's count once
};

// The inherited properties a renderer knows, sorted.
constexpr std::array<std::string_view, 47> kCssInherited{"clip-rule",
                                                         "color",
                                                         "color-interpolation",
                                                         "color-interpolation-filters",
                                                         "color-rendering",
                                                         "cursor",
                                                         "direction",
                                                         "fill",
                                                         "fill-opacity",
                                                         "fill-rule",
                                                         "font",
                                                         "font-family",
                                                         "font-feature-settings",
                                                         "font-kerning",
                                                         "font-size",
                                                         "font-size-adjust",
                                                         "font-stretch",
                                                         "font-style",
                                                         "font-variant",
                                                         "font-weight",
                                                         "glyph-orientation-horizontal",
                                                         "glyph-orientation-vertical",
                                                         "image-rendering",
                                                         "kerning",
                                                         "letter-spacing",
                                                         "line-height",
                                                         "marker",
                                                         "marker-end",
                                                         "marker-mid",
                                                         "marker-start",
                                                         "paint-order",
                                                         "pointer-events",
                                                         "shape-rendering",
                                                         "stroke",
                                                         "stroke-dasharray",
                                                         "stroke-dashoffset",
                                                         "stroke-linecap",
                                                         "stroke-linejoin",
                                                         "stroke-miterlimit",
                                                         "stroke-opacity",
                                                         "stroke-width",
                                                         "text-anchor",
                                                         "text-orientation",
                                                         "text-rendering",
                                                         "visibility",
                                                         "word-spacing",
                                                         "writing-mode"};

// The initial values of the properties a renderer knows that are not inherited, sorted by name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kCssInitial{{
    {"alignment-baseline", "auto"},
    {"baseline-shift", "baseline"},
    {"clip-path", "none"},
    {"display", "inline"},
    {"dominant-baseline", "auto"},
    {"filter", "none"},
    {"flood-color", "black"},
    {"flood-opacity", "1"},
    {"isolation", "auto"},
    {"lighting-color", "white"},
    {"mask", "none"},
    {"mask-type", "luminance"},
    {"mix-blend-mode", "normal"},
    {"opacity", "1"},
    {"overflow", "visible"},
    {"stop-color", "black"},
    {"stop-opacity", "1"},
    {"text-decoration", "none"},
    {"unicode-bidi", "normal"},
    {"vector-effect", "none"},
}};

bool cssInherited(std::string_view property) {
    return std::binary_search(kCssInherited.begin(), kCssInherited.end(), property);
}

std::optional<std::string_view> cssInitial(std::string_view property) {
    auto it = std::lower_bound(kCssInitial.begin(), kCssInitial.end(), property,
                               [](const auto& entry, std::string_view name) { return entry.first < name; });
    return it != kCssInitial.end() && it->first == property ? std::optional<std::string_view>(it->second)
                                                            : std::nullopt;
}

// What a style says for a property to come out as though nothing said it, in words the distribution's renderer
// reads (it ignores "unset" and "initial"): "inherit" for an inherited property, the initial value of another.
std::string cssNothingSaid(std::string_view property) {
    if (cssInherited(property))
        return "inherit";
    return std::string(cssInitial(property).value_or("unset"));
}

// Whether a value of the property comes out as though nothing said it.
bool cssSaysNothing(std::string_view property, std::string_view value) {
    if (__cssKeyword(value, "unset"))
        return true;
    if (cssInherited(property))
        return __cssKeyword(value, "inherit");
    const std::optional<std::string_view> initial = cssInitial(property);
    return initial && (__cssKeyword(value, "initial") || __cssKeyword(value, *initial));
}

// A rule's text as a warning quotes it: its start, when it is long.
std::string cssQuote(std::string_view text) {
    constexpr size_t kQuoted = 100;
    if (text.size() <= kQuoted)
        return std::string(text);
    size_t cut = kQuoted;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) // not inside a character
        --cut;
    return std::string(text.substr(0, cut)) + "...";
}

} // namespace

std::vector<std::string> cssIdentifiers(std::string_view text) {
    std::vector<std::string> names;
    for (size_t i = 0; i < text.size();) {
        if (size_t end = cssSkipAtom(text, i); end != i && text[i] != '\\') {
            i = end;
        } else if (cssIsNameChar(text[i]) || cssStartsEscape(text, i)) {
            const bool afterMark = i > 0 && (text[i - 1] == '.' || text[i - 1] == '#' || text[i - 1] == ':');
            std::string name = cssReadIdentifier(text, &i);
            if (!afterMark)
                names.push_back(std::move(name));
        } else {
            ++i; // a backslash before a line break too: a character of its own
        }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::string cssIdentifierAt(std::string_view text, size_t* at) {
    return cssReadIdentifier(text, at);
}

uint64_t cssMatchSteps() {
    return tMatchSteps;
}

namespace {

// A new style attribute, among the attributes a reader keeps as they stand: before the first that says the element's
// state or draws it, which a reader takes and a writer puts back after the rest.
pugi::xml_attribute cssNewStyle(pugi::xml_node e) {
    static constexpr std::array<std::string_view, 16> kTaken{
        "display", "d", "x", "y", "width", "height", "rx", "ry", "cx", "cy", "r", "x1", "y1", "x2", "y2", "points"};
    for (pugi::xml_attribute a : e.attributes()) {
        const std::string_view name = a.name();
        if (name.find(':') != std::string_view::npos || std::find(kTaken.begin(), kTaken.end(), name) != kTaken.end())
            return e.insert_attribute_before("style", a);
    }
    return e.append_attribute("style");
}

std::string cssDescribe(pugi::xml_node n, std::string_view type) {
    const char* id = n.attribute("id").value();
    return *id ? "<" + std::string(type) + " id=\"" + id + "\">" : "a " + std::string(type);
}

} // namespace

void __CssLooks::retyped(pugi::xml_node e, std::string type, Attributes geometry, std::string said) {
    retyped_.emplace_back(e, Retyped{std::move(type), std::move(geometry), std::move(said)});
}

void __CssLooks::keep(const __CssSheet* sheet, std::vector<std::string>* warnings) const {
    if (!sheet || retyped_.empty())
        return;
    std::unordered_map<const void*, const Retyped*> retyped;
    for (const auto& [node, r] : retyped_)
        retyped.emplace(node.internal_object(), &r);
    const CssWorld before{retyped, true}, after{retyped, false};

    // Each rule's selectors, or none for a rule that is not matched here.
    CssPrefixes prefixes;
    std::vector<std::vector<CssComplex>> selectors(sheet->rules.size());
    for (size_t index = 0; index < sheet->rules.size(); ++index) {
        const __CssRule& rule = sheet->rules[index];
        if (rule.declarations.empty() || rule.dropped)
            continue;
        CssSelectorParser parser(rule.selectorText, prefixes);
        std::optional<std::vector<CssComplex>> parsed = rule.inAtRule ? std::nullopt : parser.whole();
        if (parsed) {
            selectors[index] = std::move(*parsed);
            continue;
        }
        if (!rule.inAtRule && parser.refusal() == CssRefusal::kTooDeep) {
            warnings->push_back("the style rule \"" + cssQuote(rule.text) + "\" nests selectors deeper than " +
                                std::to_string(kCssMaxSelectorNesting) + " levels or chains more than " +
                                std::to_string(kCssMaxCompounds) + " compounds, and is not kept");
            continue;
        }
        if (!rule.inAtRule && parser.refusal() == CssRefusal::kMalformed) {
            // A renderer drops it too: it gave no look, before the save or after.
            warnings->push_back("the style rule \"" + cssQuote(rule.text) +
                                "\" has a selector that is not valid CSS; renderers drop it, and so does hostsim");
            continue;
        }
        // Its effect is unknown: each changed element whose type it may weigh is named.
        const std::vector<std::string> names = cssIdentifiers(rule.selectorText);
        const bool anyType =
            rule.selectorText.find("of-type") != std::string::npos || rule.selectorText.find('*') != std::string::npos;
        for (const auto& [node, r] : retyped_)
            if (anyType || std::binary_search(names.begin(), names.end(), r.type) ||
                std::binary_search(names.begin(), names.end(), std::string(node.name())))
                warnings->push_back(r.said + " is written as a " + node.name() + ": the style rule \"" +
                                    cssQuote(rule.text) + "\" may select it otherwise, and is not kept");
    }

    // What the change of types may reach: the changed elements' neighbours and everything inside them.
    std::vector<pugi::xml_node> parents;
    std::unordered_map<const void*, bool> seen;
    for (const auto& [node, r] : retyped_)
        if (seen.emplace(node.parent().internal_object(), true).second)
            parents.push_back(node.parent());
    std::vector<pugi::xml_node> reached;
    for (pugi::xml_node parent : parents)
        for (pugi::xml_node e = parent.first_child(); e;) {
            if (e.type() == pugi::node_element) {
                reached.push_back(e);
                if (e.first_child()) {
                    e = e.first_child();
                    continue;
                }
            }
            while (e != parent && !e.next_sibling())
                e = e.parent();
            if (e == parent)
                break;
            e = e.next_sibling();
        }

    // Selectors are looked up by what their last compound needs, and one that needs an id, class or type no element
    // has in either world is left out: so an element meets only the selectors that may select it.
    std::unordered_set<std::string_view> ids, classes, types;
    auto note = [&](pugi::xml_node e) {
        types.insert(before.type(e));
        types.insert(after.type(e));
        if (std::optional<std::string_view> id = after.attribute(e, "id"))
            ids.insert(*id);
        __cssEachClass(after.attribute(e, "class").value_or(""), [&](std::string_view one) { classes.insert(one); });
    };
    size_t elements = 0;
    for (pugi::xml_node e = retyped_.front().first.root().first_child(); e;) {
        if (e.type() == pugi::node_element) {
            ++elements;
            note(e);
            if (e.first_child()) {
                e = e.first_child();
                continue;
            }
        }
        while (e.parent() && !e.next_sibling())
            e = e.parent();
        e = e.next_sibling();
    }
    auto present = [&](const CssCompound& c) {
        auto in = [](const std::unordered_set<std::string_view>& set, const std::vector<std::string>& names) {
            return std::all_of(names.begin(), names.end(), [&](const std::string& n) { return set.count(n) != 0; });
        };
        return in(ids, c.ids) && in(classes, c.classes) && (c.type.empty() || c.type == "*" || types.count(c.type));
    };
    __CssIndex<std::pair<uint32_t, const CssComplex*>> index;
    for (size_t rule = 0; rule < selectors.size(); ++rule)
        for (const CssComplex& c : selectors[rule])
            if (std::all_of(c.compounds.begin(), c.compounds.end(), present)) {
                const CssCompound& last = c.compounds.back();
                index.add(last.ids, last.classes, last.type, {uint32_t(rule), &c});
            }
    // What each matcher remembers is bounded by the file: a few answers per element and compound of the sheet.
    size_t compounds = 0;
    for (const std::vector<CssComplex>& list : selectors)
        for (const CssComplex& c : list)
            compounds += c.compounds.size();
    const size_t memo = std::max<size_t>(1 << 16, 4 * (elements + compounds));
    CssMatcher matchBefore(before, memo), matchAfter(after, memo);

    std::vector<std::pair<uint32_t, const CssComplex*>> candidates;
    CssMatched was, is;
    for (pugi::xml_node e : reached) {
        candidates.clear();
        const std::string_view id = after.attribute(e, "id").value_or("");
        index.candidates(id, after.attribute(e, "class").value_or(""), {before.type(e), after.type(e)}, candidates);
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        was.clear();
        is.clear();
        for (const auto& [rule, c] : candidates) {
            if (matchBefore.matches(*c, e))
                was.emplace_back(rule, c->specificity);
            if (matchAfter.matches(*c, e))
                is.emplace_back(rule, c->specificity);
        }
        cssSortMatched(was);
        cssSortMatched(is);
        std::vector<std::string> properties;
        auto differ = [&](const CssMatched& one, const CssMatched& other) {
            for (const auto& entry : one)
                if (!std::binary_search(other.begin(), other.end(), entry))
                    for (const __CssDeclaration& d : sheet->rules[entry.first].declarations)
                        if (!d.name.empty() &&
                            std::find(properties.begin(), properties.end(), d.name) == properties.end())
                            properties.push_back(d.name);
        };
        differ(was, is);
        differ(is, was);
        if (properties.empty())
            continue;
        auto value = [&](const CssWorld& w, const CssMatched& specs, const std::string& p,
                         const std::optional<std::string>& style) {
            const std::optional<std::string_view> a = w.attribute(e, p);
            const std::string attribute(a.value_or(""));
            std::optional<std::string> v =
                cssCascadeWith(sheet, specs, a ? &attribute : nullptr, style ? &*style : nullptr, p, nullptr);
            // Nothing said, "unset" and what says the same leave the property to its parent or its initial value.
            return v && cssSaysNothing(p, *v) ? std::nullopt : v;
        };
        const std::string type(before.type(e));
        for (const std::string& p : properties) {
            pugi::xml_attribute styleAttribute = e.attribute("style");
            const std::optional<std::string> style =
                styleAttribute ? std::optional<std::string>(styleAttribute.value()) : std::nullopt;
            const std::optional<std::string> look = value(before, was, p, style);
            if (value(after, is, p, style) == look)
                continue;
            std::vector<__CssDeclaration> list = __cssDeclarations(style.value_or(""));
            std::erase_if(list, [&](const __CssDeclaration& d) { return d.name == p; });
            bool kept = false;
            for (const char* importance : {"", " !important"}) {
                std::vector<__CssDeclaration> tried = list;
                tried.push_back(
                    __CssDeclaration{p + ":" + look.value_or(cssNothingSaid(p)) + importance, {}, {}, false});
                const std::string text = __joinedCss(tried);
                if (value(after, is, p, text) == look) {
                    (styleAttribute ? styleAttribute : cssNewStyle(e)).set_value(text.c_str());
                    kept = true;
                    break;
                }
            }
            if (!kept)
                warnings->push_back(cssDescribe(e, type) + ": its " + p +
                                    " as the style sheet gave it cannot be kept now that elements change type");
        }
    }
}

} // namespace hostsim
