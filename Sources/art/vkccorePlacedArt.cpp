/*
 * Ties a placed-file facade to its art record and makes sure the placed suite is held.
 */
#include "vkccorePlacedArt.h"

#include "vkcaipSuites.h"

namespace vkc::core {

PlacedArt::PlacedArt(__IntArtData* record) : record_(record) {
    aip::acquireSuite(aip::sAIPlaced);
}

} // namespace vkc::core
