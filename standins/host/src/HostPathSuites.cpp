// "AI Path Suite" 10, "AI Path Style Suite" 12 and "AI Transform Art Suite" 2 over the art of the documents.
//
// Paths: a segment range must satisfy 0 <= start, 0 <= count and start + count <= the segment count, else the entry
// answers kHostOutOfRangeErr and reads or writes nothing; writing never adds points, and the records are kept exactly
// as written. Art that is no path answers kHostWrongArtTypeErr. Area is signed, positive counter-clockwise in host
// coordinates (y up), an open path closed by a straight line from its last anchor to its first. Length is the arc
// length of the curves (a closed path's closing curve included), within the flatness asked for.
//
// Path styles: fill and stroke in use as "AI Art Suite" entries 23 and 24 answer; the stroke width is the art's
// effective `stroke-width` (inherited, 1 when nobody says).
//
// Transforms, in host coordinates: under flag 0x1 each point of every path in the art's subtree becomes
// (a x + c y + tx, b x + d y + ty), computed in double and stored as float; a symbol instance composes the matrix
// onto its own, placed, raster and text-frame art take the bounds of their moved corners, foreign art stays. Under
// flag 0x10 every stroked path of the subtree gets its effective stroke width times the line scale as its own
// `stroke-width`. Other bits are only logged.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "HostArtModelBuild.h"
#include "HostState.h"

namespace hostsim {

namespace {

constexpr const char* kPaths = "AI Path Suite";
constexpr int32_t kPathsVersion = 10;
constexpr const char* kPathStyles = "AI Path Style Suite";
constexpr int32_t kPathStylesVersion = 12;
constexpr const char* kTransforms = "AI Transform Art Suite";
constexpr int32_t kTransformsVersion = 2;

// Runs an entry on a live path: dead art answers kHostDeadHandleErr, other art kHostWrongArtTypeErr.
template <class Body> HostErr onPath(int entry, std::initializer_list<HostArg> args, HostArtHandle art, Body&& body) {
    return runEntry(kPaths, kPathsVersion, entry, args, [&](__HostState& s) -> HostErr {
        __HostArt* a = s.model.art(handleId(art));
        if (!a)
            return kHostDeadHandleErr;
        return a->type == kHostPathArt ? body(*a) : kHostWrongArtTypeErr;
    });
}

bool inRange(const __HostArt& path, int16_t start, int16_t count) {
    return start >= 0 && count >= 0 && size_t(start) + size_t(count) <= path.segments.size();
}

HostErr getPathSegmentCount(HostArtHandle art, int16_t* count) {
    return onPath(0, {art}, art, [&](const __HostArt& a) {
        if (!count)
            return kHostBadParameterErr;
        *count = int16_t(a.segments.size());
        return kHostNoErr;
    });
}

HostErr getPathSegments(HostArtHandle art, int16_t start, int16_t count, HostPathSegment* segments) {
    return onPath(2, {art, start, count}, art, [&](const __HostArt& a) {
        if (!inRange(a, start, count))
            return kHostOutOfRangeErr;
        if (count && !segments)
            return kHostBadParameterErr;
        std::copy_n(a.segments.begin() + start, count, segments);
        return kHostNoErr;
    });
}

HostErr setPathSegments(HostArtHandle art, int16_t start, int16_t count, const HostPathSegment* segments) {
    return onPath(3, {art, start, count}, art, [&](__HostArt& a) {
        if (!inRange(a, start, count))
            return kHostOutOfRangeErr;
        if (count && !segments)
            return kHostBadParameterErr;
        std::copy_n(segments, count, a.segments.begin() + start);
        return kHostNoErr;
    });
}

HostErr getPathClosed(HostArtHandle art, HostBool* closed) {
    return onPath(6, {art}, art, [&](const __HostArt& a) {
        if (!closed)
            return kHostBadParameterErr;
        *closed = a.closed ? 1 : 0;
        return kHostNoErr;
    });
}

HostErr getPathGuide(HostArtHandle art, HostBool* guide) {
    return onPath(8, {art}, art, [&](const __HostArt& a) {
        if (!guide)
            return kHostBadParameterErr;
        *guide = a.guide ? 1 : 0;
        return kHostNoErr;
    });
}

// ---- area and length of the curves a path runs through

struct Point {
    double x, y;
};

Point at(const HostRealPoint& p) {
    return Point{p.h, p.v};
}

double distance(const Point& a, const Point& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

struct Cubic {
    Point p0, p1, p2, p3;
};

// The curves of the path, the closing curve of a closed path last.
std::vector<Cubic> curves(const __HostArt& path) {
    const std::vector<HostPathSegment>& s = path.segments;
    std::vector<Cubic> out;
    const size_t n = s.size();
    const size_t count = n < 2 ? 0 : path.closed ? n : n - 1;
    for (size_t i = 0; i < count; ++i) {
        const HostPathSegment& from = s[i];
        const HostPathSegment& to = s[(i + 1) % n];
        out.push_back(Cubic{at(from.p), at(from.out), at(to.in), at(to.p)});
    }
    return out;
}

// The integral of (x dy - y dx) / 2 along the cubic, exactly: x and y are cubics in t, so the integrand is a
// polynomial of degree 5.
double areaUnder(const Cubic& c) {
    auto coefficients = [](double p0, double p1, double p2, double p3) {
        return std::array<double, 4>{p0, 3.0 * (p1 - p0), 3.0 * (p0 - 2.0 * p1 + p2), -p0 + 3.0 * p1 - 3.0 * p2 + p3};
    };
    const std::array<double, 4> x = coefficients(c.p0.x, c.p1.x, c.p2.x, c.p3.x);
    const std::array<double, 4> y = coefficients(c.p0.y, c.p1.y, c.p2.y, c.p3.y);
    std::array<double, 6> integrand{};
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 1; j < 4; ++j) {
            // x_i t^i * j y_j t^(j-1) - y_i t^i * j x_j t^(j-1)
            integrand[i + j - 1] += double(j) * (x[i] * y[j] - y[i] * x[j]);
        }
    double sum = 0.0;
    for (size_t k = 0; k < integrand.size(); ++k)
        sum += integrand[k] / double(k + 1);
    return sum / 2.0;
}

double pathArea(const __HostArt& path) {
    double area = 0.0;
    for (const Cubic& c : curves(path))
        area += areaUnder(c);
    if (!path.closed && path.segments.size() > 1) {
        const Point last = at(path.segments.back().p), first = at(path.segments.front().p);
        area += (last.x * first.y - first.x * last.y) / 2.0;
    }
    return area;
}

Point midpoint(const Point& a, const Point& b) {
    return Point{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

// Halves the cubic until its control polygon lies within `tolerance` of its chord; a piece then measures
// (2 chord + polygon) / 3, exact for a straight piece.
double lengthOf(const Cubic& c, double tolerance, int depth) {
    const double chord = distance(c.p0, c.p3);
    const double polygon = distance(c.p0, c.p1) + distance(c.p1, c.p2) + distance(c.p2, c.p3);
    if (polygon - chord <= tolerance || depth >= 24)
        return (2.0 * chord + polygon) / 3.0;
    const Point a = midpoint(c.p0, c.p1), b = midpoint(c.p1, c.p2), d = midpoint(c.p2, c.p3);
    const Point e = midpoint(a, b), f = midpoint(b, d), mid = midpoint(e, f);
    return lengthOf(Cubic{c.p0, a, e, mid}, tolerance / 2.0, depth + 1) +
           lengthOf(Cubic{mid, f, d, c.p3}, tolerance / 2.0, depth + 1);
}

HostErr getPathArea(HostArtHandle art, float* area) {
    return onPath(13, {art}, art, [&](const __HostArt& a) {
        if (!area)
            return kHostBadParameterErr;
        *area = float(pathArea(a));
        return kHostNoErr;
    });
}

HostErr getPathLength(HostArtHandle art, float* length, float flatness) {
    return onPath(14, {art, flatness}, art, [&](const __HostArt& a) {
        if (!length || !(flatness > 0.0f) || !std::isfinite(flatness))
            return kHostBadParameterErr;
        double sum = 0.0;
        for (const Cubic& c : curves(a))
            sum += lengthOf(c, double(flatness) / 100.0, 0);
        *length = float(sum);
        return kHostNoErr;
    });
}

// ---- path styles

HostErr getPathStyle(HostArtHandle art, HostPathStyle* style) {
    return runEntry(kPathStyles, kPathStylesVersion, 0, {art}, [&](__HostState& s) -> HostErr {
        const uint64_t id = handleId(art);
        if (!s.model.art(id))
            return kHostDeadHandleErr;
        if (!style)
            return kHostBadParameterErr;
        style->fillPaint = __hasPaint(s.model, id, "fill") ? 1 : 0;
        style->strokePaint = __hasPaint(s.model, id, "stroke") ? 1 : 0;
        style->strokeWidth = __strokeWidth(s.model, id);
        return kHostNoErr;
    });
}

// ---- transforms

bool finite(const HostRealMatrix& m) {
    for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        if (!std::isfinite(v))
            return false;
    return true;
}

HostErr transformArt(HostArtHandle art, const HostRealMatrix* matrix, float lineScale, int32_t flags) {
    HostArg matrixArg = matrix ? HostArg(*matrix) : HostArg(nullptr);
    return runEntry(kTransforms, kTransformsVersion, 0, {art, matrixArg, lineScale, flags}, [&](__HostState& s) {
        if (!s.model.art(handleId(art)))
            return kHostDeadHandleErr;
        if (!matrix || ((flags & kHostTransformObjects) && !finite(*matrix)) ||
            ((flags & kHostTransformStrokeWidths) && !(std::isfinite(lineScale) && lineScale >= 0.0f)))
            return kHostBadParameterErr;
        __transformArt(s.model, handleId(art), *matrix, lineScale, flags);
        return kHostNoErr;
    });
}

} // namespace

void installPathSuites(Host& host) {
    HostAIPathSuite paths{};
    paths.getPathSegmentCount = &getPathSegmentCount;
    paths.getPathSegments = &getPathSegments;
    paths.setPathSegments = &setPathSegments;
    paths.getPathClosed = &getPathClosed;
    paths.getPathGuide = &getPathGuide;
    paths.getPathArea = &getPathArea;
    paths.getPathLength = &getPathLength;
    host.installSuite(kPaths, kPathsVersion, paths);

    HostAIPathStyleSuite pathStyles{};
    pathStyles.getPathStyle = &getPathStyle;
    host.installSuite(kPathStyles, kPathStylesVersion, pathStyles);

    HostAITransformArtSuite transforms{};
    transforms.transformArt = &transformArt;
    host.installSuite(kTransforms, kTransformsVersion, transforms);
}

} // namespace hostsim
