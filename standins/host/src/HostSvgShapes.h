// What the reader decides and the writer must agree with: SVG's basic shapes as the reader draws them (the writer keeps
// a changed shape its own element where that element still draws it), and how deep the reader lets elements nest.
#pragma once

#include <cstddef>
#include <string>

#include <pugixml.hpp>

namespace hostsim {

// Path data drawing the shape `name` (rect, circle, ellipse, line, polyline or polygon) from its attributes, in its
// own user space; empty with `problem` set when the host cannot read them.
std::string __svgShapeData(pugi::xml_node element, const std::string& name, std::string* problem);

// The reader's limit on nesting, which the writer holds its document to, so that what the host saves it opens again.
// Called on each element in document order with its depth (0 for the root): why the element stands too deep
// ("elements nest deeper than 512 levels"), else empty.
class __SvgNesting {
public:
    std::string operator()(pugi::xml_node n, size_t depth);

private:
    bool topIsLayer_ = false; // whether the current root child is read as a layer
};
// Why the document's elements nest deeper than the reader takes; empty when they do not.
std::string __svgTooDeep(const pugi::xml_document& xml);

} // namespace hostsim
