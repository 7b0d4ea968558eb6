// Plug-in resources for image controls: dialog template 20 (which every UiFixture table must hold) and PNG
// pictures made in the test, so no binary fixture is needed.
#pragma once

#include "HostResources.h"
#include "TempFolder.h"
#include "win32sim_window.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace vkctest {

// Dialog template 20 as the plug-in carries it: WS_CAPTION | DS_SETFONT, no items, 100 x 100 units, "Dialog",
// 9-point "Tahoma". Little-endian words.
inline constexpr uint8_t kTemplate20[] = {
    0x40, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x64, 0x00, 0x64, 0x00,
    0x00, 0x00, 0x00, 0x00, 'D',  0,    'i',  0,    'a',  0,    'l',  0,    'o',  0,    'g',  0,    0,    0,
    0x09, 0x00, 'T',  0,    'a',  0,    'h',  0,    'o',  0,    'm',  0,    'a',  0,    0,    0,
};
static_assert(sizeof(kTemplate20) == 52, "template 20 is 52 bytes");

inline constexpr uint32_t kDialogType = 5;
inline constexpr uint32_t kPngType = 0x504E4749; // "PNGI"

// PNG bytes of a picture whose pixel (x, y) is `argb(x, y)` (straight, alpha in the top byte).
template <class Paint> std::vector<uint8_t> pngBytes(int width, int height, Paint argb) {
    win32sim::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t c = argb(x, y);
            const uint32_t a = c >> 24;
            const auto pre = [a](uint32_t channel) { return (channel * a + 127) / 255; };
            image.pixels()[static_cast<size_t>(y) * width + x] =
                a << 24 | pre((c >> 16) & 0xFF) << 16 | pre((c >> 8) & 0xFF) << 8 | pre(c & 0xFF);
        }
    }
    TempFolder folder;
    const std::string path = folder.path("picture.png");
    if (!win32sim::writePng(image, path))
        return {};
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace vkctest
