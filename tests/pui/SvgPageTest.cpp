/*
 * Checks the text handed to the HTML engine for drawing an SVG, and the 32-bit key that tells
 * renderings on different backgrounds apart. The page is built as a list of pieces and then
 * joined, so the first test fixes the list piece by piece and the second compares the joined page
 * with it. The key test works on numbers alone and needs no engine or host.
 */
#include "vkcaipColor.h"
#include "vkcpuiRasterizeSVG.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vkc::pui::__svgColorKey;
using vkc::pui::__svgPage;
using vkc::pui::__svgPagePieces;

TEST(SvgPage, BuilderGivesTheFiftyThreePiecesInOrder) {
    const std::vector<std::string> expected = {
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
        "10",
        ",",
        "20",
        ",",
        "30",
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
        "48",
        "px solid rgb(",
        "10",
        ",",
        "20",
        ",",
        "30",
        ");",
        "\t\t\t}",
        "\t\t</style>",
        "\t</head>",
        "\t<body>",
        "\t\t<div class=\"force_bg\" style=\"",
        "\t\t\twidth: ",
        "30",
        "px;",
        "\t\t\theight: ",
        "24",
        "px;",
        "\t\t\toverflow: hidden;\"",
        "\t\t>",
        "\t\t\t",
        "<svg/>",
        "\t\t</div>",
        "\t</body>",
        "</html>",
    };
    // Guards the table itself; the size check after it then lets the loop index both lists by the
    // same counter.
    ASSERT_EQ(expected.size(), 53u);
    const std::vector<std::string> pieces = __svgPagePieces(10, 20, 30, 48, 30, 24, "<svg/>");
    ASSERT_EQ(pieces.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(pieces[i], expected[i]);
    }
}

TEST(SvgPage, PageIsThePiecesJoinedWithoutLineBreaks) {
    // The six numbers differ from one another, apart from nothing but their place in the page, so
    // a swapped argument shows up in the searches below.
    const std::string svg = "<svg width=\"20\" height=\"16\"><rect width=\"20\" height=\"16\"/></svg>";
    const std::string page = __svgPage(255, 0, 7, 100, 84, 60, svg);
    std::string joined;
    for (const std::string& piece : __svgPagePieces(255, 0, 7, 100, 84, 60, svg))
        joined += piece;
    EXPECT_EQ(page, joined);
    EXPECT_EQ(page.find('\n'), std::string::npos);
    EXPECT_NE(page.find("background-color: rgb(255,0,7);"), std::string::npos);
    EXPECT_NE(page.find("border-bottom: 100px solid rgb(255,0,7);"), std::string::npos);
    // The tabs belong to the pieces' own indentation and stay in the page, since joining adds and
    // removes nothing.
    EXPECT_NE(page.find("width: 84px;\t\t\theight: 60px;"), std::string::npos);
    EXPECT_NE(page.find("\t\t\t" + svg + "\t\t</div>"), std::string::npos);
}

// From the top byte down the key holds red, green, blue and brightness in hundredths. For example
// 0.5 * 255 = 127.5 becomes 128 (0x80) and 0.125 * 100 = 12.5 becomes 13. Channels are held to
// 0..255, but brightness is not: 2.57 gives 257, whose low byte is 1.
TEST(SvgColorKey, PacksRoundedHeldChannelsAndTheBrightnessByte) {
    struct Case {
        const char* name;
        double r, g, b, brightness;
        uint32_t key;
    };
    const Case cases[] = {
        {"light panel", 214 / 255.0, 214 / 255.0, 214 / 255.0, 0.839, 0xD6D6D600u | 84u},
        {"halves round away from zero", 0.5, 0.498, 0.002, 0.125, 0x807F0100u | 13u},
        {"channels beyond the ends are held", 1.2, -0.1, 300.0, 0.0, 0xFF00FF00u},
        {"brightness keeps its low byte", 0, 0, 0, 2.57, 1u},
        {"red alone differs", 1.0, 0, 0, 0.5, 0xFF000032u},
        {"green alone differs", 0, 1.0, 0, 0.5, 0x00FF0032u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(__svgColorKey(vkc::aip::Color(c.r, c.g, c.b, 1.0), c.brightness), c.key);
    }
}

} // namespace
