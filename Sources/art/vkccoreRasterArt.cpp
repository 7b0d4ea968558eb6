/*
 * Ties a raster facade to its art record and makes sure the raster suite is held.
 */
#include "vkccoreRasterArt.h"

#include "vkcaipSuites.h"

namespace vkc::core {

RasterArt::RasterArt(__IntArtData* record) : record_(record) {
    aip::acquireSuite(aip::sAIRaster);
}

} // namespace vkc::core
