#include "vkcpuiLoadPNGImage.h"

#include "HostTypes.h"
#include "vkcaip__PluginAccess.h"
#include "vkcpuiCGdiPlusBitmapResource.h"

#include <memory>

namespace vkc::pui {

bool loadPNGImage(uint16_t id, CGdiPlusBitmapResource* target) {
    aip::__PluginAccess* plugin = aip::__PluginAccess::instance();
    if (id == 0 || !target || !plugin)
        return false;
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    if (!plugin->resourceDataById(hostFourCC("PNGI"), id, buffer, size))
        return false;
    std::unique_ptr<uint8_t[]> bytes(buffer);
    // Undecodable bytes still count as loaded: the target holds no image and is not asked for again.
    target->load(bytes.get(), size);
    return true;
}

} // namespace vkc::pui
