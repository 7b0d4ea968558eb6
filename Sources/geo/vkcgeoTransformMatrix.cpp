/*
 * Builds, combines and inverts affine matrices. The setters overwrite just the entries they
 * concern, while the concat methods fill a fresh identity through a setter and multiply it on the
 * right, so the new step acts after those already held. Both forms of multiplication finish the
 * product before assigning it, so a matrix may be multiplied by itself.
 */
#include "vkcgeoTransformMatrix.h"

#include "vkcmath.h"

namespace vkc::geo {

namespace {

// Sines and cosines this close to 0 or 1 snap there, so a quarter turn leaves no residue such as
// 6e-17 in the matrix.
constexpr double kRotationEps = 1e-10;

} // namespace

TransformMatrix::TransformMatrix() = default;

TransformMatrix::TransformMatrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
    : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

TransformMatrix::~TransformMatrix() = default;

void TransformMatrix::setIdentity() {
    a = 1;
    b = 0;
    c = 0;
    d = 1;
    tx = 0;
    ty = 0;
}

// The comparison is exact, so a matrix that rounding has left slightly off is not the identity.
bool TransformMatrix::isIdentity() const {
    return *this == TransformMatrix();
}

void TransformMatrix::setTranslation(double tx_, double ty_) {
    tx = tx_;
    ty = -ty_;
}

// Replaces the four linear entries, dropping any earlier scale, and keeps the translation.
void TransformMatrix::setRotation(const Angle& angle) {
    const double cs = angle.cos(kRotationEps);
    const double sn = angle.sin(kRotationEps);
    a = cs;
    b = sn;
    c = -sn;
    d = cs;
}

// Leaves b and c alone; they are zero only if the matrix held no rotation or skew.
void TransformMatrix::setScale(double sx, double sy) {
    a = sx;
    d = sy;
}

void TransformMatrix::concatTranslation(double tx_, double ty_) {
    TransformMatrix t;
    t.setTranslation(tx_, ty_);
    concat(t);
}

void TransformMatrix::concatRotation(const Angle& angle) {
    TransformMatrix r;
    r.setRotation(angle);
    concat(r);
}

// The translation already held is scaled too: tx = 3 becomes 6 under a scale of 2.
void TransformMatrix::concatScale(double sx, double sy) {
    TransformMatrix s;
    s.setScale(sx, sy);
    concat(s);
}

void TransformMatrix::concat(const TransformMatrix& m) {
    *this = *this * m;
}

double TransformMatrix::determinant() const {
    return a * d - c * b;
}

// The tolerance is absolute: a uniform scale of 0.0005 has determinant 2.5e-7 and counts as
// singular.
bool TransformMatrix::isSingular() const {
    return math::approxEqual(0, determinant(), 1e-6);
}

bool TransformMatrix::invert(TransformMatrix& out) const {
    // Read everything before out is reset: out may be this matrix.
    const TransformMatrix m(a, b, c, d, tx, ty);
    out.setIdentity();
    if (m.isSingular()) {
        return false;
    }
    const double det = m.determinant();
    out.a = m.d / det;
    out.b = -(m.b / det);
    out.c = -(m.c / det);
    out.d = m.a / det;
    // Carries the negated translation through the inverse linear part: scale 2 with tx = 6 has
    // determinant 4 and gives -12 / 4 = -3.
    out.tx = (m.c * m.ty - m.d * m.tx) / det;
    out.ty = (m.b * m.tx - m.a * m.ty) / det;
    return true;
}

bool TransformMatrix::operator==(const TransformMatrix& o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
}

bool TransformMatrix::operator!=(const TransformMatrix& o) const {
    return !(*this == o);
}

TransformMatrix& TransformMatrix::operator=(const TransformMatrix& o) {
    a = o.a;
    b = o.b;
    c = o.c;
    d = o.d;
    tx = o.tx;
    ty = o.ty;
    return *this;
}

TransformMatrix TransformMatrix::operator*(const TransformMatrix& m) const {
    return TransformMatrix(a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d,
                           tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty);
}

TransformMatrix& TransformMatrix::operator*=(const TransformMatrix& m) {
    return *this = *this * m;
}

} // namespace vkc::geo
