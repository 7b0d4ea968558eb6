// Text art in SVG files. A `<text>` holding only character data and `<tspan>` children of character data, with no
// transform on it or an ancestor, becomes text-frame art with a story of its own:
// - a `tspan` with its own x, y or dy starts a paragraph, unless nothing but white space stands before it (it then
//   places the first line); one marked with the host's `break` attribute ("line", "crlf") ends the line before it
//   with LF or CR LF instead; white-space runs become one space and a line's leading and trailing spaces are dropped,
//   unless xml:space="preserve" says otherwise (every character kept, a line break as a space);
// - where each line is drawn and the attributes of each `tspan` besides its place are kept with the story as read;
// - the rectangle (SVG user space) has its left at x and its top at y - 12 (missing: 0), is 10 wide per character of
//   the longest line (at least 10) and 14 high per line;
// - font-size (a number, "px" allowed, attribute or style) is every character's local font size, font-family its
//   local font when a host font's family is the first family named; on a `tspan` these and a fill "#rgb" or
//   "#rrggbb" are the local attributes of the characters it holds.
// Written back: the element as it was read while the story and rectangle are unchanged and it has one frame; else the
// element's attributes in order (x and y moved to the rectangle) and the story line by line: each line where it was
// drawn (moved with the rectangle; a new line 14 below the one before, `dy="14"`), the first as character data when it
// stands at the element's x and y, each later one as a positioned `tspan` (marked where LF or CR LF ends the line
// before), the `tspan`s read kept where the text under them is unchanged, and font size, font and an RGB or gray fill
// written as `style` on a `tspan` where they differ from what was read. What it cannot write (characters XML cannot
// carry, tspans over changed text, other attributes, kerning, named styles, the thread of a story over several frames,
// each frame then written with the lines it shows) is named in a warning. Text art that came from no file writes x
// and y from its rectangle.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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
    // Where each line was drawn (SVG user space), in story order; nothing where the file said no single number.
    struct Line {
        std::optional<double> x, y;
    };
    std::vector<Line> lines;
    // A tspan's attributes besides its place, over the story text [start, end) it held.
    using Attributes = std::vector<std::pair<std::string, std::string>>;
    struct Look {
        int32_t start = 0, end = 0;
        Attributes attributes;
    };
    std::vector<Look> looks;
};

// Which children of an element stand aside from what it says (the host's metadata in a text).
using __SvgNodeTest = std::function<bool(pugi::xml_node)>;
// Reads a simple `<text>` (its verbatim `xml` kept for writing back), without the children `aside` names, into
// text-frame art at the back of `container`; false, with nothing made, for any other `<text>`. A font size the host
// cannot hold is kept only as written, with a line in `warnings`.
bool __readSvgText(__HostState& s, pugi::xml_node text, const __SvgNodeTest& aside, uint64_t container,
                   const std::string& xml, std::vector<std::string>* warnings);
// The element of text-frame art, as the bytes to write: each frame of a threaded story writes the lines it shows.
// What XML or SVG cannot carry of the story is left out with a warning naming the element. `hostPrefix` is the prefix
// the file gives the host's own namespace.
std::string __svgTextElement(const __HostState& s, uint64_t art, std::vector<std::string>* warnings = nullptr,
                             const std::string& hostPrefix = "hostsim");
// Whether the story is as it was read (false for one that came from no file).
bool __textStoryUnchangedSinceRead(const __HostState& s, uint64_t story, const HostRealRect& rect);

} // namespace hostsim
