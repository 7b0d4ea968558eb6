/*
 * Runs matrix operations on an owned working copy while clients read and write six public values.
 * The path is refreshed() to load the copy, one call on the implementation, then takeFromImpl() to
 * publish the result; queries stop after the call. Binary operations refresh the right operand
 * too, since its public values may have been edited. Skipping the first step would compute on
 * stale numbers, and skipping the last would leave the public values unchanged.
 */
#include "vkccoreTransformMatrix.h"

#include "vkcaipTransformMatrix.h"

namespace vkc::core {

TransformMatrix wrapTransformMatrix(const aip::TransformMatrix& impl) {
    return TransformMatrix(impl);
}

aip::TransformMatrix& transformMatrixImpl(const TransformMatrix& matrix) {
    return matrix.refreshed();
}

TransformMatrix::TransformMatrix() {}

TransformMatrix::TransformMatrix(const TransformMatrix& other)
    : impl_(std::in_place, other.a, other.b, other.c, other.d, other.tx, other.ty) {
    takeFromImpl();
}

TransformMatrix::TransformMatrix(const aip::TransformMatrix& impl) : impl_(std::in_place, impl) {
    takeFromImpl();
}

TransformMatrix::~TransformMatrix() = default;

// All six values are copied without checking what changed, because clients can write the fields
// without notice.
aip::TransformMatrix& TransformMatrix::refreshed() const {
    impl_->a = a;
    impl_->b = b;
    impl_->c = c;
    impl_->d = d;
    impl_->tx = tx;
    impl_->ty = ty;
    return *impl_;
}

void TransformMatrix::takeFromImpl() {
    a = impl_->a;
    b = impl_->b;
    c = impl_->c;
    d = impl_->d;
    tx = impl_->tx;
    ty = impl_->ty;
}

void TransformMatrix::setIdentity() {
    refreshed().setIdentity();
    takeFromImpl();
}

bool TransformMatrix::isIdentity() const {
    return refreshed().isIdentity();
}

void TransformMatrix::setTranslation(double tx_, double ty_) {
    refreshed().setTranslation(tx_, ty_);
    takeFromImpl();
}

void TransformMatrix::setRotation(const Angle& angle) {
    // directImpl() gives access to the implementation behind the public angle, which the working
    // matrix takes by dereference.
    refreshed().setRotation(*directImpl(angle));
    takeFromImpl();
}

void TransformMatrix::setScale(double sx, double sy) {
    refreshed().setScale(sx, sy);
    takeFromImpl();
}

void TransformMatrix::concatTranslation(double tx_, double ty_) {
    refreshed().concatTranslation(tx_, ty_);
    takeFromImpl();
}

void TransformMatrix::concatRotation(const Angle& angle) {
    refreshed().concatRotation(*directImpl(angle));
    takeFromImpl();
}

void TransformMatrix::concatScale(double sx, double sy) {
    refreshed().concatScale(sx, sy);
    takeFromImpl();
}

void TransformMatrix::concat(const TransformMatrix& m) {
    // When m is this matrix, other and the receiver of concat() are the same object.
    const aip::TransformMatrix& other = m.refreshed();
    refreshed().concat(other);
    takeFromImpl();
}

double TransformMatrix::determinant() const {
    return refreshed().determinant();
}

bool TransformMatrix::isSingular() const {
    return refreshed().isSingular();
}

bool TransformMatrix::invert(TransformMatrix& out) const {
    // The inverse is written into out's working copy, not its public fields. If inversion fails,
    // those fields keep their values, and out's next refresh overwrites anything left in the copy.
    // Passing this matrix as out makes source and destination the same object.
    const bool ok = refreshed().invert(*out.impl_);
    if (ok) {
        out.takeFromImpl();
    }
    return ok;
}

bool TransformMatrix::operator==(const TransformMatrix& other) const {
    return refreshed() == other.refreshed();
}

bool TransformMatrix::operator!=(const TransformMatrix& other) const {
    return !(*this == other);
}

TransformMatrix& TransformMatrix::operator=(const TransformMatrix& other) {
    if (this != &other) {
        // The right side must be refreshed to pick up edited fields. The left refresh merely
        // supplies the target, whose six values are then replaced.
        refreshed() = other.refreshed();
        takeFromImpl();
    }
    return *this;
}

TransformMatrix TransformMatrix::operator*(const TransformMatrix& m) const {
    const aip::TransformMatrix& other = m.refreshed();
    // The product goes into a new matrix, so neither operand's public values change.
    return TransformMatrix(aip::TransformMatrix(refreshed() * other));
}

TransformMatrix& TransformMatrix::operator*=(const TransformMatrix& m) {
    const aip::TransformMatrix& other = m.refreshed();
    refreshed() *= other;
    takeFromImpl();
    return *this;
}

} // namespace vkc::core
