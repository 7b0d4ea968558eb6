// CSS declaration lists, style sheets and the cascade of simple selectors.
#include "HostStyleSheet.h"

#include <algorithm>
#include <array>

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

char cssLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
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

// Appends the character an escape at `text[i]` (a backslash) stands for; returns the position after it.
size_t cssReadEscape(std::string_view text, size_t i, std::string& out) {
    ++i;
    if (i >= text.size())
        return i;
    if (!cssIsHex(text[i])) {
        out += text[i];
        return i + 1;
    }
    uint32_t code = 0;
    size_t digits = 0;
    for (; i < text.size() && digits < 6 && cssIsHex(text[i]); ++i, ++digits)
        code = code * 16 + uint32_t(text[i] <= '9' ? text[i] - '0' : cssLower(text[i]) - 'a' + 10);
    if (i < text.size() && cssIsSpace(text[i]))
        ++i;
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
        if (text[*i] == '\\' && *i + 1 < text.size() && text[*i + 1] != '\n') {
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
        c = cssLower(c);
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

void cssAddRules(std::vector<__CssRule>& rules, std::string_view text, bool inAtRule) {
    size_t start = 0;
    std::vector<char> closers;
    for (size_t i = 0; i < text.size();) {
        if (size_t end = cssSkipAtom(text, i); end != i) {
            i = end;
            continue;
        }
        // Markup comment delimiters around a sheet are no part of its rules.
        if (closers.empty() && (text.compare(i, 4, "<!--") == 0 || text.compare(i, 3, "-->") == 0)) {
            const size_t past = i + (text[i] == '<' ? 4 : 3);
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
            // The block's end, past nested blocks, strings and comments.
            size_t j = i + 1;
            int depth = 1;
            while (j < text.size() && depth > 0) {
                if (size_t end = cssSkipAtom(text, j); end != j) {
                    j = end;
                    continue;
                }
                depth += text[j] == '{' ? 1 : text[j] == '}' ? -1 : 0;
                ++j;
            }
            const std::string_view block = text.substr(i + 1, (depth ? j : j - 1) - i - 1);
            if (!prelude.empty() && prelude.front() == '@') {
                cssAddRules(rules, block, true);
            } else if (!prelude.empty()) {
                __CssRule rule;
                rule.selectorText = prelude;
                rule.inAtRule = inAtRule;
                for (std::string_view one : cssSplitTopLevel(prelude, ',')) {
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
            i = j;
            start = j;
            continue;
        }
        ++i;
    }
}

// The display keywords a renderer takes, alone or as the outer and inner kinds together.
bool cssIsDisplayKeyword(std::string_view word) {
    static constexpr std::array<std::string_view, 24> kWords{
        "inline",    "block",        "list-item",       "run-in",          "flow",         "flow-root",
        "table",     "flex",         "grid",            "ruby",            "inline-block", "inline-table",
        "inline-flex", "inline-grid", "table-row-group", "table-header-group", "table-footer-group", "table-row",
        "table-cell", "table-column-group", "table-column", "table-caption", "ruby-base",      "ruby-text"};
    return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

bool cssValidDisplay(std::string_view value) {
    return __cssDisplayHides(value).has_value();
}

const std::string* cssAttributeText(const pugi::xml_node& e, const char* name, std::string& holder) {
    pugi::xml_attribute a = e.attribute(name);
    if (!a)
        return nullptr;
    holder = a.value();
    return &holder;
}

} // namespace

bool __cssKeyword(std::string_view value, std::string_view keyword) {
    return value.size() == keyword.size() &&
           std::equal(value.begin(), value.end(), keyword.begin(), [](char a, char b) { return cssLower(a) == cssLower(b); });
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
    cssAddRules(rules, sheet, false);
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
    static constexpr std::array<std::string_view, 10> kPairs{"block", "inline", "run-in", "flow",    "flow-root",
                                                           "table", "flex",   "grid",   "ruby", "list-item"};
    for (const std::string& w : words)
        if (std::find(kPairs.begin(), kPairs.end(), w) == kPairs.end() ||
            std::count(words.begin(), words.end(), w) > 1)
            return std::nullopt;
    return false;
}

std::optional<std::string> __cssCascade(const __CssSheet* sheet, const __CssElement& element,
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
        for (const __CssRule& rule : sheet->rules) {
            if (rule.inAtRule)
                continue;
            std::optional<uint32_t> specificity;
            for (const __CssSelector& s : rule.selectors)
                if (s.matches(element))
                    specificity = std::max(specificity.value_or(0), s.specificity());
            if (!specificity)
                continue;
            for (const __CssDeclaration& d : rule.declarations)
                if (d.name == property)
                    offer(d.important ? kSheetImportant : kSheet, *specificity, d.value);
        }
    if (style)
        for (const __CssDeclaration& d : __cssDeclarations(*style))
            if (d.name == property)
                offer(d.important ? kStyleImportant : kStyle, 0, d.value);
    return best;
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
    tries.emplace_back(hidden ? Text("none") : display && __cssDisplayHides(*display).value_or(false) ? Text() : display,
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
    auto chosen = std::find_if(tries.begin(), tries.end(),
                               [&](const auto& t) { return hides(t.first, t.second) == hidden; });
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

} // namespace hostsim
