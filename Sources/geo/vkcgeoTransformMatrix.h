// 2-D affine matrix in the host's six-value form, held in the host's y-up sense. Points are row vectors:
// (x, y) maps to (a x + c y + tx, b x + d y + ty); a product m1 * m2 applies m1 first.
#pragma once

#include "vkcgeoAngle.h"

namespace vkc::geo {

class TransformMatrix {
public:
    TransformMatrix();
    TransformMatrix(double a, double b, double c, double d, double tx, double ty);
    TransformMatrix(const TransformMatrix& other) = default;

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
    // out becomes the identity first and stays so when this matrix is singular.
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
};

} // namespace vkc::geo
