#include "vkccorePathArt.h"

#include "vkcaipArt.h"
#include "vkcaipDocumentScale.h"
#include "vkcaipPath.h"
#include "vkcaipPathSegPoint.h"
#include "vkcaipSuites.h"
#include "vkcaip__FewOrMany.h"

#include <cmath>
#include <limits>
#include <utility>

namespace vkc::core {

namespace {

// Points the host leaves alone keep this in all three places; no real point has it.
constexpr double kUnread = std::numeric_limits<double>::max();
constexpr double kUnreadTolerance = 2.220446049250313e-15;

bool isUnread(const aip::ArtboardPoint& p) {
    const double tol = kUnreadTolerance * std::max(std::fabs(p.x), std::fabs(p.y));
    return std::fabs(p.x - kUnread) <= tol && std::fabs(p.y - kUnread) <= tol;
}

bool isUnread(const aip::PathSegPoint& p) {
    return isUnread(p.anchor) && isUnread(p.in) && isUnread(p.out);
}

// Hands each point the host gives from start on, at most count, to take, in order.
template <class Take> void readPoints(aip::Path* p, int16_t start, int16_t count, Take take) {
    if (!p || count <= 0)
        return;
    const aip::ArtboardPoint unread(kUnread, kUnread);
    aip::__FewOrMany<aip::PathSegPoint> read(static_cast<size_t>(count),
                                             aip::PathSegPoint(unread, unread, unread, false));
    p->segments(start, count, read.data());
    for (const aip::PathSegPoint& point : read) {
        if (isUnread(point))
            break;
        take(point);
    }
}

// The path object of the art a handle refers to; inline, as the one-point reads and writes ask it each time.
inline aip::Path* pathOf(aip::Art* const* handle) {
    aip::Art* art = handle ? *handle : nullptr;
    return art ? art->pathObject() : nullptr;
}

// One point of a host record in artboard units, and back, each coordinate as the point classes convert it.
inline void fromHost(const HostRealPoint& from, double scale, ArtboardPoint& to) {
    to.x = from.h * scale;
    to.y = -static_cast<double>(from.v) * scale;
}

inline HostRealPoint toHost(const ArtboardPoint& from, double scale) {
    return {static_cast<float>(static_cast<float>(from.x) / scale),
            static_cast<float>(static_cast<float>(-from.y) / scale)};
}

} // namespace

PathArt::PathArt(aip::Art* const* art) : art_(art) {
    aip::acquireSuite(aip::sAIPaintStyle);
}

aip::Path* PathArt::path() const {
    return pathOf(art_);
}

bool PathArt::closed() const {
    aip::Path* p = path();
    return p && p->closed();
}

int PathArt::segmentCount() const {
    aip::Path* p = path();
    return p ? p->segmentCount() : 0;
}

std::vector<ArtboardSegPoint> PathArt::segments(int16_t start, int16_t count) const {
    std::vector<ArtboardSegPoint> result;
    readPoints(path(), start, count,
               [&](const aip::PathSegPoint& point) { result.push_back(wrapArtboardSegPoint(point)); });
    return result;
}

bool PathArt::segment(int16_t index, ArtboardSegPoint& out) const {
    // Straight from the host's record into the public members, which are what counts; the point's working copy
    // catches up at its next use. Point by point, without a loop: a read costs little more than the host's call.
    aip::Path* p = pathOf(art_);
    HostPathSegment record;
    if (!p || !p->segmentRecord(index, record))
        return false;
    const double scale = aip::documentScale();
    fromHost(record.p, scale, out.anchor);
    fromHost(record.in, scale, out.in);
    fromHost(record.out, scale, out.out);
    out.corner = record.corner != 0;
    return true;
}

void PathArt::setSegments(int16_t start, const std::vector<ArtboardSegPoint>& points) {
    aip::Path* p = path();
    if (!p || points.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
        return;
    aip::__FewOrMany<aip::PathSegPoint> items(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        items.data()[i] = artboardSegPointImpl(points[i]);
    p->setSegments(start, static_cast<int16_t>(items.size()), items.data());
}

void PathArt::setSegment(int16_t index, const ArtboardSegPoint& point) {
    // Straight from the public members into the host's record, converted as the point's working copy would be.
    aip::Path* p = pathOf(art_);
    if (!p)
        return;
    const double scale = aip::documentScale();
    HostPathSegment record;
    record.p = toHost(point.anchor, scale);
    record.in = toHost(point.in, scale);
    record.out = toHost(point.out, scale);
    record.corner = point.corner ? 1 : 0;
    p->setSegmentRecord(index, record);
}

} // namespace vkc::core
