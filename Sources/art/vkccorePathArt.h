// The path facade of a public art handle: the closed flag, the number of segment points, and reading and writing
// points by index. The art handle's shared record makes one and owns it; the facade sees the record's slot for its
// host-side art object, so it follows whatever object the record holds at the time of the call.
#pragma once

#include "vkccoreArtboardSegPoint.h"

#include <cstdint>
#include <vector>

namespace vkc::aip {
class Art;
class Path;
} // namespace vkc::aip

namespace vkc::core {

class PathArt {
public:
    // art: the record's slot for its host-side art object, or null; it stays the record's. Takes the host's paint
    // style suite when it is not held yet.
    explicit PathArt(vkc::aip::Art* const* art);
    PathArt(const PathArt&) = delete;
    PathArt& operator=(const PathArt&) = delete;

    // Without a host-side art object, or for art that is no path: false, 0, an empty list, nothing written.
    bool closed() const;
    int segmentCount() const;
    // At most the points there are from start on; none for a count of 0 or less.
    std::vector<ArtboardSegPoint> segments(int16_t start, int16_t count) const;
    // Overwrites points from start on; the number of points never changes. A list too long for the host's 16-bit
    // counts writes nothing.
    void setSegments(int16_t start, const std::vector<ArtboardSegPoint>& points);
    // One point, as segments(index, 1) reads it and setSegments(index, {point}) writes it, without a list: a walk
    // over a path point by point allocates nothing. False, out untouched, when segments(index, 1) would be empty.
    bool segment(int16_t index, ArtboardSegPoint& out) const;
    void setSegment(int16_t index, const ArtboardSegPoint& point);

private:
    vkc::aip::Path* path() const;

    vkc::aip::Art* const* art_ = nullptr;
};

} // namespace vkc::core
