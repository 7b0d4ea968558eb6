// The squaring command's mode-0 walk written out plainly, on the anchors of one path as the host keeps them (float32,
// the artboard reading (h, -v)): what orthix_bench sets against the plug-in and what the scale anchor squares with.
// Each pair is squared by the plug-in's own rule (app/panelSquareRule.h); the walk around it is this program's.
#pragma once

#include "panelSquareRule.h"

#include <vector>

namespace squarewalk {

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
        panel::squarePair(ax, ay, bx, by);
        anchors[size_t(i)] = {float(bx), float(-by)};
        anchors[size_t(i == 0 ? n - 1 : i - 1)] = {float(ax), float(-ay)};
        ax = bx;
        ay = by;
    }
}

} // namespace squarewalk
