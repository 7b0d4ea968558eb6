/*
 * Does width and height arithmetic on public fields backed by an owned working copy. Operators
 * load both operands' copies with refreshed(), compute there, and either wrap the result in a new
 * size or read it back with takeFromImpl(). Angle and length are computed from the same refreshed
 * copy, so direct edits to the fields take effect at the next call.
 */
#include "vkccoreSize.h"

#include "vkcgeoSize.h"
#include "vkcmath.h"

namespace vkc::core {

Size wrapSize(const geo::Size& impl) {
    return Size(impl);
}

// Shares its name with the accessor for points; the argument type selects the overload.
geo::Size& pointImpl(const Size& size) {
    return size.refreshed();
}

Size::Size() {}

Size::Size(double width_, double height_) : impl_(std::in_place, width_, height_) {
    takeFromImpl();
}

Size::Size(const Size& other) : impl_(std::in_place, other.width, other.height) {
    takeFromImpl();
}

Size::Size(const geo::Size& impl) : impl_(std::in_place, impl) {
    takeFromImpl();
}

Size::~Size() = default;

geo::Size& Size::refreshed() const {
    impl_->width = width;
    impl_->height = height;
    return *impl_;
}

void Size::takeFromImpl() {
    width = impl_->width;
    height = impl_->height;
}

// Copies the public fields alone. The working copy keeps its old numbers until refreshed()
// replaces them.
Size& Size::operator=(const Size& other) {
    if (this != &other) {
        width = other.width;
        height = other.height;
    }
    return *this;
}

bool Size::operator==(const Size& other) const {
    return !math::detail::differsRelative(width, other.width) && !math::detail::differsRelative(height, other.height);
}

bool Size::operator!=(const Size& other) const {
    return !(*this == other);
}

Size Size::operator+(const Size& other) const {
    const geo::Size& o = other.refreshed();
    return Size(refreshed() + o);
}

Size& Size::operator+=(const Size& other) {
    // Both refreshes must come before the addition, as either operand's fields may have been
    // edited since its copy was last used.
    const geo::Size& o = other.refreshed();
    refreshed() += o;
    takeFromImpl();
    return *this;
}

Size Size::operator-(const Size& other) const {
    const geo::Size& o = other.refreshed();
    return Size(refreshed() - o);
}

Size& Size::operator-=(const Size& other) {
    const geo::Size& o = other.refreshed();
    refreshed() -= o;
    takeFromImpl();
    return *this;
}

// The implementation returns its own angle type, which wrapAngle() converts to the public one.
Angle Size::angle() const {
    return wrapAngle(refreshed().angle());
}

double Size::length() const {
    return refreshed().length();
}

} // namespace vkc::core
