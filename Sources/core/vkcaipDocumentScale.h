// The scale of the current document's artboard coordinates.
#pragma once

namespace vkc::aip {

// 1.0: documents of this host are never scaled.
double documentScale();

} // namespace vkc::aip
