// Names the SVG reader and writer agree on.
#pragma once

namespace hostsim {

constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr const char* kInkscapeNamespace = "http://www.inkscape.org/namespaces/inkscape";
constexpr const char* kSodipodiNamespace = "http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd";
// The host's own namespace, for what SVG cannot say about art.
constexpr const char* kHostsimNamespace = "urn:hostsim";

// The namespaces whose names the host reads and writes, each with the prefix it is usually given. Their names are
// spelt here with that prefix; a file may bind it to something else, so they are matched by namespace, and written
// with another prefix where the file uses the usual one for another namespace.
struct SvgOwnNamespace {
    const char* prefix;
    const char* uri;
};
constexpr SvgOwnNamespace kSvgOwnNamespaces[] = {
    {"inkscape", kInkscapeNamespace}, {"sodipodi", kSodipodiNamespace}, {"hostsim", kHostsimNamespace}};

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
