/*
 * Builds the matrices that rotate, scale and move art, and sends a matrix to the host. Builders
 * keep translations in artboard units; only __transformArt divides them by the document scale, so
 * dividing earlier would apply it twice.
 */
#include "vkcaip__ArtTransform.h"

#include "vkcaipDocumentScale.h"
#include "vkcaipSuites.h"
#include "vkcaip__HostFailures.h"

namespace vkc::aip {

TransformMatrix __rotationAbout(const geo::Angle& angle, const ArtboardPoint& pivot) {
    TransformMatrix m;
    m.setTranslation(-pivot.x, -pivot.y);
    m.concatRotation(angle);
    m.concatTranslation(pivot.x, pivot.y);
    return m;
}

// Moves the pivot to the origin, scales, and moves it back, so the pivot stays put: with sx 2 and
// pivot x 10, x 15 goes to 5, 10, then 20.
TransformMatrix __scaleAbout(double sx, double sy, const ArtboardPoint& pivot) {
    TransformMatrix m;
    m.setTranslation(-pivot.x, -pivot.y);
    m.concatScale(sx, sy);
    m.concatTranslation(pivot.x, pivot.y);
    return m;
}

TransformMatrix __offsetBy(double dx, double dy) {
    TransformMatrix m;
    m.setTranslation(dx, dy);
    return m;
}

TransformMatrix __moveOnto(const ArtboardPoint& destination, const ArtboardPoint& source) {
    // Translations add up, so leaving the source and reaching the destination is the move of destination - source.
    TransformMatrix m;
    m.setTranslation(-source.x, -source.y);
    m.concatTranslation(destination.x, destination.y);
    return m;
}

void __transformArt(HostArtHandle art, const TransformMatrix& matrix, double lineScale, int32_t hostFlags) {
    if (!sAITransformArt) {
        __noteHostFailure(kHostSuiteNotFoundErr);
        return;
    }
    const double scale = documentScale();
    HostRealMatrix host{};
    matrix.toHostRealMatrix(host);
    // Only the translation carries units; the other matrix terms are ratios and stay as they are.
    host.tx = static_cast<float>(host.tx / scale);
    host.ty = static_cast<float>(host.ty / scale);
    __noteHostFailure(sAITransformArt->transformArt(art, &host, static_cast<float>(lineScale), hostFlags));
}

} // namespace vkc::aip
