// Public transformation matrix: six values clients read and write directly, and an owned working copy on which
// every operation runs after the public values have been copied into it.
#pragma once

#include "vkccoreAngle.h"
#include "vkcgeo__InPlace.h"

#include <memory>

namespace vkc::aip {
class TransformMatrix;
}

namespace vkc::core {

class TransformMatrix;

// Internal: a public matrix around a copy of the given one.
TransformMatrix wrapTransformMatrix(const vkc::aip::TransformMatrix& impl);
// Internal: the working copy, refreshed from the public values.
vkc::aip::TransformMatrix& transformMatrixImpl(const TransformMatrix& matrix);

class TransformMatrix {
public:
    TransformMatrix();
    TransformMatrix(const TransformMatrix& other);

    virtual ~TransformMatrix();
    virtual void setIdentity();
    virtual bool isIdentity() const;
    // The displacement is given y-down and stored y-up: ty is kept negated.
    virtual void setTranslation(double tx, double ty);
    virtual void setRotation(const Angle& angle);
    virtual void setScale(double sx, double sy);
    virtual void concatTranslation(double tx, double ty);
    virtual void concatRotation(const Angle& angle);
    virtual void concatScale(double sx, double sy);
    virtual void concat(const TransformMatrix& m);
    virtual double determinant() const;
    virtual bool isSingular() const;
    // out's public values change only on success.
    virtual bool invert(TransformMatrix& out) const;
    virtual bool operator==(const TransformMatrix& other) const;
    virtual bool operator!=(const TransformMatrix& other) const;
    virtual TransformMatrix& operator=(const TransformMatrix& other);
    virtual TransformMatrix operator*(const TransformMatrix& m) const;
    virtual TransformMatrix& operator*=(const TransformMatrix& m);

    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

private:
    explicit TransformMatrix(const vkc::aip::TransformMatrix& impl);
    vkc::aip::TransformMatrix& refreshed() const;
    void takeFromImpl();

    friend TransformMatrix wrapTransformMatrix(const vkc::aip::TransformMatrix& impl);
    friend vkc::aip::TransformMatrix& transformMatrixImpl(const TransformMatrix& matrix);

    // Room for the implementation, checked where it is complete.
    mutable vkc::geo::__InPlace<vkc::aip::TransformMatrix, 56, 8> impl_;
};

} // namespace vkc::core
