/*
 * Ties a mesh facade to its art record and makes sure the mesh suite is held.
 */
#include "vkccoreMeshArt.h"

#include "vkcaipSuites.h"

namespace vkc::core {

MeshArt::MeshArt(__IntArtData* record) : record_(record) {
    aip::acquireSuite(aip::sAIMesh);
}

} // namespace vkc::core
