// The one host call behind every art transform, and the matrices the transforms send, built from the geometry tier's
// matrix steps. Points are in artboard coordinates; the matrices come out in the host's y-up sense.
#pragma once

#include "HostArtSuites.h"
#include "vkcaipArtboardPoint.h"
#include "vkcaipTransformMatrix.h"
#include "vkcgeoAngle.h"

namespace vkc::aip {

// The host option the transforms' flag adds; the host only logs it.
constexpr int32_t kTransformFlagOption = 0x40;

// The host's options for a transform whose caller asks for the extra option or not.
constexpr int32_t __transformFlags(bool flag) {
    return flag ? kHostTransformObjects | kTransformFlagOption : kHostTransformObjects;
}

// Sends the matrix, its translation brought into the document's units, with the line scale and the host's options.
// What the host answers is not looked at: a refused transform leaves the art as it was.
void __transformArt(HostArtHandle art, const TransformMatrix& matrix, double lineScale, int32_t hostFlags);

TransformMatrix __rotationAbout(const geo::Angle& angle, const ArtboardPoint& pivot);
TransformMatrix __scaleAbout(double sx, double sy, const ArtboardPoint& pivot);
TransformMatrix __offsetBy(double dx, double dy);
// The art moves by destination - source, so that source lands on destination.
TransformMatrix __moveOnto(const ArtboardPoint& destination, const ArtboardPoint& source);

} // namespace vkc::aip
