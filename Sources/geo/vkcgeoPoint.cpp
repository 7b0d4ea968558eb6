/*
 * Coordinate-wise arithmetic where the compound operators assign the plain operator's finished
 * result, plus a polygon test that sends a ray toward greater x and flips a flag at each edge it
 * crosses.
 */
#include "vkcgeoPoint.h"

namespace vkc::geo {

Point::Point() = default;

Point::Point(double x_, double y_) : x(x_), y(y_) {}

Point::~Point() = default;

Point& Point::operator=(const Point& other) {
    x = other.x;
    y = other.y;
    return *this;
}

Point Point::operator+(const Point& other) const {
    return Point(x + other.x, y + other.y);
}

Point& Point::operator+=(const Point& other) {
    return *this = *this + other;
}

Point Point::operator-(const Point& other) const {
    return Point(x - other.x, y - other.y);
}

Point& Point::operator-=(const Point& other) {
    return *this = *this - other;
}

Point Point::offset(double dx, double dy) const {
    return Point(x + dx, y + dy);
}

bool Point::isInsidePolygon(const Point* points, unsigned count) const {
    if (count == 0 || points == nullptr) {
        return false;
    }
    bool inside = false;
    unsigned j = count - 1;
    for (unsigned i = 0; i < count; ++i) {
        const double xi = points[i].x, yi = points[i].y;
        const double xj = points[j].x, yj = points[j].y;
        // A vertex exactly at y counts as not greater, so with y = 5 the edges 0-5 and 5-10 give
        // one crossing, not two. Horizontal edges fail the test, which keeps the divisor nonzero.
        if ((yi > y) != (yj > y)) {
            const double xc = (xj - xi) * (y - yi) / (yj - yi) + xi;
            if (xc > x) {
                inside = !inside;
            }
        }
        j = i;
    }
    return inside;
}

} // namespace vkc::geo
