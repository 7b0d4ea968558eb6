/*
 * Wraps a host-side curve in a value type, converting points, angles and rectangles on the way in
 * and out. The constructors set impl_ and the methods dereference it without a check, so code that
 * replaces it must leave it non-null, as split() does by testing both pieces first. The curve
 * mathematics is left to the implementation.
 */
#include "vkccoreBezier.h"

#include "vkcaipBezier.h"

namespace vkc::core {

namespace {

// The public flag bits of the host's adjust answer.
constexpr int16_t kAdjustFlags = 0xF;

} // namespace

Bezier wrapBezier(const aip::Bezier& impl) {
    return Bezier(impl);
}

aip::Bezier* directImpl(const Bezier& bezier) {
    return bezier.impl_.get();
}

Bezier::Bezier() : impl_(std::make_unique<aip::Bezier>()) {}

Bezier::Bezier(const aip::Bezier& impl) : impl_(std::make_unique<aip::Bezier>(impl)) {}

// Declaring the copy operations suppresses the implicit moves, so std::move on a Bezier still
// copies and impl_ is not emptied by it.
Bezier::Bezier(const Bezier& other) : impl_(std::make_unique<aip::Bezier>(*other.impl_)) {}

Bezier::~Bezier() = default;

// Overwrites the four points in the existing implementation instead of replacing it, so a pointer
// from directImpl() survives assignment. A successful split() does replace the implementation of
// its outputs and ends such pointers.
Bezier& Bezier::operator=(const Bezier& other) {
    if (this != &other)
        impl_->set(other.impl_->startPoint(), other.impl_->startControlPoint(), other.impl_->endControlPoint(),
                   other.impl_->endPoint());
    return *this;
}

ArtboardPoint Bezier::startPoint() const {
    return wrapArtboardPoint(impl_->startPoint());
}

ArtboardPoint Bezier::startControlPoint() const {
    return wrapArtboardPoint(impl_->startControlPoint());
}

ArtboardPoint Bezier::endControlPoint() const {
    return wrapArtboardPoint(impl_->endControlPoint());
}

ArtboardPoint Bezier::endPoint() const {
    return wrapArtboardPoint(impl_->endPoint());
}

int16_t Bezier::adjustThroughPoint(const ArtboardPoint& point, double t) {
    // An answer of 0x13 comes out as 3. The masking is done in int, hence the cast back.
    return static_cast<int16_t>(impl_->adjustThroughPoint(pointImpl(point), t) & kAdjustFlags);
}

void Bezier::split(double t, Bezier& first, Bezier& second) const {
    std::unique_ptr<aip::Bezier> before, after;
    impl_->split(t, before, after);
    // A refused division leaves the outputs as they were rather than without an implementation.
    if (!before || !after)
        return;
    first.impl_ = std::move(before);
    second.impl_ = std::move(after);
}

Bezier Bezier::subCurve(double t1, double t2) const {
    std::unique_ptr<aip::Bezier> part = impl_->subCurve(t1, t2);
    // When there is no part the result is the default curve with its points at (0, 0), which the
    // caller cannot tell apart from a real curve collapsed there.
    return part ? Bezier(*part) : Bezier();
}

ArtboardPoint Bezier::pointAt(double t) const {
    return wrapArtboardPoint(impl_->pointAt(t));
}

double Bezier::length() const {
    return impl_->length();
}

double Bezier::lengthBetween(double t1, double t2) const {
    return impl_->lengthBetween(t1, t2);
}

double Bezier::tAtLength(double length) const {
    return impl_->tAtLength(length);
}

void Bezier::set(const ArtboardPoint& start, const ArtboardPoint& startControl, const ArtboardPoint& endControl,
                 const ArtboardPoint& end) {
    impl_->set(pointImpl(start), pointImpl(startControl), pointImpl(endControl), pointImpl(end));
}

Angle Bezier::tangentAngleAt(double t) const {
    return wrapAngle(impl_->tangentAngleAt(t));
}

Angle Bezier::normalAngleAt(double t) const {
    return wrapAngle(impl_->normalAngleAt(t));
}

bool Bezier::isCurved() const {
    return impl_->isCurved();
}

bool Bezier::radiusAt(double t, double& radius) const {
    return impl_->radiusAt(t, radius);
}

bool Bezier::circleCenterAt(double t, ArtboardPoint& centre) const {
    aip::ArtboardPoint found;
    const bool ok = impl_->circleCenterAt(t, found);
    // Written even when the answer is false, so the caller's former centre is lost and the result
    // has to be checked before using it.
    centre = wrapArtboardPoint(found);
    return ok;
}

bool Bezier::circleAt(double t, double& radius, ArtboardPoint& centre) const {
    aip::ArtboardPoint found;
    const bool ok = impl_->circleAt(t, radius, found);
    centre = wrapArtboardPoint(found);
    return ok;
}

bool Bezier::isCircularArc() const {
    return impl_->isCircularArc();
}

ArtboardRect Bezier::bounds() const {
    return wrapArtboardRect(impl_->bounds());
}

bool Bezier::operator==(const Bezier& other) const {
    // Equality within a tolerance does not carry over: for curves alike but for start x values of
    // 0, 0.00006 and 0.00012, the first equals the second and the second the third, yet the first
    // and third differ.
    return impl_->equals(other.impl_.get());
}

bool Bezier::operator!=(const Bezier& other) const {
    return !(*this == other);
}

} // namespace vkc::core
