// The geometry-tier matrix with the conversion from and to the host's float matrix (values unchanged).
#pragma once

#include "HostGeometry.h"
#include "vkcgeoTransformMatrix.h"

namespace vkc::aip {

class TransformMatrix : public vkc::geo::TransformMatrix {
public:
    TransformMatrix();
    TransformMatrix(double a, double b, double c, double d, double tx, double ty);
    explicit TransformMatrix(const HostRealMatrix& host);
    TransformMatrix(const TransformMatrix& other);
    TransformMatrix(const vkc::geo::TransformMatrix& other);
    ~TransformMatrix() override;

    using vkc::geo::TransformMatrix::operator=;
    TransformMatrix& operator=(const TransformMatrix& other);

    HostRealMatrix& toHostRealMatrix(HostRealMatrix& out) const;
};

} // namespace vkc::aip
