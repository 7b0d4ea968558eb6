// SVG's basic shapes as the reader draws them, shared with the writer, which keeps a changed shape its own element
// where that element still draws it.
#pragma once

#include <string>

#include <pugixml.hpp>

namespace hostsim {

// Path data drawing the shape `name` (rect, circle, ellipse, line, polyline or polygon) from its attributes, in its
// own user space; empty with `problem` set when the host cannot read them.
std::string __svgShapeData(pugi::xml_node element, const std::string& name, std::string* problem);

} // namespace hostsim
