// Names the SVG reader and writer agree on.
#pragma once

namespace hostsim {

constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr const char* kInkscapeNamespace = "http://www.inkscape.org/namespaces/inkscape";
constexpr const char* kSodipodiNamespace = "http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd";
// The host's own namespace, for what SVG cannot say about art.
constexpr const char* kHostsimNamespace = "urn:orthix:hostsim";

constexpr const char* kLayerLabel = "inkscape:label";
constexpr const char* kGroupMode = "inkscape:groupmode";
constexpr const char* kInsensitive = "sodipodi:insensitive";
// Attribute bits other than selection, and hidden and locked where display and insensitive say something else.
constexpr const char* kHostWord = "hostsim:word";
constexpr const char* kHostClip = "hostsim:clip";

// The artboard of a file that names no size: a US Letter page in points.
constexpr double kDefaultPageWidth = 612.0;
constexpr double kDefaultPageHeight = 792.0;

} // namespace hostsim
