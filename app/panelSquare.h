// The squaring command's pieces: the selected paths, their common pivot and the angles the modes square against.
// panel::squareSelection itself is declared with the application object.
#pragma once

#include "vkccoreArt.h"
#include "vkccoreArtboardPoint.h"

#include <memory>
#include <vector>

namespace panel {

using ArtList = std::vector<std::unique_ptr<vkc::core::Art>>;

// The current document's selected paths (compound paths, groups and other art not included), in the host's order.
ArtList selectedPaths();
// The centre of the union of the arts' visible bounds; (0, 0) for none.
vkc::core::ArtboardPoint selectionCenter(const ArtList& arts);
// The prevailing direction of the arts' segments in degrees, folded into one quadrant; 0 when there is none.
double dominantAxisAngle(const ArtList& arts);
// The host's constrain angle in degrees; 0 when the host has none.
double hostConstrainAngle();

} // namespace panel
