/*
 * Ties a borrowed art record to the plug-in group suite, acquired on construction.
 */
#include "vkccoreCustomArt.h"

#include "vkcaipSuites.h"

namespace vkc::core {

CustomArt::CustomArt(__IntArtData* record) : record_(record) {
    aip::acquireSuite(aip::sAIPluginGroup);
}

} // namespace vkc::core
