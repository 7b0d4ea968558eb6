/*
 * Reads and writes a path's points through the host's path suite and works out whether a point
 * lies inside it. Coordinates are multiplied by the document scale on the way in and divided by it
 * on the way out, so callers see scaled values while the host keeps its own. Curve reads are
 * turned into point reads by curveSegments, with the closing curve of a closed path handled apart.
 * The inside test runs from contains through crossingCount to segmentCrossings, which halves each
 * curve until lineCrossing can settle the piece; counts are kept in half units until crossingCount
 * halves the sum.
 */
#include "vkcaipPath.h"

#include "vkcaipArt.h"
#include "vkcaipBezier.h"
#include "vkcaipDocumentScale.h"
#include "vkcaipSuites.h"
#include "vkcaip__FewOrMany.h"
#include "vkcaip__HostFailures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vkc::aip {

namespace {

// The flatness lengths are measured within.
constexpr float kFlatness = 0.01f;

// A curve piece this deep in the halving is taken as straight.
constexpr int kCrossingDepthLimit = 40;
// The flatness tolerance of a piece is the sum of its box's edge magnitudes over this.
constexpr double kFlatnessDivisor = 4e7;
// A one-point path contains a point this close to its anchor in each coordinate.
constexpr double kSinglePointTolerance = 1e-6;

bool finitePoint(const ArtboardPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Clamps into the range the two bounds span, whichever comes first.
int clampSpan(int value, int bound1, int bound2) {
    return std::clamp(value, std::min(bound1, bound2), std::max(bound1, bound2));
}

} // namespace

Path::Path(Art* art) : art_(art) {
    acquireSuite(sAIPath);
    acquireSuite(sAIPathStyle);
}

Path::~Path() = default;

int16_t Path::segmentCount() const {
    const HostArtHandle art = liveHandle();
    int16_t count = 0;
    // liveHandle is null without the suite too, so the test of art below also guards the call;
    // this line just gets the missing suite noted.
    if (!sAIPath)
        __noteHostFailure(kHostSuiteNotFoundErr);
    if (!art || __noteHostFailure(sAIPath->getPathSegmentCount(art, &count)) != kHostNoErr)
        return 0;
    return count;
}

bool Path::closed() const {
    const HostArtHandle art = liveHandle();
    HostBool closed = 0;
    return art && __noteHostFailure(sAIPath->getPathClosed(art, &closed)) == kHostNoErr && closed;
}

bool Path::isGuide() const {
    const HostArtHandle art = liveHandle();
    HostBool guide = 0;
    return art && sAIPath->getPathGuide(art, &guide) == kHostNoErr && guide;
}

int16_t Path::curveCount() const {
    const int16_t count = segmentCount();
    if (closed())
        return count;
    return count > 0 ? static_cast<int16_t>(count - 1) : 0;
}

void Path::segments(int16_t start, int16_t count, PathSegPoint* out) const {
    const HostArtHandle art = liveHandle();
    if (!art || !out)
        return;
    const int n = segmentCount();
    // With 5 points, start 3 and count 4 give first = 3 and taken = min(4, 2) = 2. An empty path
    // gives taken = 0 and leaves before the host is asked.
    const int first = clampSpan(start, 0, n - 1);
    // Never past the last point: the host has nothing there to give.
    const int taken = std::min(clampSpan(count, 0, n), n - first);
    if (taken <= 0)
        return;
    __FewOrMany<HostPathSegment> records(static_cast<size_t>(taken));
    if (__noteHostFailure(sAIPath->getPathSegments(art, static_cast<int16_t>(first), static_cast<int16_t>(taken),
                                                   records.data())) != kHostNoErr)
        return;
    const double scale = documentScale();
    for (int i = 0; i < taken; ++i) {
        PathSegPoint& point = out[i];
        point.setFromHost(records.data()[i]);
        if (scale == 1.0)
            continue; // the common case, and exact either way
        // The control points are absolute coordinates like the anchor, so all three are scaled
        // alike.
        for (ArtboardPoint* p : {&point.anchor, &point.in, &point.out}) {
            p->x *= scale;
            p->y *= scale;
        }
    }
}

// `out` needs room for count + 1 points, as k curves in a row share their inner points. For a
// closed path of 4 points, first 1 and count 2 read points 1 to 3; count 3 reaches the closing
// curve and also reads points 1 to 3, without adding point 0 after them.
void Path::curveSegments(int16_t first, int16_t count, PathSegPoint* out) const {
    const bool isClosed = closed();
    const int curves = curveCount();
    const int r = clampSpan(first, isClosed ? -1 : 0, curves - 1);
    const int k = r == -1 ? 1 : clampSpan(count, 1, curves - r);
    if (isClosed && k == 1 && (r == -1 || r == curves - 1))
        closingCurveSegments(out);
    else if (!isClosed || r + k < curves)
        segments(static_cast<int16_t>(r), static_cast<int16_t>(k + 1), out);
    else
        segments(static_cast<int16_t>(r), static_cast<int16_t>(k), out);
}

void Path::closingCurveSegments(PathSegPoint* out) const {
    const int n = segmentCount();
    // An open path has no closing curve: its last point stands in, through the clamp of segments.
    segments(static_cast<int16_t>(closed() ? n - 1 : n), 1, &out[0]);
    segments(0, 1, &out[1]);
}

Bezier* Path::bezierAt(int16_t index) const {
    const int curves = curveCount();
    if (curves <= 0)
        return nullptr;
    PathSegPoint ends[2];
    // An index past the end gives the last curve. A negative one gives the closing curve of a
    // closed path and the first curve of an open one.
    curveSegments(static_cast<int16_t>(std::min<int>(index, curves - 1)), 1, ends);
    return new Bezier(ends[0], ends[1]);
}

// Unlike segments, this passes start and count to the host unclamped, so the range is the caller's
// to get right.
void Path::setSegments(int16_t start, int16_t count, const PathSegPoint* items) {
    const HostArtHandle art = liveHandle();
    if (!sAIPath)
        __noteHostFailure(kHostSuiteNotFoundErr);
    if (!art || !items || count < 0)
        return;
    const double scale = documentScale();
    __FewOrMany<HostPathSegment> records(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        HostPathSegment& record = records.data()[i];
        record = items[i].toHost();
        if (scale == 1.0)
            continue; // the common case, and exact either way
        // Divides where segments multiplies, so points read and written back land where they were,
        // up to float rounding.
        for (HostRealPoint* p : {&record.p, &record.in, &record.out}) {
            p->h = static_cast<float>(p->h / scale);
            p->v = static_cast<float>(p->v / scale);
        }
    }
    __noteHostFailure(sAIPath->setPathSegments(art, start, count, records.data()));
}

double Path::area() const {
    const HostArtHandle art = liveHandle();
    float area = 0;
    if (!art || sAIPath->getPathArea(art, &area) != kHostNoErr)
        return 0.0;
    const double scale = documentScale();
    // An area grows with the square of the scale: at scale 10, a host area of 3 becomes 300.
    return area * scale * scale;
}

double Path::length() const {
    const HostArtHandle art = liveHandle();
    float length = 0;
    if (!art || sAIPath->getPathLength(art, &length, kFlatness) != kHostNoErr)
        return 0.0;
    return static_cast<float>(length * documentScale());
}

void Path::pathStyle(HostPathStyle* style) const {
    if (!style || !art_ || !art_->valid() || !sAIPathStyle)
        return;
    if (sAIPathStyle->getPathStyle(art_->handle(), style) != kHostNoErr)
        return;
    // Of the whole style only the stroke width is converted; other fields stay as the host gave
    // them.
    style->strokeWidth = static_cast<float>(style->strokeWidth * documentScale());
}

// ---- point in path

bool Path::contains(const ArtboardPoint& point) const {
    if (segmentCount() < 1 || !art_ || !art_->visibleBounds().contains(point))
        return false;
    const int16_t crossings = static_cast<int16_t>(crossingCount(point));
    // Compared with 0 rather than 1 because a path running the other way gives negative counts,
    // and -1 % 2 is -1.
    return crossings % 2 != 0;
}

int Path::crossingCount(const ArtboardPoint& point) const {
    // Nothing bounds the halving for a point that defeats every box test.
    if (!finitePoint(point))
        return 0;
    const int n = segmentCount();
    if (n < 1)
        return 0;
    // A single point is matched by its anchor alone; its control points play no part.
    if (n == 1) {
        PathSegPoint only;
        segments(0, 1, &only);
        return std::fabs(only.anchor.x - point.x) < kSinglePointTolerance &&
                       std::fabs(only.anchor.y - point.y) < kSinglePointTolerance
                   ? 1
                   : 0;
    }
    // For the square (0,0), (2,0), (2,2), (0,2) and the point (1,1), only the left side, running
    // down, lies on the ray: the sum is -2 and the result -1, an odd count, so inside.
    int sum = 0;
    const int curves = curveCount();
    for (int i = 0; i < curves; ++i) {
        PathSegPoint ends[2];
        curveSegments(static_cast<int16_t>(i), 1, ends);
        sum += segmentCrossings(ends[0], ends[1], point, 0);
    }
    return sum / 2;
}

int Path::segmentCrossings(const PathSegPoint& p0, const PathSegPoint& p1, const ArtboardPoint& point, int depth) {
    const ArtboardPoint& a = p0.anchor;
    const ArtboardPoint& b = p0.out;
    const ArtboardPoint& c = p1.in;
    const ArtboardPoint& d = p1.anchor;
    if (depth == 0 && !(finitePoint(a) && finitePoint(b) && finitePoint(c) && finitePoint(d)))
        return 0;
    // A Bezier curve stays within the box of its four points, so a point above, below or left of
    // that box has no crossing on its ray.
    const double ymin = std::min({a.y, b.y, c.y, d.y}), ymax = std::max({a.y, b.y, c.y, d.y});
    if (point.y < ymin || point.y > ymax)
        return 0;
    const double xmin = std::min({a.x, b.x, c.x, d.x}), xmax = std::max({a.x, b.x, c.x, d.x});
    if (xmin > point.x)
        return 0;
    // With the whole piece to the left of the point, its bends cancel out and the net crossing
    // depends on its two ends, so the chord gives the same count.
    if (point.x > xmax || depth >= kCrossingDepthLimit)
        return lineCrossing(p0, p1, point);
    const double box = std::fabs(xmin) + std::fabs(xmax) + std::fabs(ymin) + std::fabs(ymax);
    // All four points are at the origin. The tolerance would be 0 and could not be met, and the
    // halving would double its calls down to the depth limit.
    if (box == 0.0)
        return 0;
    // The tolerance grows with the coordinates: a box from (0,0) to (1000,1000) sums to 2000 and
    // gives 0.00005.
    const double tol = box / kFlatnessDivisor;
    // Ends that coincide leave no chord to measure against and would make the division by len
    // below fail, so such a loop is flat only once its box is tiny.
    if (a == d) {
        if (tol > xmax - xmin && tol > ymax - ymin)
            return lineCrossing(p0, p1, point);
    } else {
        const double len = a.distanceTo(d);
        const double cs = (d.x - a.x) / len, sn = (d.y - a.y) / len;
        // Projects the points on the chord's direction and on its normal. The piece counts as
        // straight when the control points lie in order along the chord and within tol of it; the
        // order is strict, so a control point on its own anchor leads to another halving.
        auto along = [&](const ArtboardPoint& q) { return q.x * cs + q.y * sn; };
        auto across = [&](const ArtboardPoint& q) { return q.x * sn - q.y * cs; };
        const double pa = along(a), pb = along(b), pc = along(c), pd = along(d);
        const bool monotone = (pa < pb && pb < pc && pc < pd) || (pa > pb && pb > pc && pc > pd);
        if (monotone && std::fabs(across(d) - across(b)) < tol && std::fabs(across(d) - across(c)) < tol)
            return lineCrossing(p0, p1, point);
    }
    // Halve at t = 0.5 and count both halves.
    const ArtboardPoint middle = (a + b * 3.0 + c * 3.0 + d) / 8.0;
    // Copying p0 and p1 keeps the outer anchors; only the control points facing the cut change. In
    // one coordinate, 0, 0, 8, 8 splits into 0, 0, 2, 4 and 4, 6, 8, 8.
    PathSegPoint left = p0;
    left.out = (a + b) / 2.0;
    PathSegPoint mid;
    mid.in = (a + b * 2.0 + c) / 4.0;
    mid.anchor = middle;
    mid.out = (b + c * 2.0 + d) / 4.0;
    PathSegPoint right = p1;
    right.in = (c + d) / 2.0;
    return segmentCrossings(mid, right, point, depth + 1) + segmentCrossings(left, mid, point, depth + 1);
}

int Path::lineCrossing(const PathSegPoint& p0, const PathSegPoint& p1, const ArtboardPoint& point) {
    const ArtboardPoint& a = p0.anchor;
    const ArtboardPoint& b = p1.anchor;
    if (a.y == b.y)
        return 0;
    int r = 0;
    if (a.y < b.y) {
        if (!(a.y <= point.y && point.y <= b.y))
            return 0;
        r = 2;
    } else {
        if (!(b.y <= point.y && point.y <= a.y))
            return 0;
        r = -2;
    }
    // A ray through a shared anchor meets both neighbouring pieces. Counting half for each gives
    // one crossing when the path runs on (1 + 1 = 2) and none where it turns back (1 - 1 = 0).
    if (point.y == a.y || point.y == b.y)
        r /= 2;
    if (std::min(a.x, b.x) > point.x)
        return 0;
    if (std::max(a.x, b.x) < point.x)
        return r;
    // Solves for x at the point's height: from (0,0) to (4,2) with the point (3,1), xi is 2 and
    // the piece counts 2. A point exactly on the line counts 0.
    const double xi = (a.x - b.x) / (a.y - b.y) * (point.y - b.y) + b.x;
    return point.x > xi ? r : 0;
}

} // namespace vkc::aip
