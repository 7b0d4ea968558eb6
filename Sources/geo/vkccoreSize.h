// Public size: width and height are authoritative; the owned implementation is a working copy refreshed before use.
#pragma once

#include "vkccoreAngle.h"
#include "vkcgeo__InPlace.h"

#include <memory>

namespace vkc::geo {
class Size;
}

namespace vkc::core {

class Size;

// Internal: a public size around a copy of the given one.
Size wrapSize(const vkc::geo::Size& impl);
// Internal: the working copy, refreshed from the public fields.
vkc::geo::Size& pointImpl(const Size& size);

class Size {
public:
    Size();
    Size(double width, double height);
    Size(const Size& other);

    virtual ~Size();
    virtual Size& operator=(const Size& other);
    // Relative tolerance of ten double epsilons per dimension.
    virtual bool operator==(const Size& other) const;
    virtual bool operator!=(const Size& other) const;
    virtual Size operator+(const Size& other) const;
    virtual Size& operator+=(const Size& other);
    virtual Size operator-(const Size& other) const;
    virtual Size& operator-=(const Size& other);
    virtual Angle angle() const;
    virtual double length() const;

    double width = 0;
    double height = 0;

private:
    explicit Size(const vkc::geo::Size& impl);
    vkc::geo::Size& refreshed() const;
    void takeFromImpl();

    friend Size wrapSize(const vkc::geo::Size& impl);
    friend vkc::geo::Size& pointImpl(const Size& size);

    // Room for the implementation, checked where it is complete.
    mutable vkc::geo::__InPlace<vkc::geo::Size, 24, 8> impl_;
};

} // namespace vkc::core
