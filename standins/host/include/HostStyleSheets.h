// The limits of the host's style sheet engine and what its tests read of its tokenizer and matcher.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hostsim {

// The deepest nesting of :not, :is and :where in a selector, and the most compounds one complex selector chains, that
// the look-keeping matcher takes (its depth of calls grows with both): a rule beyond either is named in a warning and
// not kept. Real sheets stay far inside them.
constexpr size_t kCssMaxSelectorNesting = 16;
constexpr size_t kCssMaxCompounds = 32;

// The identifier at `*at`, its escapes read, advancing `*at` past it; empty (and `*at` unmoved) when none starts
// there. A backslash before a line break is no escape; one at the end stands for U+FFFD.
std::string cssIdentifierAt(std::string_view text, size_t* at);
// The identifiers of a selector's text outside strings, other than class, id and pseudo-class names; sorted, once
// each.
std::vector<std::string> cssIdentifiers(std::string_view text);
// The steps the style sheet engine took on this thread (selectors an element met in the cascade, elements tried
// against a compound and elements walked to find ancestors, siblings and positions): a test holds its cost to the
// file's size.
uint64_t cssMatchSteps();

} // namespace hostsim
