#include "vkcaipPath.h"

namespace vkc::aip {

Path::Path(Art* art) : art_(art) {}

Path::~Path() = default;

int16_t Path::segmentCount() const {
    return 0;
}

bool Path::closed() const {
    return false;
}

bool Path::isGuide() const {
    return false;
}

int16_t Path::curveCount() const {
    const int16_t count = segmentCount();
    if (closed())
        return count;
    return count > 0 ? static_cast<int16_t>(count - 1) : 0;
}

void Path::segments(int16_t, int16_t, PathSegPoint*) const {}

void Path::curveSegments(int16_t, int16_t, PathSegPoint*) const {}

void Path::closingCurveSegments(PathSegPoint*) const {}

Bezier* Path::bezierAt(int16_t) const {
    return nullptr;
}

void Path::setSegments(int16_t, int16_t, const PathSegPoint*) {}

double Path::area() const {
    return 0.0;
}

double Path::length() const {
    return 0.0;
}

void Path::pathStyle(HostPathStyle*) const {}

} // namespace vkc::aip
