/*
 * Implements the public angle by forwarding to a geo angle held inside the object. Operands are
 * unwrapped through impl_, the geo operation runs, and a geo result is copied into a new public
 * Angle by the private constructor. Scaling by a plain number is the exception: it is computed
 * here on the radian value. The value lives only in impl_, so there is no second copy to keep in
 * step.
 */
#include "vkccoreAngle.h"

#include "vkcgeoAngle.h"

namespace vkc::core {

namespace {

// Converts by number, not by name, so both enums must keep the same codes: Degrees crosses as 2.
geo::Angle::Unit geoUnit(Angle::Unit unit) {
    return static_cast<geo::Angle::Unit>(static_cast<int32_t>(unit));
}

} // namespace

Angle wrapAngle(const geo::Angle& impl) {
    return Angle(impl);
}

// The pointer leads into the angle's own storage, so it must not be deleted or used after the
// angle is gone. It is non-const even for a const angle, and writing through it changes that
// angle.
geo::Angle* directImpl(const Angle& angle) {
    return angle.impl_.get();
}

Angle::Angle() {}

Angle::Angle(double value, Unit unit) : impl_(std::in_place, value, geoUnit(unit)) {}

Angle::Angle(const Angle& other) : impl_(std::in_place, *other.impl_) {}

Angle::Angle(const geo::Angle& impl) : impl_(std::in_place, impl) {}

Angle::~Angle() = default;

bool Angle::equalsWithin(const Angle& other, const Angle& tolerance) const {
    return impl_->equalsWithin(*other.impl_, *tolerance.impl_);
}

bool Angle::operator==(const Angle& other) const {
    return *impl_ == *other.impl_;
}

bool Angle::operator!=(const Angle& other) const {
    return *impl_ != *other.impl_;
}

bool Angle::operator<(const Angle& other) const {
    return *impl_ < *other.impl_;
}

bool Angle::operator<=(const Angle& other) const {
    return *impl_ <= *other.impl_;
}

bool Angle::operator>(const Angle& other) const {
    return *impl_ > *other.impl_;
}

bool Angle::operator>=(const Angle& other) const {
    return *impl_ >= *other.impl_;
}

Angle Angle::operator-(const Angle& other) const {
    return Angle(*impl_ - *other.impl_);
}

Angle Angle::operator-() const {
    return Angle(-*impl_);
}

Angle Angle::operator+(const Angle& other) const {
    return Angle(*impl_ + *other.impl_);
}

// Works in radians whatever unit the angle was set in, and wraps nothing itself: 3 radians times 4
// is passed on as 12.
Angle Angle::operator*(double factor) const {
    return Angle(impl_->radians() * factor, Radians);
}

Angle Angle::operator*(const Angle& other) const {
    return Angle(*impl_ * *other.impl_);
}

// The divisor is not checked: with IEEE doubles, 1 radian divided by 0 is passed on as infinity.
Angle Angle::operator/(double divisor) const {
    return Angle(impl_->radians() / divisor, Radians);
}

// The quotient of two angles comes back as an Angle, not as a bare number.
Angle Angle::operator/(const Angle& other) const {
    return Angle(*impl_ / *other.impl_);
}

// Assigns into the existing implementation, so a pointer obtained from directImpl stays valid and
// sees the new value.
Angle& Angle::operator=(const Angle& other) {
    if (this != &other) {
        *impl_ = *other.impl_;
    }
    return *this;
}

Angle& Angle::operator+=(const Angle& other) {
    *impl_ += *other.impl_;
    return *this;
}

Angle& Angle::operator-=(const Angle& other) {
    *impl_ -= *other.impl_;
    return *this;
}

// Reads and writes back in the same unit, which keeps the factor a pure scale. The unit is already
// the geo enumerator, so geoUnit is not needed.
Angle& Angle::operator*=(double factor) {
    impl_->setValue(impl_->radians() * factor, geo::Angle::Radians);
    return *this;
}

Angle& Angle::operator*=(const Angle& other) {
    *impl_ *= *other.impl_;
    return *this;
}

Angle& Angle::operator/=(double divisor) {
    impl_->setValue(impl_->radians() / divisor, geo::Angle::Radians);
    return *this;
}

Angle& Angle::operator/=(const Angle& other) {
    *impl_ /= *other.impl_;
    return *this;
}

double Angle::radians() const {
    return impl_->radians();
}

double Angle::degrees() const {
    return impl_->degrees();
}

double Angle::gradians() const {
    return impl_->gradians();
}

double Angle::turns() const {
    return impl_->turns();
}

double Angle::valueIn(Unit unit) const {
    return impl_->valueIn(geoUnit(unit));
}

void Angle::setValue(double value, Unit unit) {
    impl_->setValue(value, geoUnit(unit));
}

Angle Angle::normalized() const {
    return Angle(impl_->normalized());
}

Angle Angle::normalizedSigned() const {
    return Angle(impl_->normalizedSigned());
}

Angle Angle::snappedTo45() const {
    return Angle(impl_->snappedTo45());
}

Angle Angle::wrappedToQuadrants12() const {
    return Angle(impl_->wrappedToQuadrants12());
}

Angle Angle::wrappedToQuadrants23() const {
    return Angle(impl_->wrappedToQuadrants23());
}

Angle Angle::wrappedToQuadrants34() const {
    return Angle(impl_->wrappedToQuadrants34());
}

Angle Angle::wrappedToQuadrants41() const {
    return Angle(impl_->wrappedToQuadrants41());
}

Angle Angle::bisector(const Angle& other) const {
    return Angle(impl_->bisector(*other.impl_));
}

Angle Angle::difference(const Angle& other) const {
    return Angle(impl_->difference(*other.impl_));
}

bool Angle::isInQuadrant1() const {
    return impl_->isInQuadrant1();
}

bool Angle::isInQuadrant2() const {
    return impl_->isInQuadrant2();
}

bool Angle::isInQuadrant3() const {
    return impl_->isInQuadrant3();
}

bool Angle::isInQuadrant4() const {
    return impl_->isInQuadrant4();
}

int Angle::quadrant() const {
    return impl_->quadrant();
}

double Angle::sin(double eps) const {
    return impl_->sin(eps);
}

double Angle::cos(double eps) const {
    return impl_->cos(eps);
}

double Angle::tan(double eps) const {
    return impl_->tan(eps);
}

// Depends on the default constructor producing the zero angle; changing that default would change
// this result too.
Angle Angle::zero() {
    return Angle();
}

} // namespace vkc::core
