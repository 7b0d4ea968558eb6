// The transforms of the public art handle, each taking the handle's host-side art object (null: the handle has none,
// and nothing happens). Bounds point code 0 means no point; any other code is read as the host reads it.
#pragma once

#include "vkccoreAngle.h"
#include "vkccoreArtCodes.h"
#include "vkccoreArtboardPoint.h"
#include "vkccoreRectPointType.h"
#include "vkccoreTransformMatrix.h"

namespace vkc::aip {
class Art;
}

namespace vkc::core {

struct __ArtTransforms {
    static void rotate(aip::Art* art, const Angle& angle, const ArtboardPoint& pivot, bool flag);
    static void rotateAboutBoundsPoint(aip::Art* art, const Angle& angle, RectPointType code, bool flag);
    static void rotateAboutCenter(aip::Art* art, const Angle& angle, bool flag);
    static void scale(aip::Art* art, double sx, double sy, const ArtboardPoint& pivot, bool flag);
    static void scaleAboutBoundsPoint(aip::Art* art, double sx, double sy, RectPointType code, bool flag);
    static void scaleAboutCenter(aip::Art* art, double sx, double sy, bool flag);
    static void scaleUniform(aip::Art* art, double s, const ArtboardPoint& pivot, bool flag);
    static void scaleUniformAboutBoundsPoint(aip::Art* art, double s, RectPointType code, bool flag);
    static void scaleUniformAboutCenter(aip::Art* art, double s, bool flag);
    static void offset(aip::Art* art, double dx, double dy, bool flag);
    // Moves the art so that source lands on destination.
    static void move(aip::Art* art, const ArtboardPoint& destination, const ArtboardPoint& source, bool flag);
    static void moveBoundsPointTo(aip::Art* art, const ArtboardPoint& destination, RectPointType code, bool flag);
    static void transform(aip::Art* art, const TransformMatrix& matrix, bool flag);
    // The matrix with the public options turned into the host's; a disposed art is skipped.
    static void transformWithFlags(aip::Art* art, const TransformMatrix& matrix, TransformOptions options);
    // Only stroke widths and other line measures change, by factor; a disposed art is skipped.
    static void scaleStrokeWidths(aip::Art* art, double factor, bool flag);
};

} // namespace vkc::core
