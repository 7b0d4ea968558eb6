#include "vkccorePathArt.h"

#include "vkcaipArt.h"
#include "vkcaipPath.h"
#include "vkcaipPathSegPoint.h"
#include "vkcaipSuites.h"
#include "vkcaip__FewOrMany.h"

#include <cmath>
#include <limits>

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

} // namespace

PathArt::PathArt(aip::Art* const* art) : art_(art) {
    aip::acquireSuite(aip::sAIPaintStyle);
}

aip::Path* PathArt::path() const {
    aip::Art* art = art_ ? *art_ : nullptr;
    return art ? art->path() : nullptr;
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
    bool found = false;
    readPoints(path(), index, 1, [&](const aip::PathSegPoint& point) {
        // The public members are what counts; the implementation catches up at its next use.
        out.anchor.x = point.anchor.x;
        out.anchor.y = point.anchor.y;
        out.in.x = point.in.x;
        out.in.y = point.in.y;
        out.out.x = point.out.x;
        out.out.y = point.out.y;
        out.corner = point.corner;
        found = true;
    });
    return found;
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
    // The point's own working copy is the one record the host needs: nothing to gather.
    if (aip::Path* p = path())
        p->setSegments(index, 1, &artboardSegPointImpl(point));
}

} // namespace vkc::core
