#include "vkcpuiRasterizeSVG.h"

#include "vkcaipColor.h"
#include "vkcmath.h"

#include <algorithm>

namespace vkc::pui {

namespace {

// A channel as a byte of the page and the key: out-of-range channels are held at the ends rather than wrapped.
int channelByte(double channel) {
    return static_cast<int>(std::clamp<int64_t>(math::roundToInt(channel * 255.0), 0, 255));
}

} // namespace

std::vector<std::string> __svgPagePieces(int r, int g, int b, int pageHeight, int width, int height,
                                         const std::string& svgText) {
    const std::string red = std::to_string(r), green = std::to_string(g), blue = std::to_string(b);
    // The pseudo-element's border paints the background over the whole page height, behind the image.
    return {
        "<html>",
        "\t<head>",
        "\t\t<style media=\"all\">",
        "\t\t\tbody",
        "\t\t\t{",
        "\t\t\t\tmargin: 0;",
        "\t\t\t\tpadding: 0;",
        "\t\t\t\twidth: 100%;",
        "\t\t\t\theight: 100%;",
        "\t\t\t\tbackground-color: rgb(",
        red,
        ",",
        green,
        ",",
        blue,
        ");",
        "\t\t\t}",
        "\t\t\t.force_bg:before",
        "\t\t\t{",
        "\t\t\t\tcontent: '';",
        "\t\t\t\tdisplay: block;",
        "\t\t\t\tposition: absolute;",
        "\t\t\t\ttop: 0;",
        "\t\t\t\tright: 0;",
        "\t\t\t\tleft: 0;",
        "\t\t\t\tz-index: -1;",
        "\t\t\t\tborder-bottom: ",
        std::to_string(pageHeight),
        "px solid rgb(",
        red,
        ",",
        green,
        ",",
        blue,
        ");",
        "\t\t\t}",
        "\t\t</style>",
        "\t</head>",
        "\t<body>",
        "\t\t<div class=\"force_bg\" style=\"",
        "\t\t\twidth: ",
        std::to_string(width),
        "px;",
        "\t\t\theight: ",
        std::to_string(height),
        "px;",
        "\t\t\toverflow: hidden;\"",
        "\t\t>",
        "\t\t\t",
        svgText,
        "\t\t</div>",
        "\t</body>",
        "</html>",
    };
}

std::string __svgPage(int r, int g, int b, int pageHeight, int width, int height, const std::string& svgText) {
    std::string page;
    for (const std::string& piece : __svgPagePieces(r, g, b, pageHeight, width, height, svgText))
        page += piece;
    return page;
}

uint32_t __svgColorKey(const aip::Color& background, double uiBrightness) {
    const auto brightness = static_cast<uint32_t>(math::roundToInt(uiBrightness * 100.0)) & 0xFFu;
    return uint32_t(channelByte(background.r)) << 24 | uint32_t(channelByte(background.g)) << 16 |
           uint32_t(channelByte(background.b)) << 8 | brightness;
}

} // namespace vkc::pui
