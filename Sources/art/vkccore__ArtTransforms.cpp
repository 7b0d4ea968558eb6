/*
 * Passes each transform of the public art handle on to the host-side art object, with public
 * angles, points, matrices and option words turned into their host-side forms on the way. Null art
 * makes every call a no-op, and so does bounds point code 0 where a code is taken. Thirteen of the
 * functions are one guarded call to the art's own method, with flag handed through unchanged. The
 * last two go past those methods to aip::__transformArt with the art's raw handle, so they test
 * valid() themselves first.
 */
#include "vkccore__ArtTransforms.h"

#include "vkcaipArt.h"
#include "vkcaipArtboardPoint.h"
#include "vkcaipDocumentScale.h"
#include "vkcaipTransformMatrix.h"
#include "vkcaip__ArtTransform.h"
#include "vkccore__ArtCodes.h"

namespace vkc::core {

namespace {

// Compared with the public code before hostCode runs, so 0 is never converted or sent on as a
// point.
constexpr RectPointType kNoPoint = static_cast<RectPointType>(0);

HostBoundsPoint hostCode(RectPointType code) {
    return boundsPointToHost(code);
}

} // namespace

void __ArtTransforms::rotate(aip::Art* art, const Angle& angle, const ArtboardPoint& pivot, bool flag) {
    if (art)
        art->rotate(*directImpl(angle), pointImpl(pivot), flag);
}

void __ArtTransforms::rotateAboutBoundsPoint(aip::Art* art, const Angle& angle, RectPointType code, bool flag) {
    if (art && code != kNoPoint)
        art->rotateAboutBoundsPoint(*directImpl(angle), hostCode(code), flag);
}

void __ArtTransforms::rotateAboutCenter(aip::Art* art, const Angle& angle, bool flag) {
    if (art)
        art->rotateAboutCenter(*directImpl(angle), flag);
}

void __ArtTransforms::scale(aip::Art* art, double sx, double sy, const ArtboardPoint& pivot, bool flag) {
    if (art)
        art->scale(sx, sy, pointImpl(pivot), flag);
}

void __ArtTransforms::scaleAboutBoundsPoint(aip::Art* art, double sx, double sy, RectPointType code, bool flag) {
    if (art && code != kNoPoint)
        art->scaleAboutBoundsPoint(sx, sy, hostCode(code), flag);
}

void __ArtTransforms::scaleAboutCenter(aip::Art* art, double sx, double sy, bool flag) {
    if (art)
        art->scaleAboutCenter(sx, sy, flag);
}

void __ArtTransforms::scaleUniform(aip::Art* art, double s, const ArtboardPoint& pivot, bool flag) {
    if (art)
        art->scaleUniform(s, pointImpl(pivot), flag);
}

void __ArtTransforms::scaleUniformAboutBoundsPoint(aip::Art* art, double s, RectPointType code, bool flag) {
    if (art && code != kNoPoint)
        art->scaleUniformAboutBoundsPoint(s, hostCode(code), flag);
}

void __ArtTransforms::scaleUniformAboutCenter(aip::Art* art, double s, bool flag) {
    if (art)
        art->scaleUniformAboutCenter(s, flag);
}

void __ArtTransforms::offset(aip::Art* art, double dx, double dy, bool flag) {
    if (art)
        art->offset(dx, dy, flag);
}

// The destination comes before the source here and in the call below; swapping them would move the
// art the opposite way.
void __ArtTransforms::move(aip::Art* art, const ArtboardPoint& destination, const ArtboardPoint& source, bool flag) {
    if (art)
        art->move(pointImpl(destination), pointImpl(source), flag);
}

void __ArtTransforms::moveBoundsPointTo(aip::Art* art, const ArtboardPoint& destination, RectPointType code,
                                        bool flag) {
    if (art && code != kNoPoint)
        art->moveBoundsPointTo(pointImpl(destination), hostCode(code), flag);
}

void __ArtTransforms::transform(aip::Art* art, const TransformMatrix& matrix, bool flag) {
    if (art)
        art->transform(transformMatrixImpl(matrix), flag);
}

// The options word replaces the single flag of the other transforms. The 1.0 is the line measure
// factor, the argument that scaleStrokeWidths varies.
void __ArtTransforms::transformWithFlags(aip::Art* art, const TransformMatrix& matrix, TransformOptions options) {
    if (art && art->valid())
        aip::__transformArt(art->handle(), transformMatrixImpl(matrix), 1.0, __transformOptionsToHost(options));
}

void __ArtTransforms::scaleStrokeWidths(aip::Art* art, double factor, bool flag) {
    if (!art || !art->valid())
        return;
    // The default matrix leaves the geometry alone, so only the factor acts. It is divided by the
    // document scale first: factor 3 at a document scale of 2 is passed as 1.5. The stroke width
    // bit is or-ed in, so it is set whichever way flag stands.
    aip::__transformArt(art->handle(), aip::TransformMatrix(), factor / aip::documentScale(),
                        aip::__transformFlags(flag) | kHostTransformStrokeWidths);
}

} // namespace vkc::core
