// The scale of the current document's artboard coordinates.
#pragma once

#include "HostGeometry.h"

namespace vkc::aip {

// 1.0: documents of this host are never scaled. Inline, so that the point conversions lose their scaling steps.
inline double documentScale() {
    return 1.0;
}

// A host rectangle in artwork units scaled into artboard units, each edge kept in the host's single precision.
HostRealRect scaledByDocument(const HostRealRect& host);

} // namespace vkc::aip
