#include "vkccoreRasterArt.h"

#include "vkcaipSuites.h"

namespace vkc::core {

RasterArt::RasterArt(__IntArtData* record) : record_(record) {
    aip::acquireSuite(aip::sAIRaster, "AI Raster Suite", 9);
}

} // namespace vkc::core
