/*
 * Chooses an entry's picture for a display scale and anchors the destructors of the four
 * identifier classes.
 */
#include "vkccoreImageIDs.h"
#include "vkccoreImageWithRolloverIDs.h"
#include "vkccoreSVGIDs.h"
#include "vkccoreSVGWithRolloverIDs.h"

namespace vkc::core {

ImageIDs::~ImageIDs() = default;
ImageWithRolloverIDs::~ImageWithRolloverIDs() = default;
SVGIDs::~SVGIDs() = default;
SVGWithRolloverIDs::~SVGWithRolloverIDs() = default;

uint16_t entryPictureID(const ImageIDs& ids, double scale, std::size_t group) {
    if (group != 0 && group != 5)
        return 0;
    // Thresholds sit just above the nominal scales: 2.0 fails this test and starts at group + 2,
    // then falls to group + 1 and group while identifiers are 0.
    if (scale > 2.01 && ids.id(group + 3) != 0)
        return ids.id(group + 3);
    if (scale > 1.51 && ids.id(group + 2) != 0)
        return ids.id(group + 2);
    if (scale > 1.01 && ids.id(group + 1) != 0)
        return ids.id(group + 1);
    return ids.id(group);
}

} // namespace vkc::core
