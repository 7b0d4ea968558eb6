// Documents as SVG files: what the host opens and saves.
//
// The host holds every point in artboard space: host (h, v) = (x, -y) of the root's user space. Top-level groups
// named by an id or an Inkscape label are layers, and Inkscape layer groups inside them sublayers; runs of other
// top-level elements each become a layer "Layer n". Later elements paint in front, so layers and children are held in
// reverse document order. Groups stay groups with their own transforms; shapes become paths (several subpaths a
// compound path), their points carried through every transform above them into artboard space. Written back, each
// element keeps its transform as it came and a path's points go back into its own user space; a path nothing changed
// is written as its element came, geometry attributes byte for byte. A `<text>` of character data and `<tspan>`s of
// character data, untransformed, becomes text-frame art with a story of its own: written back as it came while the
// story is unchanged, else as its attributes and the story's paragraphs (other attributes of the text are not saved).
//
// What the host cannot model is kept as foreign art, in its place and as it came, with a warning naming what could
// not be read (a unit, a count, a transform that cannot be inverted, a number beyond float32); root children that
// draw nothing are kept aside; comments, processing instructions and the document type stay where they were. What
// SVG cannot say about art (clip groups, attribute bits) travels in the host's own namespace. A file that is not
// well-formed XML, refers to an entity it does not declare, nests elements deeper than kSvgMaxNesting, or gives an
// element one attribute twice, is refused.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Host.h"

namespace hostsim {

// The deepest nesting of elements the reader takes: twice the 256 that libxml2 (under rsvg and xmllint) takes, so
// that every file a renderer shows opens. The levels a save adds (a layer group, metadata, a paragraph) may stand
// past it, so that what the host saves of such a file opens again.
constexpr size_t kSvgMaxNesting = 512;
// The writer indents two spaces a level up to this many levels, so that a deep file does not grow with the square of
// its depth.
constexpr size_t kSvgIndentCap = 16;
// Containers an art's dictionary holds inside one another, itself not counted: deeper ones are neither written nor
// read (the reader's recursion and the file's nesting stay bounded).
constexpr size_t kMaxEntryNesting = 32;
// Values one art's dictionary keeps in a file, at every level together: a container held in several places is written
// once per place, so without a bound a few shared arrays would write a file of any size.
constexpr size_t kMaxArtEntries = size_t(1) << 20;

struct SvgReport {
    std::string error;                 // why nothing was read or written
    std::vector<std::string> warnings; // what was read or written other than asked, one line each; a byte of the
                                       // file that is not UTF-8 is quoted as "\xE9"
};

// A new document, current, read from SVG text or a file; null (and the error) when the text is not an SVG document.
HostDocumentRef readSvg(Host& host, const std::string& text, SvgReport* report = nullptr);
HostDocumentRef readSvgFile(Host& host, const std::string& path, SvgReport* report = nullptr);

// The document as SVG text; empty (and the error) for a document that is not open.
std::string writeSvg(const Host& host, HostDocumentRef document, SvgReport* report = nullptr);
// Written beside the file first and renamed over it, so a failed save leaves no file behind. Whatever the host saves,
// it opens again: a document whose file would nest deeper than the reader takes or be larger than svgFileLimit is
// refused with the error naming the limit, and an existing file stays as it was.
bool writeSvgFile(const Host& host, HostDocumentRef document, const std::string& path, SvgReport* report = nullptr);

// The largest SVG file the host opens or saves: 128 MiB, unless lowered here (0 restores it), as a test does to reach
// the limit without writing 128 MiB.
size_t svgFileLimit(const Host& host);
void setSvgFileLimit(Host& host, size_t bytes);

} // namespace hostsim
