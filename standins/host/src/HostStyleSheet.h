// CSS as the host reads it: the declaration lists of style attributes and style sheets, one tokenizer for both, and
// the cascade of a sheet's simple selectors (type, class, id) with the element's own attributes, as a renderer does.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "HostStyleSheets.h"

namespace hostsim {

struct __CssDeclaration {
    std::string text;  // as written, without the ';' that ends it
    std::string name;  // lower case, escapes read; empty when no name and colon begin the text
    std::string value; // without comments, "!important" and the white space around it
    bool important = false;
};

// The declarations of a list, split where a renderer splits them: never inside a string, a comment, an escape or a
// bracketed block. Text holding nothing but white space is no declaration.
std::vector<__CssDeclaration> __cssDeclarations(std::string_view list);

// The declarations written back as one list, each as it was written.
std::string __joinedCss(const std::vector<__CssDeclaration>& declarations);

// The element a selector is matched against: its SVG name and its id and class attributes.
struct __CssElement {
    std::string_view type;
    std::string_view id;
    std::string_view classes;
};

// A compound of simple selectors: an optional type (or `*`), ids and classes.
struct __CssSelector {
    std::string type; // empty or "*" for any
    std::vector<std::string> ids;
    std::vector<std::string> classes;

    uint32_t specificity() const;
    bool matches(const __CssElement& e) const;
};

struct __CssRule {
    std::string selectorText;             // on one line
    std::string text;                     // the whole rule on one line, as a warning names it
    std::vector<__CssSelector> selectors; // the simple ones of its list
    bool allSimple = true;                // false when the list holds a selector beyond simple ones
    bool inAtRule = false;                // inside an at-rule's block (a media query...): not applied here
    bool dropped = false; // its selector holds a backslash before a line break, which CSS reads as no selector at
                          // all: a renderer drops the rule
    std::vector<__CssDeclaration> declarations;
};

// Rules' selectors looked up by what the last compound of each needs: its first id, else its first class, else its
// type, else nothing (any element); so an element meets only the selectors that may select it. `Entry` says which
// selector of which rule.
template <class Entry> struct __CssIndex {
    std::unordered_map<std::string, std::vector<Entry>> byId, byClass, byType;
    std::vector<Entry> any;

    void add(const std::vector<std::string>& ids, const std::vector<std::string>& classes, std::string_view type,
             const Entry& entry) {
        if (!ids.empty())
            byId[ids.front()].push_back(entry);
        else if (!classes.empty())
            byClass[classes.front()].push_back(entry);
        else if (!type.empty() && type != "*")
            byType[std::string(type)].push_back(entry);
        else
            any.push_back(entry);
    }
    // Every entry an element of this id, these classes (as the attribute gives them) and these types may meet; an
    // entry may come more than once.
    void candidates(std::string_view id, std::string_view classes, std::initializer_list<std::string_view> types,
                    std::vector<Entry>& out) const;
};

struct __CssSheet {
    std::vector<__CssRule> rules; // in document order, sheet after sheet
    // The simple selectors of the rules outside at-rules: rule index and selector index.
    __CssIndex<std::pair<uint32_t, uint32_t>> index;

    // The rules of one sheet's text, after those read so far.
    void add(std::string_view sheet);
    // The sheets of every SVG `<style>` element under `node`, wherever it stands, in document order.
    void addStyleElements(const pugi::xml_node& node);
};

// Each class of a `class` attribute, in its order.
template <class Each> void __cssEachClass(std::string_view classes, Each&& each) {
    while (!classes.empty()) {
        size_t end = 0;
        while (end < classes.size() && !(classes[end] == ' ' || classes[end] == '\t' || classes[end] == '\n' ||
                                         classes[end] == '\r' || classes[end] == '\f'))
            ++end;
        if (end)
            each(classes.substr(0, end));
        classes.remove_prefix(std::min(end + 1, classes.size()));
    }
}

template <class Entry>
void __CssIndex<Entry>::candidates(std::string_view id, std::string_view classes,
                                   std::initializer_list<std::string_view> types, std::vector<Entry>& out) const {
    auto take = [&](const std::unordered_map<std::string, std::vector<Entry>>& bucket, std::string_view key) {
        if (bucket.empty())
            return;
        if (auto found = bucket.find(std::string(key)); found != bucket.end())
            out.insert(out.end(), found->second.begin(), found->second.end());
    };
    if (!id.empty())
        take(byId, id);
    __cssEachClass(classes, [&](std::string_view one) { take(byClass, one); });
    for (std::string_view type : types)
        take(byType, type);
    out.insert(out.end(), any.begin(), any.end());
}

// Whether a value is one `display` takes, and then whether it hides the element.
std::optional<bool> __cssDisplayHides(std::string_view value);

// What wins for `property` on an element: its presentation attribute (`attribute`, null for none), the sheet's rules
// (null: no sheet) and its `style` attribute (null for none), by importance, origin, specificity and order. A
// declaration `valid` refuses takes no part, as a renderer drops what it cannot parse.
std::optional<std::string> __cssCascade(const __CssSheet* sheet, const __CssElement& element,
                                        const std::string* attribute, const std::string* style,
                                        std::string_view property, bool (*valid)(std::string_view) = nullptr);

// Whether the element's own display, as a renderer reads it, hides it.
bool __cssHidden(const __CssSheet* sheet, const __CssElement& element, const std::string* attribute,
                 const std::string* style);

// Gives a written element the display `hidden` says, with as small a change as does it: its display attribute where
// nothing outranks that, else a declaration in its style (important where a rule of the sheet is). `type` is the
// name it is written with; a style it did not have goes after `newStyleAfter` (first when null), among the
// attributes a reader keeps as they stand.
void __writeDisplay(pugi::xml_node& e, std::string_view type, bool hidden, const __CssSheet* sheet,
                    pugi::xml_attribute newStyleAfter);

// Keeps the look a file's style sheets gave each element through a save in which shapes change their element type:
// where the rules that select an element (by any selector this understands: combinators, attributes, structural
// pseudo-classes, :not, :is, :where) give a property another value than they gave before, the element's `style`
// says the old one (important where it must be), the shape itself and its neighbours alike. Rules it cannot match,
// and values it cannot keep, are warned, element by element.
class __CssLooks {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    // `e` was read as a `type` element drawn by `geometry`, and is written as it stands now; `said` names it.
    void retyped(pugi::xml_node e, std::string type, Attributes geometry, std::string said);
    // Once the document is written: each element whose look changed gets its own back.
    void keep(const __CssSheet* sheet, std::vector<std::string>* warnings) const;

    struct Retyped {
        std::string type;
        Attributes geometry;
        std::string said;
    };

private:
    std::vector<std::pair<pugi::xml_node, Retyped>> retyped_;
};

// Case-blind comparison of ASCII keywords.
bool __cssKeyword(std::string_view value, std::string_view keyword);

} // namespace hostsim
