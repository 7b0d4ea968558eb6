// The test's own reading of SVG path geometry and its own squaring walk, independent of the host and the plug-in, so
// that a fault in either cannot hide behind the other.
//
// Points stay in SVG coordinates throughout: the host keeps (x, -y) as float32 and the plug-in reads (h, -v) back in
// double, so in SVG terms the stored values are the nearest float32 of x and y.
#pragma once

#include <string>
#include <vector>

namespace e2e {

struct Point {
    float x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Segment {
    Point anchor, in, out;
    bool operator==(const Segment&) const = default;
};

struct Subpath {
    std::vector<Segment> segments;
    bool closed = false;
    bool operator==(const Subpath&) const = default;
};

// x' = a x + c y + e, y' = b x + d y + f, as SVG's matrix(a b c d e f).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// The subpaths of path data (M, L, H, V, C, Z and their relative forms). Input form: numbers read in double, the
// matrix applied in double, then each coordinate rounded to float32, as the host stores a file it opens. Output form
// (what hostsim saves): numbers read straight as float32, no matrix. An unreadable text gives no subpaths.
std::vector<Subpath> readInput(const std::string& data, const Matrix& matrix = {});
std::vector<Subpath> readOutput(const std::string& data);

// The squaring walk against the page's axes on float32 anchors, pair by pair in double by the plug-in's rule
// (app/panelSquareRule.h), each write rounded to float32 as the host stores it; every handle ends on its anchor. A
// subpath of fewer than two anchors is left as is.
Subpath squaredAgainstPageAxes(const Subpath& subpath);

std::string describe(const std::vector<Subpath>& subpaths);

} // namespace e2e
