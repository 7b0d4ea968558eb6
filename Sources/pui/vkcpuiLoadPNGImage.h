// Loading a "PNGI" resource of the plug-in into a bitmap object.
#pragma once

#include <cstdint>

class CGdiPlusBitmapResource;

namespace vkc::pui {

// False without an identifier, a target, a plug-in object or the resource. Once the bytes are found the answer is
// true even when they do not decode: the target then holds no image, and painters test for that.
bool loadPNGImage(uint16_t id, CGdiPlusBitmapResource* target);

} // namespace vkc::pui
