// SVG path data to the host's path records and back. Reading follows the SVG 1.1 path grammar; every point goes
// through the element's transform into host space, (x, y) -> (x, -y), computed in double and stored as float. Writing
// goes back through the inverse into the element's own user space.
#pragma once

#include <optional>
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
    bool isFinite() const;
    // False for a map that cannot be undone (it folds the plane onto a line or a point) or whose inverse overflows.
    bool inverse(SvgMatrix* out) const;
    bool operator==(const SvgMatrix&) const = default;
};

// An SVG transform list ("translate(10) rotate(30 10 10)"; the rightmost applies first); false for a text that is
// no such list or a map beyond double range.
bool readTransform(std::string_view text, SvgMatrix* out);

struct Subpath {
    std::vector<HostPathSegment> segments;
    bool closed = false;
};

struct PathDataResult {
    // Empty when the data draws nothing or the host cannot hold it.
    std::vector<Subpath> subpaths;
    // Empty when the data was read whole; else why not: a grammar error or a number beyond double range (the
    // subpaths before it are kept), a point beyond float32 range in the host, a subpath longer than a host path.
    std::string warning;
};

// The most anchors a host path holds.
constexpr size_t kHostMaxPathSegments = 32767;

PathDataResult readPathData(std::string_view data, const SvgMatrix& transform = {});

// Numbers separated as SVG separates them: whitespace, one comma, or nothing before a sign or a second point ("1-2",
// "0.5.5"). False at the first thing that is not a number.
bool readNumberList(std::string_view text, std::vector<double>* numbers);

// Absolute path data ("M", "L", "C", "Z") of host subpaths in the user space that `toHost` maps into the host. Each
// number is the shortest text of a float32, or, where `toHost` turns or scales so that none reads back as the host's
// point, the fewest more digits that do; the data reads back through `toHost` as the same anchors (a closed subpath
// whose last anchor lies on its first keeps both). Nothing when `toHost` cannot be inverted or a point leaves
// float32 range.
std::optional<std::string> writePathData(const std::vector<Subpath>& subpaths, const SvgMatrix& toHost = {});

// The shortest text that reads back as the same float; -0 is written as 0.
std::string formatFloat(float value);
// The same for a double.
std::string formatDouble(double value);

} // namespace hostsim
