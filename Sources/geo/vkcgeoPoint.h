// Platform-neutral point of two doubles; y grows downward.
#pragma once

namespace vkc::geo {

class Point {
public:
    Point();
    Point(double x, double y);
    Point(const Point& other) = default;

    virtual ~Point();
    virtual Point& operator=(const Point& other);
    virtual Point operator+(const Point& other) const;
    virtual Point& operator+=(const Point& other);
    virtual Point operator-(const Point& other) const;
    virtual Point& operator-=(const Point& other);
    // A new point; this one is unchanged.
    virtual Point offset(double dx, double dy) const;
    // Even-odd rule; the polygon closes implicitly and may run either way round.
    virtual bool isInsidePolygon(const Point* points, unsigned count) const;

    double x = 0;
    double y = 0;
};

} // namespace vkc::geo
