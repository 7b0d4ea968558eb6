/*
 * Multiplies a rectangle's edges by the document scale in double precision, narrowing to float
 * only at the end; the caller's rectangle stays unchanged.
 */
#include "vkcaipDocumentScale.h"

namespace vkc::aip {

HostRealRect scaledByDocument(const HostRealRect& host) {
    const double scale = documentScale();
    HostRealRect scaled = host;
    scaled.left = static_cast<float>(host.left * scale);
    scaled.top = static_cast<float>(host.top * scale);
    scaled.right = static_cast<float>(host.right * scale);
    scaled.bottom = static_cast<float>(host.bottom * scale);
    return scaled;
}

} // namespace vkc::aip
