// The host-side path object of one art object: its segment points, curves, closed and guide flags, area, length
// and path style. Made by the art object on first request, for any art type, and owned by it.
// Art of another type, a disposed art or a refusing host give no points, 0 and false.
#pragma once

#include "HostLayerSuites.h"
#include "vkcaipArt.h"
#include "vkcaipPathSegPoint.h"
#include "vkcaipSuites.h"
#include "vkcaip__HostFailures.h"

#include <cstdint>

struct HostPathStyle;

namespace vkc::aip {

class Bezier;

class Path {
public:
    // Stores the art, which stays the caller's.
    explicit Path(Art* art);
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;
    ~Path();

    Art* art() const { return art_; }

    int16_t segmentCount() const;
    bool closed() const;
    bool isGuide() const;
    // A closed path has one curve per segment point, an open one a curve fewer (none without points).
    int16_t curveCount() const;
    // Fills out[0 ..) from the point at start on (start brought into the path), at most count points and never past
    // the last; elements not read, or all when the host refuses, stay as they were.
    void segments(int16_t start, int16_t count, PathSegPoint* out) const;
    // The points that curves first .. first + count - 1 run through; curve -1 of a closed path is its closing curve.
    void curveSegments(int16_t first, int16_t count, PathSegPoint* out) const;
    // The last point and the first: the ends of the closing curve (two elements).
    void closingCurveSegments(PathSegPoint* out) const;
    // A new curve the caller owns; null when there is none.
    Bezier* bezierAt(int16_t index) const;
    // Writes count points from start on; the number of points never changes.
    void setSegments(int16_t start, int16_t count, const PathSegPoint* items);
    // One point as segments(index, 1) reads it and setSegments(index, 1, ...) writes it, but straight between the
    // caller's record and the host, in the host's coordinates (unscaled): for walks point by point. False, out
    // untouched, when segments would leave its element as it was. Inline: a squaring reads or writes one point per
    // anchor, so a call of its own would be a good part of what the framework adds to the host's calls.
    bool segmentRecord(int16_t index, HostPathSegment& out) const {
        const HostArtHandle art = liveHandle();
        if (!art)
            return false;
        const HostAIPathSuite* suite = sAIPath;
        int16_t n = 0;
        if (__noteHostFailure(suite->getPathSegmentCount(art, &n)) != kHostNoErr || n <= 0)
            return false;
        const int16_t at = index < 0 ? int16_t(0) : index >= n ? int16_t(n - 1) : index;
        HostPathSegment record;
        if (__noteHostFailure(suite->getPathSegments(art, at, 1, &record)) != kHostNoErr)
            return false;
        out = record;
        return true;
    }
    void setSegmentRecord(int16_t index, const HostPathSegment& record) {
        const HostAIPathSuite* suite = sAIPath;
        if (!suite) {
            __noteHostFailure(kHostSuiteNotFoundErr);
            return;
        }
        if (const HostArtHandle art = art_ && art_->valid() ? art_->hostHandle() : nullptr)
            __noteHostFailure(suite->setPathSegments(art, index, 1, &record));
    }
    double area() const;
    double length() const;
    // Leaves the record untouched when the host gives no style.
    void pathStyle(HostPathStyle* style) const;

    // Inside by the even-odd rule, within the visible bounds. Open paths count over their own curves only.
    bool contains(const ArtboardPoint& point) const;
    // Signed crossings of a ray from the point towards decreasing x with every curve, halved; 0 for a point that is
    // not finite.
    int crossingCount(const ArtboardPoint& point) const;
    // Half units (+2 a full crossing running towards increasing y, -2 towards decreasing y, +-1 at the end of a
    // straight piece) of the curve from p0's anchor to p1's; 0 for a curve with a coordinate that is not finite.
    static int segmentCrossings(const PathSegPoint& p0, const PathSegPoint& p1, const ArtboardPoint& point,
                                int depth = 0);
    // Half units of the straight piece from p0's anchor to p1's.
    static int lineCrossing(const PathSegPoint& p0, const PathSegPoint& p1, const ArtboardPoint& point);

private:
    // The art's host handle while the art is valid and the suite held; null otherwise.
    HostArtHandle liveHandle() const { return art_ && art_->valid() && sAIPath ? art_->hostHandle() : nullptr; }

    Art* art_ = nullptr;
};

} // namespace vkc::aip
