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

} // namespace

PathArt::PathArt(aip::Art* const* art) : art_(art) {
    aip::acquireSuite(aip::sAIPaintStyle, "AI Paint Style Suite", 8);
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
    aip::Path* p = path();
    if (!p || count <= 0)
        return result;
    const aip::ArtboardPoint unread(kUnread, kUnread);
    aip::__FewOrMany<aip::PathSegPoint> read(static_cast<size_t>(count),
                                             aip::PathSegPoint(unread, unread, unread, false));
    p->segments(start, count, read.data());
    for (const aip::PathSegPoint& point : read) {
        if (isUnread(point))
            break;
        result.push_back(wrapArtboardSegPoint(point));
    }
    return result;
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

} // namespace vkc::core
