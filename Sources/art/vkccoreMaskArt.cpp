/*
 * Stores the record and acquires the mask suite, whatever the outcome.
 */
#include "vkccoreMaskArt.h"

#include "vkcaipSuites.h"

namespace vkc::core {

MaskArt::MaskArt(__IntArtData* record) : record_(record) {
    aip::acquireSuite(aip::sAIMask);
}

} // namespace vkc::core
