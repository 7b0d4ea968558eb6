// Theme colour sets, the grey ramp and the rounded outline, read from the simulated host's interface colours.
#include "PluginFixture.h"
#include "gdiplus.h"
#include "vkcaipBasePlugin.h"
#include "vkcaipIllustrator.h"
#include "vkcaipRect.h"
#include "vkcaip__PluginGlobals.h"
#include "vkcpuiTheme.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using vkc::aip::Color;
using vkc::pui::SliderColorSet;
using vkc::pui::ThemeColorSet;

class ThemeTest : public vkctest::PluginFixture {
protected:
    // The flag is set in the constructor because that runs before SetUp, where the fixture
    // prepares the plugin.
    ThemeTest() { withFacade = true; }

    // The host's background (component 0) of panels and dialogs: a grey of `red` out of 255.
    void setBackground(bool dark, double red255) {
        host.setDarkTheme(dark);
        const float red = static_cast<float>(red255 / 255.0);
        // Green and blue are fixed at 0.5, apart from red. A grey that matches the red value can
        // then only have been taken from red.
        for (bool panel : {true, false})
            host.setThemeColor(panel, 0, HostThemeColor{1.0f, red, 0.5f, 0.5f});
    }
};

// A colour every function here would overwrite: what stays so was not written.
const Color kUntouched(0.123, 0.456, 0.789, 0.5);

// Red gets a small tolerance because the host's colours pass through float. Green and blue must
// equal red exactly, which is what makes the colour a grey.
void expectGrey(const Color& color, double expected255, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(color.r * 255, expected255, 0.01);
    EXPECT_EQ(color.g, color.r);
    EXPECT_EQ(color.b, color.r);
}

// One row of expected greys. Rows at t = 0 and t = 1 give the two ends of a ramp: the dark border
// of kind 2 runs from 26 at background 51 to 45 at background 83.
struct SetCase {
    bool dark;
    double background; // out of 255; t = 0 at 51 dark and 174 light, 1 a brightness step (32 dark, 39 light) above
    int kind;
    double border, highlight, face;
};

TEST_F(ThemeTest, ButtonSetsFollowTheThemeKindAndRampPosition) {
    const SetCase cases[] = {
        {true, 51, 2, 26, 79, 68},     {false, 174, 2, 82, 212, 229}, {true, 83, 2, 45, 122, 113},
        {false, 213, 2, 99, 247, 248}, {true, 51, 1, 33, 63, 57},     {false, 174, 1, 128, 195, 192},
        {true, 83, 3, 45, 134, 112},   {false, 174, 3, 82, 212, 242}, {true, 51, 4, 26, 74, 48},
        {false, 213, 4, 99, 201, 165},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.dark ? "dark " : "light ") << c.background << " kind " << c.kind);
        setBackground(c.dark, c.background);
        ThemeColorSet set;
        // An alpha that differs from the default shows whether the function writes more than red,
        // green and blue.
        set.border.a = 0.25;
        // The return value tells whether the theme is dark, not whether the kind was known.
        EXPECT_EQ(vkc::pui::themeColorSet(1, c.kind, set), c.dark);
        expectGrey(set.background, c.background, "background");
        expectGrey(set.border, c.border, "border");
        expectGrey(set.highlight, c.highlight, "highlight");
        expectGrey(set.face, c.face, "face");
        EXPECT_EQ(set.border.a, 0.25) << "alpha is the caller's";
    }
}

TEST_F(ThemeTest, KindZeroIsKindTwoAndAnUnknownKindWritesOnlyTheBackground) {
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // Both backgrounds lie inside the ramp, at t = 19/32 dark and 16/39 light, so kinds 0 and
        // 2 are compared between the end points as well.
        setBackground(dark, dark ? 70 : 190);
        ThemeColorSet zero, two;
        vkc::pui::themeColorSet(1, 0, zero);
        vkc::pui::themeColorSet(1, 2, two);
        for (auto member :
             {&ThemeColorSet::background, &ThemeColorSet::border, &ThemeColorSet::highlight, &ThemeColorSet::face})
            EXPECT_EQ((zero.*member).r, (two.*member).r);

        // Kind 5 matches no known set. The background is still written because it does not depend
        // on the kind; the other three keep the marker colour.
        ThemeColorSet five{kUntouched, kUntouched, kUntouched, kUntouched};
        vkc::pui::themeColorSet(1, 5, five);
        expectGrey(five.background, dark ? 70 : 190, "background");
        for (const Color* kept : {&five.border, &five.highlight, &five.face})
            EXPECT_EQ(kept->r, kUntouched.r);

        // The slider function differs here: for an unknown kind it writes none of its five
        // colours.
        SliderColorSet slider{kUntouched, kUntouched, kUntouched, kUntouched, kUntouched};
        vkc::pui::sliderThemeColors(1, 5, slider);
        for (const Color* kept : {&slider.first, &slider.second, &slider.third, &slider.fourth, &slider.fifth})
            EXPECT_EQ(kept->r, kUntouched.r);
    }
}

TEST_F(ThemeTest, SliderColoursAndTheDisabledSlidersTransparentFifth) {
    struct Case {
        bool dark;
        double background;
        int kind;
        // For kind 1 the fourth and fifth colours equal the background, and the fifth also gets
        // alpha 0. The other kinds leave its alpha as the caller set it.
        double first, second, third, fourth, fifth, fifthAlpha;
    } const cases[] = {
        {true, 51, 1, 36, 51, 28, 51, 51, 0.0},   {false, 174, 1, 133, 154, 131, 174, 174, 0.0},
        {true, 51, 0, 26, 36, 26, 62, 46, 0.75},  {false, 174, 2, 82, 128, 82, 214, 146, 0.75},
        {true, 83, 3, 45, 61, 45, 119, 81, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.dark ? "dark " : "light ") << c.background << " kind " << c.kind);
        setBackground(c.dark, c.background);
        SliderColorSet set;
        // The value 0.75 is the caller's alpha: it must survive for the other kinds and become 0
        // for kind 1.
        set.fifth.a = 0.75;
        EXPECT_EQ(vkc::pui::sliderThemeColors(1, c.kind, set), c.dark);
        expectGrey(set.first, c.first, "first");
        expectGrey(set.second, c.second, "second");
        expectGrey(set.third, c.third, "third");
        expectGrey(set.fourth, c.fourth, "fourth");
        expectGrey(set.fifth, c.fifth, "fifth");
        EXPECT_EQ(set.fifth.a, c.fifthAlpha);
        EXPECT_EQ(set.first.a, 1.0);
    }
}

TEST_F(ThemeTest, BoxTakesTheHostsSecondComponentAsItComes) {
    host.setDarkTheme(false);
    // Only the dialog colours are set, as the call below passes 0 for the panel flag.
    host.setThemeColor(false, 0, HostThemeColor{1.0f, 174 / 255.0f, 0.0f, 0.0f});
    // The components come in the order alpha, red, green, blue. Four different values show that
    // this colour is copied whole, alpha included, and not reduced to a grey of its red.
    host.setThemeColor(false, 1, HostThemeColor{0.5f, 0.1f, 0.2f, 0.3f});
    ThemeColorSet set;
    EXPECT_FALSE(vkc::pui::boxThemeColors(0, 2, set));
    expectGrey(set.background, 174, "first");
    EXPECT_FLOAT_EQ(static_cast<float>(set.border.a), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(set.border.r), 0.1f);
    EXPECT_FLOAT_EQ(static_cast<float>(set.border.g), 0.2f);
    EXPECT_FLOAT_EQ(static_cast<float>(set.border.b), 0.3f);
    expectGrey(set.highlight, 128, "third");
    expectGrey(set.face, 184, "fourth");
    // Dialog colours were asked for: the panel flag goes to the host as given.
    const auto& reads = host.observations().themeColorReads;
    // Must be an ASSERT: with fewer than two reads, the index size() - 2 below would wrap around.
    // Only the last two reads count, component 0 and then component 1.
    ASSERT_GE(reads.size(), 2u);
    EXPECT_EQ(reads[reads.size() - 2], std::make_pair(false, 0));
    EXPECT_EQ(reads.back(), std::make_pair(false, 1));
}

TEST_F(ThemeTest, ColoursStayUnclampedUntilTheyBecomeBytes) {
    setBackground(false, 255);
    ThemeColorSet set;
    // The light face of kind 3 is already 242 at t = 0 and rises from there, so at t of about 2.08
    // it passes 255.
    vkc::pui::themeColorSet(1, 3, set);
    // t = 81/39: the face lies above white.
    EXPECT_GT(set.face.r, 1.0);
    // The conversion holds each component to 255, so a value above 1.0 gives plain white and does
    // not spill into the neighbouring byte.
    EXPECT_EQ(set.face.toCOLORREF(), 0x00FFFFFFu);
}

TEST_F(ThemeTest, WithoutTheFacadeNothingIsWritten) {
    // The host is dark, so the false expected below comes from the absent facade and not from a
    // light theme.
    setBackground(true, 51);
    delete plugin->globals()->illustrator;
    // The pointer is cleared straight after the delete, since the theme code and the fixture's
    // clean-up would otherwise meet a freed object.
    plugin->globals()->illustrator = nullptr;
    ThemeColorSet set{kUntouched, kUntouched, kUntouched, kUntouched};
    EXPECT_FALSE(vkc::pui::themeColorSet(1, 2, set));
    EXPECT_EQ(set.background.r, kUntouched.r);
    EXPECT_EQ(set.face.r, kUntouched.r);
}

TEST(ThemeGrey, RampFromStartToEndOverBaseKeepingAlpha) {
    Color out(0, 0, 0, 0.3);
    // Position 2.0 lies beyond the end of the ramp and is carried on in a straight line: 10 + 2 ×
    // (20 - 10) = 30, and 30/255 is added to the base 0.5. The result is the caller's own colour,
    // returned by reference.
    Color& result = vkc::pui::themeGrey(2.0, 0.5f, 10.0f, 20.0f, out);
    EXPECT_EQ(&result, &out);
    EXPECT_NEAR(out.r, 0.5 + 30.0 / 255.0, 1e-9);
    EXPECT_EQ(out.g, out.r);
    EXPECT_EQ(out.b, out.r);
    EXPECT_EQ(out.a, 0.3);
}

// Reads the path back as whole-number points, so the expected tables can be compared exactly. The
// array is sized from the point count before it is filled.
std::vector<std::pair<int, int>> outline(const vkc::aip::Rect& rect, double radius) {
    Gdiplus::GraphicsPath path;
    vkc::pui::addRoundedRect(&path, rect, radius);
    std::vector<Gdiplus::Point> points(static_cast<size_t>(path.GetPointCount()));
    path.GetPathPoints(points.data(), static_cast<INT>(points.size()));
    std::vector<std::pair<int, int>> out;
    for (const auto& p : points)
        out.emplace_back(p.X, p.Y);
    return out;
}

// The outline is one start point and seven curves of three points each, two controls and an end,
// so 22 points; straight edges are stored as curves too. With control distance 2.76 the first
// corner's control lies at 5 - 2.76 = 2.24, read as 2, and the next corner's at 5 + 2.76 = 7.76,
// read as 8.
TEST(RoundedRect, RadiusHeldToHalfTheWidthAndNegativeSizesNormalised) {
    // Radius 8 on a width of 10 becomes 5: quarter circles with control distance 5 × 0.5523 = 2.76.
    const std::vector<std::pair<int, int>> expected = {
        {0, 5},                       // start
        {0, 2},   {2, 0},   {5, 0},   // top-left corner
        {5, 0},   {5, 0},   {5, 0},   // top edge, empty at this width
        {8, 0},   {10, 2},  {10, 5},  // top-right corner
        {10, 5},  {10, 35}, {10, 35}, // right edge
        {10, 38}, {8, 40},  {5, 40},  // bottom-right corner
        {5, 40},  {5, 40},  {5, 40},  // bottom edge
        {2, 40},  {0, 38},  {0, 35},  // bottom-left corner; the left edge is left to the caller
    };
    EXPECT_EQ(outline(vkc::aip::Rect(0, 0, 10, 40), 8), expected);
    // Starting at (10, 40) with size -10 by -40 covers the same area as the first rectangle, so
    // the points must match in position and in order.
    EXPECT_EQ(outline(vkc::aip::Rect(10, 40, -10, -40), 8), expected);
}

} // namespace
