// Text art in SVG files. A `<text>` holding only character data and `<tspan>` children of character data, with no
// transform on it or an ancestor, becomes text-frame art with a story of its own:
// - white-space runs become one space; a `tspan` with its own x, y or dy starts a paragraph; a paragraph's leading
//   and trailing spaces are dropped;
// - the rectangle (SVG user space) has its left at x and its top at y - 12 (missing: 0), is 10 wide per character of
//   the longest paragraph (at least 10) and 14 high per paragraph;
// - font-size (a number, "px" allowed, attribute or style) is every character's local font size, font-family its
//   local font when a host font's family is the first family named.
// Written back: the element as it was read while the story and rectangle are unchanged; else the element's attributes
// in order (x and y moved to the rectangle) and the story, the first paragraph as character data and each later one
// (and each LF, CR or CR LF) as `<tspan x="X" dy="14">`. Text art that came from no file writes x and y from its
// rectangle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "HostTextEngine.h"

namespace hostsim {

struct __HostState;

// What a story read from a file looked like then. The records of its UTF-16 units, their kerns and its paragraphs are
// kept as runs (how many in a row, and the record they share), so that what it costs grows with the stretches of
// equal records, not with the characters.
struct __TextStoryAsRead {
    template <class T> using Runs = std::vector<std::pair<size_t, T>>;
    HostRealRect rect{};
    std::u16string text;
    Runs<__TextStoryModel::Props> chars;
    Runs<int32_t> kerns;
    Runs<__TextStoryModel::Para> paras;
};

// Reads a simple `<text>` (its verbatim `xml` kept for writing back) into text-frame art at the back of `container`;
// false, with nothing made, for any other `<text>`. A font size the host cannot hold is kept only as written, with a
// line in `warnings`.
bool __readSvgText(__HostState& s, pugi::xml_node text, uint64_t container, const std::string& xml,
                   std::vector<std::string>* warnings);
// The element of text-frame art, as the bytes to write; empty for art showing a later frame of a threaded story, as
// the story's first frame writes all of its text. What XML cannot carry of the story is left out with a warning.
std::string __svgTextElement(const __HostState& s, uint64_t art, std::vector<std::string>* warnings = nullptr);
// Whether the story is as it was read (false for one that came from no file).
bool __textStoryUnchangedSinceRead(const __HostState& s, uint64_t story, const HostRealRect& rect);

} // namespace hostsim
