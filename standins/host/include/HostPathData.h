// SVG path data to the host's path records and back. Reading follows the SVG 1.1 path grammar; every point goes
// through the element's transform into host space, (x, y) -> (x, -y), computed in double and stored as float.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "HostGeometry.h"

namespace hostsim {

// An affine map of SVG user space: (x, y) -> (a x + c y + e, b x + d y + f).
struct SvgMatrix {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;
    // This map followed by `outer`.
    SvgMatrix then(const SvgMatrix& outer) const;
    bool isIdentity() const;
};

struct Subpath {
    std::vector<HostPathSegment> segments;
    bool closed = false;
};

struct PathDataResult {
    // Empty when the data draws nothing or the element is dropped.
    std::vector<Subpath> subpaths;
    // Empty when the data was read whole; else what went wrong (a grammar error keeps the subpaths before it).
    std::string warning;
};

// The most anchors a host path holds.
constexpr size_t kHostMaxPathSegments = 32767;

PathDataResult readPathData(std::string_view data, const SvgMatrix& transform = {});

// Numbers separated as SVG separates them: whitespace, one comma, or nothing before a sign or a second point ("1-2",
// "0.5.5"). False at the first thing that is not a number.
bool readNumberList(std::string_view text, std::vector<double>* numbers);

// Absolute path data ("M", "L", "C", "Z") of host subpaths, y flipped back.
std::string writePathData(const std::vector<Subpath>& subpaths);

// The shortest text that reads back as the same float; -0 is written as 0.
std::string formatFloat(float value);
// The same for a double.
std::string formatDouble(double value);

} // namespace hostsim
