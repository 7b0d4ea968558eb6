// The squaring command's mode-0 walk written out plainly, on the anchors of one path as the host keeps them (float32,
// the artboard reading (h, -v)): what orthix_bench sets against the plug-in and what the scale anchor squares with.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

namespace squarewalk {

// One pair against the page's axes, on artboard values: a pair within 22.5 degrees of the horizontal shares the mean
// y, one within 22.5 degrees of the vertical the mean x; a diagonal or short pair stays.
inline void squarePair(double& ax, double& ay, double& bx, double& by) {
    if (std::fabs(bx - ax) < 0.5 && std::fabs(by - ay) < 0.5)
        return;
    double degrees = -std::atan2(by - ay, bx - ax) * (180.0 / std::numbers::pi);
    if (degrees < 0)
        degrees += 360.0;
    const int sector = int((degrees + 22.5) / 45.0);
    if (sector % 4 == 0)
        ay = by = (by + ay) * 0.5;
    else if (sector % 4 == 2)
        ax = bx = (bx + ax) * 0.5;
}

// The pair ending at each anchor, the closing pair first on a closed path; each write as the host keeps it, and each
// pair starting from the unrounded point the pair before it left. `Point` has float members h and v.
template <class Point> void walkAnchors(std::vector<Point>& anchors, bool closed) {
    const int n = int(anchors.size());
    if (n < 2)
        return;
    const Point first = anchors[size_t(closed ? n - 1 : 0)];
    double ax = first.h, ay = -double(first.v);
    for (int i = closed ? 0 : 1; i < n; ++i) {
        double bx = anchors[size_t(i)].h, by = -double(anchors[size_t(i)].v);
        squarePair(ax, ay, bx, by);
        anchors[size_t(i)] = {float(bx), float(-by)};
        anchors[size_t(i == 0 ? n - 1 : i - 1)] = {float(ax), float(-ay)};
        ax = bx;
        ay = by;
    }
}

} // namespace squarewalk
