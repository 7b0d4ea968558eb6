#include "vkcaipPath.h"

#include "vkcaipArt.h"
#include "vkcaipBezier.h"
#include "vkcaipDocumentScale.h"
#include "vkcaipSuites.h"

#include <algorithm>
#include <vector>

namespace vkc::aip {

namespace {

// The flatness lengths are measured within.
constexpr float kFlatness = 0.01f;

// Clamps into the range the two bounds span, whichever comes first.
int clampSpan(int value, int bound1, int bound2) {
    return std::clamp(value, std::min(bound1, bound2), std::max(bound1, bound2));
}

} // namespace

Path::Path(Art* art) : art_(art) {
    acquireSuite(sAIPath, "AI Path Suite", 10);
    acquireSuite(sAIPathStyle, "AI Path Style Suite", 12);
}

Path::~Path() = default;

HostArtHandle Path::liveHandle() const {
    return art_ && art_->valid() && sAIPath ? art_->handle() : nullptr;
}

int16_t Path::segmentCount() const {
    const HostArtHandle art = liveHandle();
    int16_t count = 0;
    if (!art || sAIPath->getPathSegmentCount(art, &count) != kHostNoErr)
        return 0;
    return count;
}

bool Path::closed() const {
    const HostArtHandle art = liveHandle();
    HostBool closed = 0;
    return art && sAIPath->getPathClosed(art, &closed) == kHostNoErr && closed;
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
    const int first = clampSpan(start, 0, n - 1);
    // Never past the last point: the host has nothing there to give.
    const int taken = std::min(clampSpan(count, 0, n), n - first);
    if (taken <= 0)
        return;
    std::vector<HostPathSegment> records(static_cast<size_t>(taken));
    if (sAIPath->getPathSegments(art, static_cast<int16_t>(first), static_cast<int16_t>(taken), records.data()) !=
        kHostNoErr)
        return;
    const double scale = documentScale();
    for (int i = 0; i < taken; ++i) {
        PathSegPoint& point = out[i];
        point.setFromHost(records[static_cast<size_t>(i)]);
        for (ArtboardPoint* p : {&point.anchor, &point.in, &point.out})
            *p *= scale;
    }
}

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
    curveSegments(static_cast<int16_t>(std::min<int>(index, curves - 1)), 1, ends);
    return new Bezier(ends[0], ends[1]);
}

void Path::setSegments(int16_t start, int16_t count, const PathSegPoint* items) {
    const HostArtHandle art = liveHandle();
    if (!art || !items || count < 0)
        return;
    const double scale = documentScale();
    std::vector<HostPathSegment> records(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        HostPathSegment& record = records[static_cast<size_t>(i)];
        record = items[i].toHost();
        for (HostRealPoint* p : {&record.p, &record.in, &record.out}) {
            p->h = static_cast<float>(p->h / scale);
            p->v = static_cast<float>(p->v / scale);
        }
    }
    sAIPath->setPathSegments(art, start, count, records.data());
}

double Path::area() const {
    const HostArtHandle art = liveHandle();
    float area = 0;
    if (!art || sAIPath->getPathArea(art, &area) != kHostNoErr)
        return 0.0;
    const double scale = documentScale();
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
    style->strokeWidth = static_cast<float>(style->strokeWidth * documentScale());
}

} // namespace vkc::aip
