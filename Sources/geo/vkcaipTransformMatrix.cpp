/*
 * Carries six matrix coefficients between the double geo base and the host's float matrix, in the
 * same order and with the same signs, so no axis is turned over here.
 */
#include "vkcaipTransformMatrix.h"

namespace vkc::aip {

TransformMatrix::TransformMatrix() = default;

TransformMatrix::TransformMatrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
    : geo::TransformMatrix(a_, b_, c_, d_, tx_, ty_) {}

TransformMatrix::TransformMatrix(const HostRealMatrix& host)
    : geo::TransformMatrix(host.a, host.b, host.c, host.d, host.tx, host.ty) {}

TransformMatrix::TransformMatrix(const TransformMatrix& other) = default;

TransformMatrix::TransformMatrix(const geo::TransformMatrix& other) : geo::TransformMatrix(other) {}

TransformMatrix::~TransformMatrix() = default;

TransformMatrix& TransformMatrix::operator=(const TransformMatrix& other) {
    // The base is named explicitly because an unqualified operator= call would recurse into this
    // one.
    geo::TransformMatrix::operator=(other);
    return *this;
}

HostRealMatrix& TransformMatrix::toHostRealMatrix(HostRealMatrix& out) const {
    // Each coefficient is narrowed on its own, so 0.1 becomes the nearest float and need not
    // compare equal after a round trip.
    out.a = static_cast<float>(a);
    out.b = static_cast<float>(b);
    out.c = static_cast<float>(c);
    out.d = static_cast<float>(d);
    out.tx = static_cast<float>(tx);
    out.ty = static_cast<float>(ty);
    return out;
}

} // namespace vkc::aip
