// Platform-neutral size of two doubles; either may be negative.
#pragma once

#include "vkcgeoAngle.h"

namespace vkc::geo {

class Size {
public:
    Size();
    Size(double width, double height);
    Size(const Size& other) = default;

    virtual ~Size();
    virtual Size& operator=(const Size& other);
    virtual Size operator+(const Size& other) const;
    virtual Size& operator+=(const Size& other);
    virtual Size operator-(const Size& other) const;
    virtual Size& operator-=(const Size& other);
    // A zero width is replaced by a tiny one, so a vertical size points nearly straight down or up.
    virtual Angle angle() const;
    virtual double length() const;

    double width = 0;
    double height = 0;
};

} // namespace vkc::geo
