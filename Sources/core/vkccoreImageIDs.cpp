#include "vkccoreImageIDs.h"
#include "vkccoreImageWithRolloverIDs.h"
#include "vkccoreSVGIDs.h"
#include "vkccoreSVGWithRolloverIDs.h"

namespace vkc::core {

ImageIDs::~ImageIDs() = default;
ImageWithRolloverIDs::~ImageWithRolloverIDs() = default;
SVGIDs::~SVGIDs() = default;
SVGWithRolloverIDs::~SVGWithRolloverIDs() = default;

} // namespace vkc::core
