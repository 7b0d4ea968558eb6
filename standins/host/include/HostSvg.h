// Documents as SVG files: what the host opens and saves.
//
// SVG user space is artboard space: host (h, v) = (x, -y). Top-level groups named by an id or an Inkscape label are
// layers, and Inkscape layer groups inside them sublayers; runs of other top-level elements each become a layer
// "Layer n". Later elements paint in front, so layers and children are held in reverse document order. Shapes become
// paths (several subpaths a compound path) with their transforms applied. A `<text>` of character data and `<tspan>`s
// of character data, untransformed, becomes text-frame art with a story of its own: written back as it came while the
// story is unchanged, else as its attributes and the story's paragraphs (other attributes of the text are not saved).
// Elements the host cannot model are kept as foreign art, root children that draw nothing are kept aside, and both are
// written back as they came. What SVG cannot say about art (clip groups, attribute bits) travels in the host's own
// namespace.
#pragma once

#include <string>
#include <vector>

#include "Host.h"

namespace hostsim {

struct SvgReport {
    std::string error;                 // why nothing was read or written
    std::vector<std::string> warnings; // what was read or written other than asked, one line each
};

// A new document, current, read from SVG text or a file; null (and the error) when the text is not an SVG document.
HostDocumentRef readSvg(Host& host, const std::string& text, SvgReport* report = nullptr);
HostDocumentRef readSvgFile(Host& host, const std::string& path, SvgReport* report = nullptr);

// The document as SVG text; empty (and the error) for a document that is not open.
std::string writeSvg(const Host& host, HostDocumentRef document, SvgReport* report = nullptr);
// Written beside the file first and renamed over it, so a failed save leaves no file behind.
bool writeSvgFile(const Host& host, HostDocumentRef document, const std::string& path, SvgReport* report = nullptr);

} // namespace hostsim
