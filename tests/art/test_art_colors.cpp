// Art colours in both layers against the simulated host's colour suites: type codes, values in every model,
// conversions and the calls behind them, equality, spot colours, and the gradient and pattern styles. Expected values
// come from the colour models themselves (and the host's published formulas), not from the colour classes.
#include "Host.h"
#include "HostColors.h"
#include "PluginFixture.h"
#include "vkcaipArtColor.h"
#include "vkcaipGradient.h"
#include "vkcaipPattern.h"
#include "vkcaipSuite.h"
#include "vkccoreArtColor.h"
#include "vkccoreGradient.h"
#include "vkccorePattern.h"
#include "vkccore__PluginGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using vkc::core::ArtColor;
using Impl = vkc::aip::ArtColor;
using hostsim::HostArg;
using hostsim::HostCall;

constexpr double kPi = std::numbers::pi;
// These three constants hold suite, version and entry but no arguments. The gray conversion test
// finds one match for a logged call that carries three arguments, so the comparison behind calls()
// has to leave the arguments out.
const HostCall kNewCustomColor{"AI Custom Color Suite", 7, 0};
const HostCall kReadCustomColor{"AI Custom Color Suite", 7, 2};
const HostCall kConvert{"AI Color Conversion Suite", 9, 2};

// Lifts a host-side colour into the public class, so a table row can state a colour through the
// host-side factories and still be checked through both layers.
ArtColor pub(const Impl& impl) {
    return vkc::core::wrapArtColor(impl);
}

// The numbers differ from field to field so that a mix-up shows in the style tests. Angles are in
// degrees here and come back in radians (45 becomes pi/4, the highlight's 30 becomes pi/6), and
// the origin (10, 20) comes back as (10, -20), because the vertical axis flips on the way to the
// public style.
HostColor gradientRecord(HostGradientHandle gradient, float angle) {
    HostColor record{};
    record.kind = kHostGradientColor;
    record.gradient.gradient = gradient;
    record.gradient.origin = {10, 20};
    record.gradient.angle = angle;
    record.gradient.length = 100;
    record.gradient.matrix = {2, 0, 0, 2, 5, 6};
    record.gradient.highlightAngle = 30;
    record.gradient.highlightLength = 0.5f;
    return record;
}

// Scales are percentages in the host's record and factors in both styles: 150 and 50 are read back
// as 1.5 and 0.5. The shift angle of 90 and the rotation of 180 are degrees and come back as pi/2
// and pi.
HostColor patternRecord(HostPatternHandle pattern) {
    HostColor record{};
    record.kind = kHostPatternColor;
    record.pattern.pattern = pattern;
    record.pattern.shiftDistance = 4;
    record.pattern.shiftAngle = 90;
    record.pattern.scaleH = 150;
    record.pattern.scaleV = 50;
    record.pattern.rotation = 180;
    record.pattern.reflect = 1;
    record.pattern.matrix = {1, 0, 0, 1, 0, 0};
    return record;
}

// The tint belongs to this use of the custom colour and not to its definition. The tests rely on
// that: two records of one custom colour with different tints compare equal, and the values read
// from a half tint are those of the full definition.
HostColor spotRecord(HostCustomColorHandle custom, float tint) {
    HostColor record{};
    record.kind = kHostCustomColor;
    record.custom = {custom, tint};
    return record;
}

// The four values go in through the cmyk member whatever the kind is. For a three-value kind, such
// as RGB or Lab, the first three count and the callers here pass 0 as the fourth; the makeSpot
// test reads definitions back by the same route.
HostCustomColorRecord customRecord(int32_t kind, std::array<float, 4> values, int16_t flags = 1) {
    HostCustomColorRecord record{};
    record.kind = kind;
    record.cmyk = {values[0], values[1], values[2], values[3]};
    record.flags = flags;
    return record;
}

// Shared ground for the colour tests: a simulated host with one open document, helpers that add
// custom colours and count logged calls, and a final check that no gradient or pattern record
// outlives its test.
class ArtColorTest : public vkctest::PluginFixture {
protected:
    // The base has to set up first, since the document is opened at the host it provides. A failed
    // ASSERT here is fatal, so googletest then skips the test body and goes on to TearDown.
    void SetUp() override {
        PluginFixture::SetUp();
        document = host.openDocument();
        ASSERT_NE(document, nullptr);
    }
    // The locals of a test body are destroyed before this runs, so a record still registered here
    // has outlived the handles that should have released it. The checks come before the base
    // teardown, so they see the registries as the test left them.
    void TearDown() override {
        EXPECT_TRUE(coreGlobals()->gradientRegistry.isEmpty()) << "gradient records left registered";
        EXPECT_TRUE(coreGlobals()->patternRegistry.isEmpty()) << "pattern records left registered";
        PluginFixture::TearDown();
    }

    // Counts over the whole log since it was last cleared, so a test that wants the calls of one
    // step has to switch the log on and clear it directly before that step.
    size_t calls(const HostCall& call) const {
        return size_t(std::count(host.callLog().begin(), host.callLog().end(), call));
    }

    // Puts the custom colour into the host's list directly. This does not raise
    // hostsim::customColorsCreated(), which still reads 0 at the end of the refusal test although
    // that test adds one here.
    HostCustomColorHandle spot(int32_t kind, std::array<float, 4> values, const std::u16string& name) {
        return hostsim::addCustomColor(host, customRecord(kind, values), name);
    }

    HostDocumentRef document = nullptr;
};

// Both arrays share N, so comparing three values with four does not compile. EXPECT is used
// instead of ASSERT so that one run reports each component that is off, not just the first.
template <size_t N>
void expectNear(const std::array<double, N>& actual, const std::array<double, N>& expected, double tol,
                const char* what) {
    for (size_t i = 0; i < N; ++i)
        EXPECT_NEAR(actual[i], expected[i], tol) << what << " value " << i;
}

// One table row per kind of colour, read through the type codes of both layers, the packed colour
// value and the channels in each model. The rows for RGB, CMYK and HSB describe the same orange,
// so their converted values must agree whichever model it started from.
TEST_F(ArtColorTest, EveryKindReportsItsTypesAndItsValuesInEveryModel) {
    const HostCustomColorHandle spotCmyk = spot(kHostCustomFourColor, {0.1f, 0.2f, 0.3f, 0.4f}, u"Sand");
    const HostGradientHandle gradient = hostsim::newGradient(host);
    const HostPatternHandle pattern = hostsim::newPattern(host);
    const double labGray = 0.46633; // sRGB of L* 50
    struct Case {
        const char* what;
        ArtColor color;
        // In the rows for none and the process colours the public code is one bit above the
        // internal one: gray is 2 and 1, RGB 4 and 2, HSB 32 and 16, none 1 and 0. Spots, patterns
        // and gradients have the same number in both layers.
        int32_t publicType;
        int32_t internalType;
        // The model of the values and not of the colour: the CMYK spot has type 2048 but model 8,
        // as its definition is CMYK. Patterns and gradients have no values of their own and give
        // 0.
        int32_t model;
        // Gray counts ink, so 0 is white and 1 is black. The orange (1, 0.5, 0) has the luminance
        // 0.299 + 0.587 * 0.5 = 0.5925 and so the gray 1 - 0.5925 = 0.4075; the Lab row takes its
        // gray from the lightness, 1 - 50/100 = 0.5.
        double gray;
        // The spot's values follow from its definition with the tint of 0.5 left out: red is (1 -
        // 0.1) * (1 - 0.4) = 0.54, green 0.8 * 0.6 = 0.48 and blue 0.7 * 0.6 = 0.42.
        std::array<double, 3> rgb;
        // None reads as full black ink, (0, 0, 0, 1), while patterns and gradients read as no ink
        // at all. The two must not be merged into one default.
        std::array<double, 4> cmyk;
        std::optional<std::array<double, 3>> lab; // normalised
        // Hue is in radians. For the spot the largest channel is 0.54 and the smallest 0.42, so
        // the saturation is 0.12 / 0.54 = 0.2222, and the hue is (0.48 - 0.42) / 0.12 = half of a
        // 60 degree sector, which is pi/6.
        std::array<double, 3> hsb;
        // Blue, green and red from the high byte to the low one, with fractions cut off and not
        // rounded: 0.5 * 255 = 127.5 gives 0x7F, so the orange is 0x007FFF. In the Lab row 0.46633
        // * 255 = 118.9 gives 0x76.
        uint32_t colorRef;
    } const cases[] = {
        {"none", ArtColor(), 1, 0, 1, 1.0, {0, 0, 0}, {0, 0, 0, 1}, {{0, 0, 0}}, {0, 0, 0}, 0},
        {"black", ArtColor::black(), 2, 1, 2, 1.0, {0, 0, 0}, {0, 0, 0, 1}, std::nullopt, {0, 0, 0}, 0x000000},
        {"gray 0", ArtColor(0.0), 2, 1, 2, 0.0, {1, 1, 1}, {0, 0, 0, 0}, {{1, 0, 0}}, {0, 0, 1}, 0xFFFFFF},
        {"RGB",
         pub(Impl::fromRGB(1, 0.5, 0)),
         4,
         2,
         4,
         0.4075,
         {1, 0.5, 0},
         {0, 0.5, 1, 0},
         std::nullopt,
         {kPi / 6, 1, 1},
         0x007FFF},
        {"CMYK",
         pub(Impl(0, 0.5, 1, 0)),
         8,
         4,
         8,
         0.4075,
         {1, 0.5, 0},
         {0, 0.5, 1, 0},
         std::nullopt,
         {kPi / 6, 1, 1},
         0x007FFF},
        {"Lab",
         pub(Impl::fromLab(50, 0, 0)),
         16,
         8,
         16,
         0.5,
         {labGray, labGray, labGray},
         {0, 0, 0, 1 - labGray},
         {{0.5, 0, 0}},
         {0, 0, labGray},
         0x767676},
        {"HSB",
         pub(Impl::fromHSB(kPi / 6, 1, 1)),
         32,
         16,
         32,
         0.4075,
         {1, 0.5, 0},
         {0, 0.5, 1, 0},
         std::nullopt,
         {kPi / 6, 1, 1},
         0x007FFF},
        {"spot CMYK",
         pub(Impl(spotRecord(spotCmyk, 0.5f))),
         2048,
         2048,
         8,
         0.5089,
         {0.54, 0.48, 0.42},
         {0.1, 0.2, 0.3, 0.4},
         std::nullopt,
         {kPi / 6, 0.2222, 0.54},
         0x6B7A89},
        {"pattern",
         pub(Impl(patternRecord(pattern))),
         0x100000,
         0x100000,
         0,
         0,
         {0, 0, 0},
         {0, 0, 0, 0},
         {{0, 0, 0}},
         {0, 0, 0},
         0},
        {"gradient",
         pub(Impl(gradientRecord(gradient, 0))),
         0x200000,
         0x200000,
         0,
         0,
         {0, 0, 0},
         {0, 0, 0, 0},
         {{0, 0, 0}},
         {0, 0, 0},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.color.colorType(), c.publicType);
        EXPECT_EQ(directImpl(c.color)->colorType(), c.internalType);
        EXPECT_EQ(directImpl(c.color)->toColorRef(), c.colorRef);
        const ArtColor::Channels ch = c.color.channels();
        EXPECT_EQ(ch.model, c.model);
        EXPECT_NEAR(ch.gray, c.gray, 1e-4);
        expectNear<3>({ch.rgb.red, ch.rgb.green, ch.rgb.blue}, c.rgb, 1e-4, "RGB");
        expectNear<4>({ch.cmyk.cyan, ch.cmyk.magenta, ch.cmyk.yellow, ch.cmyk.black}, c.cmyk, 1e-4, "CMYK");
        // Rows without a Lab expectation skip this check. The tolerance is ten times wider than
        // for the other models.
        if (c.lab)
            expectNear<3>({ch.lab.l, ch.lab.a, ch.lab.b}, *c.lab, 1e-3, "Lab");
        expectNear<3>({ch.hsb.hue.radians(), ch.hsb.saturation, ch.hsb.brightness}, c.hsb, 1e-4, "HSB");
        EXPECT_EQ(c.color.spotName(), c.publicType == 2048 ? "Sand" : "");
    }
}

// The three channels share one word, so a value outside 0 to 1 has to be held back before it is
// packed. Unclamped, a green of 2 would give 510, which is 0x1FE, and its top bit would land in
// the blue byte.
TEST_F(ArtColorTest, WindowsColourValuesHoldEachChannelWithinItsByte) {
    struct Case {
        const char* what;
        Impl color;
        uint32_t colorRef;
    } const cases[] = {
        {"gray below no ink", Impl(-0.2), 0xFFFFFF},
        {"gray beyond black", Impl(1.2), 0x000000},
        {"red beyond full", Impl::fromRGB(1.2, 0, 0), 0x0000FF},
        {"channels past both ends", Impl::fromRGB(-0.5, 2, 0.5), 0x7FFF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.color.toColorRef(), c.colorRef);
    }
}

TEST_F(ArtColorTest, APublicColourIsMadeFromAHostSideOne) {
    // Checked by the compiler: if the constructor from a host-side colour were removed or made
    // inaccessible, this test would stop building instead of failing at run time.
    static_assert(std::is_constructible_v<ArtColor, const Impl&>, "a caller holding a host-side colour can wrap it");
    const Impl hostSide = Impl::fromRGB(0.25, 0.5, 0.75);
    const ArtColor made(hostSide);
    EXPECT_EQ(made.colorType(), vkc::core::kArtColorRGB);
    EXPECT_TRUE(made == pub(hostSide));
    // The addresses have to differ because hostSide is a local of the caller. A public colour that
    // merely pointed at it would dangle once the caller returned.
    EXPECT_NE(directImpl(made), &hostSide) << "the value holds its own copy";
}

// The records handed out for Lab and HSB are of other kinds. Lab goes out as CMYK, where L 50
// becomes black ink of 1 - 0.46633 = 0.53367, and HSB goes out as RGB, where a hue of pi/6 at full
// saturation gives a green of 0.5.
TEST_F(ArtColorTest, LabAndHsbColorsHandOutConvertedHostRecords) {
    const HostColor lab = directImpl(pub(Impl::fromLab(50, 0, 0)))->hostColor();
    EXPECT_EQ(lab.kind, kHostFourColor);
    EXPECT_NEAR(lab.cmyk.black, 1 - 0.46633, 1e-4);
    const HostColor hsb = directImpl(pub(Impl::fromHSB(kPi / 6, 1, 1)))->hostColor();
    EXPECT_EQ(hsb.kind, kHostThreeColor);
    EXPECT_NEAR(hsb.rgb.green, 0.5, 1e-6);
    EXPECT_EQ(ArtColor().toLab().colorType(), vkc::core::kArtColorLab);
    EXPECT_EQ(pub(Impl::fromRGB(1, 0.5, 0)).toCMYK().channels().cmyk.yellow, 1);
}

// Gray is sent to the host as a CMYK colour with black ink alone, so 0.25 comes back as RGB 0.75.
// The third argument of the conversion call has to be 1 toward RGB and Lab and 0 toward CMYK.
TEST_F(ArtColorTest, GrayConversionsAskTheHostWithTheGrayOptionsWordOnlyTowardRgbAndLab) {
    const Impl gray(0.25);
    struct Case {
        const char* what;
        // A closure and not a stored value: the conversion must run after the log has been
        // cleared, or its call would be missing from the count.
        std::function<std::vector<float>()> read;
        std::vector<float> expected;
        int32_t options;
    } const cases[] = {
        {"RGB",
         [&] {
             auto v = gray.rgbValues();
             return std::vector<float>(v.begin(), v.end());
         },
         {0.75f, 0.75f, 0.75f},
         1},
        {"CMYK",
         [&] {
             auto v = gray.cmykValues();
             return std::vector<float>(v.begin(), v.end());
         },
         {0, 0, 0, 0.25f},
         0},
        {"Lab",
         [&] {
             auto v = gray.labValues();
             // The row expects no values, so the comparison loop runs zero times for Lab and the
             // row tests the call and its arguments alone.
             return std::vector<float>(v.begin(), v.begin() + 1);
         },
         {},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.setCallLogEnabled(true);
        host.clearCallLog();
        const std::vector<float> values = c.read();
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(values[i], c.expected[i], 1e-6) << "value " << i;
        ASSERT_EQ(calls(kConvert), 1u);
        // Entry 0 is read as the conversion, so the conversion must be the first thing logged.
        // This holds as long as reading the values makes no other host call before it.
        ASSERT_EQ(host.callLog()[0].args.size(), 3u);
        EXPECT_EQ(host.callLog()[0].args[0], HostArg(int32_t(kHostCMYKSpace))) << "gray goes as black ink";
        EXPECT_EQ(host.callLog()[0].args[2], HostArg(c.options));
    }
}

TEST_F(ArtColorTest, HsbColorsConvertBySectorAndIgnoreTheHueWithoutSaturation) {
    struct Case {
        const char* what;
        std::array<double, 3> hsb;
        std::array<double, 3> rgb;
    } const cases[] = {
        {"hue 0, no saturation", {0, 0, 0.6}, {0.6, 0.6, 0.6}},
        {"hue 1, no saturation", {1, 0, 0.6}, {0.6, 0.6, 0.6}},
        {"hue 5, no saturation", {5, 0, 0.6}, {0.6, 0.6, 0.6}},
        {"a full turn is red", {2 * kPi, 1, 1}, {1, 0, 0}},
        {"red", {0, 1, 1}, {1, 0, 0}},
        {"green", {2 * kPi / 3, 1, 1}, {0, 1, 0}},
        {"dark blue", {4 * kPi / 3, 1, 0.5}, {0, 0, 0.5}},
        {"pale magenta", {5 * kPi / 3, 0.5, 1}, {1, 0.5, 1}},
        {"a negative hue", {-kPi / 3, 0.5, 1}, {1, 0.5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto rgb = Impl::fromHSB(c.hsb[0], c.hsb[1], c.hsb[2]).rgbValues();
        expectNear<3>({rgb[0], rgb[1], rgb[2]}, c.rgb, 1e-6, "RGB");
    }
    // And back: the hue of an RGB colour by the sector of its largest channel.
    struct Back {
        std::array<double, 3> rgb;
        double hue;
    } const backs[] = {{{0, 1, 0}, 2 * kPi / 3}, {{1, 0, 1}, 5 * kPi / 3}, {{0, 0.5, 1}, 7 * kPi / 6}};
    // For (0, 0.5, 1) blue is largest, so the hue is (4 + (0 - 0.5) / 1) * pi/3 = 7 * pi/6. In (1,
    // 0, 1) red and blue tie, and both sectors lead to 5 * pi/3, so the order in which the
    // channels are tested does not matter.
    for (const Back& b : backs) {
        const auto hsb = Impl::fromRGB(b.rgb[0], b.rgb[1], b.rgb[2]).hsbValues();
        EXPECT_NEAR(hsb[0], b.hue, 1e-6);
    }
}

// Equality asks for the same type first and then for values within a tolerance that lies between
// 0.0000005 and 0.0001. The small Lab difference is tested at 0 because a float near 50 could not
// hold it. Gradients, patterns and spots are compared by their host object, so a gradient's angle
// and a spot's tint do not count.
TEST_F(ArtColorTest, EqualityComparesValuesOfOneTypeWithinATolerance) {
    const HostGradientHandle gradient = hostsim::newGradient(host);
    const HostPatternHandle pattern = hostsim::newPattern(host);
    const HostCustomColorHandle custom = spot(kHostCustomThreeColor, {0.2f, 0.4f, 0.6f, 0}, u"A");
    // Same kind and values as the first under another name, so the row comparing the two shows
    // that the custom colour's identity decides and not its definition.
    const HostCustomColorHandle other = spot(kHostCustomThreeColor, {0.2f, 0.4f, 0.6f, 0}, u"B");
    struct Case {
        const char* what;
        Impl a;
        Impl b;
        bool equal;
    } const cases[] = {
        {"Lab 50 and 50.5", Impl::fromLab(50, 0, 0), Impl::fromLab(50.5, 0, 0), false},
        {"Lab 0 and 0.0000005", Impl::fromLab(0, 0, 0), Impl::fromLab(0.0000005, 0, 0), true},
        {"HSB hues 0.1 and 0.2", Impl::fromHSB(0.1, 1, 1), Impl::fromHSB(0.2, 1, 1), false},
        {"gray and RGB of one look", Impl(0.5), Impl::fromRGB(0.5, 0.5, 0.5), false},
        {"gray 0.5 and 0.5000005", Impl(0.5), Impl(0.5000005), true},
        {"gray 0.5 and 0.5001", Impl(0.5), Impl(0.5001), false},
        {"one gradient at two angles", Impl(gradientRecord(gradient, 0)), Impl(gradientRecord(gradient, 45)), true},
        {"two gradients", Impl(gradientRecord(gradient, 0)), Impl(gradientRecord(hostsim::newGradient(host), 0)),
         false},
        {"one pattern", Impl(patternRecord(pattern)), Impl(patternRecord(pattern)), true},
        {"one spot at two tints", Impl(spotRecord(custom, 0.2f)), Impl(spotRecord(custom, 0.9f)), true},
        {"spots A and B of equal values", Impl(spotRecord(custom, 1)), Impl(spotRecord(other, 1)), false},
        {"spot RGB and RGB of equal values", Impl(spotRecord(custom, 1)), Impl::fromRGB(0.2, 0.4, 0.6), false},
        {"two nones", Impl(), Impl::none(), true},
        {"CMYK", Impl(0.1, 0.2, 0.3, 0.4), Impl(0.1, 0.2, 0.3, 0.4000001), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a == c.b, c.equal);
        // Both orders are tried because a comparison that took its type or tolerance from the left
        // side alone could differ when turned round.
        EXPECT_EQ(c.b == c.a, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
        EXPECT_EQ(pub(c.a) == pub(c.b), c.equal);
        EXPECT_EQ(pub(c.a) != pub(c.b), !c.equal);
    }
}

// makeSpot creates one custom colour at the host from the process colour's values and turns the
// colour into a use of it. Gray and HSB have no spot kind of their own and are defined as RGB, so
// gray 0.25 becomes (0.75, 0.75, 0.75); Lab keeps its raw values, such as 50, 10, -10.
TEST_F(ArtColorTest, MakeSpotTurnsProcessColorsIntoNewCustomColors) {
    host.setCallLogEnabled(true);
    struct Case {
        const char* what;
        ArtColor color;
        std::string name;
        // The flags as passed in. Of these the two lowest bits reach the host: 0xFF arrives as 3
        // and 4 arrives as 0, which is what customFlags holds.
        int32_t flags;
        int32_t publicType;
        int32_t customKind;
        std::array<float, 4> definition;
        int16_t customFlags;
    } const cases[] = {
        {"gray", ArtColor(0.25), "S", 0xFF, 1024, kHostCustomThreeColor, {0.75f, 0.75f, 0.75f, 0}, 3},
        {"RGB, a process name in lower case",
         pub(Impl::fromRGB(1, 0.5, 0)),
         "cyan",
         1,
         1024,
         kHostCustomThreeColor,
         {1, 0.5f, 0, 0},
         1},
        {"CMYK", pub(Impl(0.1, 0.2, 0.3, 0.4)), "C", 2, 2048, kHostCustomFourColor, {0.1f, 0.2f, 0.3f, 0.4f}, 2},
        {"Lab", pub(Impl::fromLab(50, 10, -10)), "L", 0, 4096, kHostCustomLabColor, {50, 10, -10, 0}, 0},
        {"HSB", pub(Impl::fromHSB(kPi / 6, 1, 1)), "H", 4, 1024, kHostCustomThreeColor, {1, 0.5f, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // makeSpot changes the colour in place, so it works on a copy; the rows of the table are
        // const.
        ArtColor color = c.color;
        host.clearCallLog();
        ASSERT_TRUE(color.makeSpot(c.name, 0.5, c.flags));
        ASSERT_EQ(calls(kNewCustomColor), 1u);
        EXPECT_EQ(color.colorType(), c.publicType);
        EXPECT_EQ(color.spotName(), c.name);
        EXPECT_EQ(color.spotKindFlags(), c.customFlags);
        const HostColor record = directImpl(color)->hostColor();
        ASSERT_EQ(record.kind, kHostCustomColor);
        EXPECT_EQ(record.custom.tint, 0.5f);
        const auto custom = hostsim::customColor(host, record.custom.color);
        ASSERT_TRUE(custom);
        EXPECT_EQ(custom->record.kind, c.customKind);
        EXPECT_EQ(custom->record.flags, c.customFlags);
        const std::array<float, 4> values{custom->record.cmyk.cyan, custom->record.cmyk.magenta,
                                          custom->record.cmyk.yellow, custom->record.cmyk.black};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(values[i], c.definition[i], 1e-6) << "value " << i;
        EXPECT_EQ(custom->document, document);
    }
    // The total over the whole test: one custom colour per row, so a call that created a second
    // one would show here even if the single record looked right.
    EXPECT_EQ(hostsim::customColorsCreated(host), std::size(cases));
}

// A refusal must leave the type and the values alone and must come before the host is asked to
// create anything. The reserved names match by case: "Cyan" is refused here, while "cyan" is
// accepted in the test above.
TEST_F(ArtColorTest, MakeSpotRefusesLeavingTheColorAsItWas) {
    const HostCustomColorHandle custom = spot(kHostCustomThreeColor, {1, 0, 0, 0}, u"Red");
    const ArtColor rgb = pub(Impl::fromRGB(1, 0.5, 0));
    struct Case {
        const char* what;
        ArtColor color;
        std::string name;
        // True for the spot colour alone, since its type depends on the definition the host holds.
        // The log is read after the comparisons below, so reads they cause are counted along with
        // those of makeSpot.
        bool readsItsCustomColor;
    } const cases[] = {
        {"a reserved name", rgb, "Cyan", false},
        {"None", rgb, "None", false},
        {"an empty name", rgb, "", false},
        {"a pattern", pub(Impl(patternRecord(hostsim::newPattern(host)))), "P", false},
        {"a gradient", pub(Impl(gradientRecord(hostsim::newGradient(host), 0))), "G", false},
        {"none", ArtColor(), "N", false},
        {"a spot colour", pub(Impl(spotRecord(custom, 1))), "S", true},
        {"a name that is no UTF-8", rgb, "\xFF\xFE", false},
    };
    host.setCallLogEnabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArtColor color = c.color;
        host.clearCallLog();
        EXPECT_FALSE(color.makeSpot(c.name, 1, 1));
        EXPECT_EQ(color, c.color);
        EXPECT_EQ(directImpl(color)->hostColor().kind, directImpl(c.color)->hostColor().kind);
        EXPECT_EQ(calls(kNewCustomColor), 0u);
        EXPECT_EQ(calls(kReadCustomColor) > 0, c.readsItsCustomColor);
    }

    // The host refuses: no current document, or the entry fails.
    ASSERT_TRUE(host.closeDocument(document));
    // The host was set up with no current document, so a valid name and a convertible colour are
    // not enough. The colour must still be RGB afterwards.
    ArtColor noDocument = rgb;
    EXPECT_FALSE(noDocument.makeSpot("S", 1, 1));
    EXPECT_EQ(noDocument.colorType(), vkc::core::kArtColorRGB);
    host.openDocument();
    // Makes the entry that creates custom colours fail, the same suite, version and entry as
    // kNewCustomColor. The refusal now comes at the last step, after the definition has been
    // prepared, and the Lab values still have to survive it.
    host.failEntry("AI Custom Color Suite", 7, 0, hostErrCode("NOPE"));
    ArtColor refused = pub(Impl::fromLab(50, 10, -10));
    EXPECT_FALSE(refused.makeSpot("S", 1, 1));
    EXPECT_EQ(refused.colorType(), vkc::core::kArtColorLab);
    EXPECT_EQ(directImpl(refused)->labValues()[2], -10) << "the Lab values stay";
    EXPECT_EQ(hostsim::customColorsCreated(host), 0u);
}

// The type of a spot colour is read from the host's definition and not remembered: the same object
// answers CMYK spot before the removal and unknown after it. Its values then fall back to those of
// none, full black ink, but the model is 0 where an ArtColor() gives 1.
TEST_F(ArtColorTest, ASpotColorWhoseCustomColorIsGoneReadsAsNone) {
    const HostCustomColorHandle custom = spot(kHostCustomFourColor, {0.1f, 0.2f, 0.3f, 0.4f}, u"Gone");
    const ArtColor color = pub(Impl(spotRecord(custom, 1)));
    ASSERT_EQ(color.colorType(), vkc::core::kArtColorSpotCMYK);
    ASSERT_TRUE(hostsim::removeCustomColor(host, custom));
    EXPECT_EQ(color.colorType(), vkc::core::kArtColorUnknown);
    EXPECT_EQ(directImpl(color)->colorType(), 0);
    EXPECT_EQ(color.spotName(), "");
    EXPECT_EQ(color.spotKindFlags(), 0);
    EXPECT_EQ(color.channels().model, 0);
    const Impl* impl = directImpl(color);
    EXPECT_EQ(impl->grayValue(), 1.0f);
    EXPECT_EQ(impl->cmykValues(), (std::array<float, 4>{0, 0, 0, 1}));
    EXPECT_EQ(impl->rgbValues(), (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(impl->toColorRef(), 0u);
}

TEST_F(ArtColorTest, WithoutTheSuitesColorsGiveZeroedValuesAndCallNothing) {
    // The suites are released and closed first, and the log is cleared after that, so that the
    // calls of the shutdown do not count against the check for an empty log.
    vkc::aip::releaseAllSuites();
    vkc::aip::closeSuites();
    host.setCallLogEnabled(true);
    host.clearCallLog();
    const ArtColor rgb = pub(Impl::fromRGB(1, 0.5, 0));
    EXPECT_EQ(rgb.colorType(), vkc::core::kArtColorRGB);
    const Impl* impl = directImpl(rgb);
    // Without the conversion suite the converted values are zeros, while gray falls back to 1. A
    // colour's own type needs no host call and is still right.
    EXPECT_EQ(impl->cmykValues(), (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(impl->labValues(), (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(impl->grayValue(), 1.0f);
    ArtColor gray(0.25);
    EXPECT_FALSE(gray.makeSpot("S", 1, 1));
    EXPECT_EQ(gray.colorType(), vkc::core::kArtColorGray);
    EXPECT_TRUE(host.callLog().empty());
    // Undone within the test, after the log has been checked, because the fixture's teardown runs
    // next and should find the suites open as in other tests.
    vkc::aip::reopenSuites();
}

TEST_F(ArtColorTest, GradientStylesCarryTheRecordsValuesAndTheirOwnHandle) {
    const HostGradientHandle gradient = hostsim::newGradient(host);
    const ArtColor color = pub(Impl(gradientRecord(gradient, 45)));
    {
        // The inner block ends the lifetime of the style and its copies, so the check after it can
        // show that the last of them took the gradient's record out of the registry.
        const ArtColor::GradientStyle style = color.gradientStyle();
        ASSERT_TRUE(style.gradient);
        EXPECT_EQ(style.gradient->handle(), gradient);
        EXPECT_EQ(style.origin.x, 10);
        EXPECT_EQ(style.origin.y, -20);
        EXPECT_NEAR(style.angle.radians(), kPi / 4, 1e-6);
        EXPECT_EQ(style.length, 100);
        EXPECT_NEAR(style.highlightAngle.radians(), kPi / 6, 1e-6);
        EXPECT_EQ(style.highlightLength, 0.5);
        EXPECT_EQ(style.matrix.a, 2);
        EXPECT_EQ(style.matrix.ty, 6);

        // Copying a style makes a second handle object for the same gradient: the pointers differ
        // and the handles compare equal. A style shared by pointer would have both copies free one
        // object.
        ArtColor::GradientStyle copy = style;
        ASSERT_TRUE(copy.gradient);
        EXPECT_NE(copy.gradient.get(), style.gradient.get());
        EXPECT_EQ(*copy.gradient, *style.gradient);
        ArtColor::GradientStyle assigned;
        assigned = copy;
        EXPECT_EQ(*assigned.gradient, *style.gradient);
        // Three styles hold a handle to the gradient at this point, and they share a single
        // registered record.
        EXPECT_EQ(coreGlobals()->gradientRegistry.size(), 1u) << "one record for the gradient";
    }
    EXPECT_TRUE(coreGlobals()->gradientRegistry.isEmpty());

    // The host-side style: a copy holds its own object for the same gradient.
    const Impl::GradientStyle style = directImpl(color)->gradientStyle();
    const Impl::GradientStyle copy = style;
    ASSERT_TRUE(style.gradient && copy.gradient);
    EXPECT_NE(copy.gradient.get(), style.gradient.get());
    EXPECT_EQ(copy.gradient->handle(), gradient);
}

TEST_F(ArtColorTest, PatternStylesCarryTheRecordsValuesAndTheirOwnHandle) {
    const HostPatternHandle pattern = hostsim::newPattern(host);
    const ArtColor color = pub(Impl(patternRecord(pattern)));
    const ArtColor::PatternStyle style = color.patternStyle();
    ASSERT_TRUE(style.pattern);
    EXPECT_EQ(style.pattern->handle(), pattern);
    // 150 percent becomes 1.5. The host-side style checked at the end of the test already holds
    // the factor, so the division must not be done a second time on the way to the public style.
    EXPECT_EQ(style.scaleX, 1.5);
    EXPECT_EQ(style.scaleY, 0.5);
    EXPECT_EQ(style.shiftDistance, 4);
    EXPECT_NEAR(style.shiftAngle.radians(), kPi / 2, 1e-6);
    EXPECT_NEAR(style.rotation.radians(), kPi, 1e-6);
    EXPECT_EQ(style.reflect, 1);
    ArtColor::PatternStyle copy = style;
    ASSERT_TRUE(copy.pattern);
    EXPECT_NE(copy.pattern.get(), style.pattern.get());
    EXPECT_EQ(*copy.pattern, *style.pattern);
    EXPECT_EQ(directImpl(color)->patternStyle().scale.width, 1.5);
}

// Asking a colour for a style it does not have gives zeros, no handle and an identity matrix. The
// same comes back when the registry is gone, since a handle cannot be made without one, even
// though the colour is a gradient or a pattern.
TEST_F(ArtColorTest, OtherColorsAndColorsWithoutARegistryGiveEmptyStyles) {
    const ArtColor gradient = pub(Impl(gradientRecord(hostsim::newGradient(host), 45)));
    const ArtColor pattern = pub(Impl(patternRecord(hostsim::newPattern(host))));
    struct Case {
        const char* what;
        ArtColor color;
        bool detached;
    } const cases[] = {
        {"RGB", pub(Impl::fromRGB(1, 0, 0)), false},
        {"none", ArtColor(), false},
        {"a gradient for patterns, a pattern for gradients", gradient, false},
        {"a gradient without a registry", gradient, true},
        {"a pattern without a registry", pattern, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.detached)
            detachCoreGlobals();
        // Both styles are made while the registry may be detached. It is attached again before the
        // checks, and before the two styles are destroyed.
        const ArtColor::GradientStyle g = c.color.gradientStyle();
        const ArtColor::PatternStyle p = c.color.patternStyle();
        if (c.detached)
            reattachCoreGlobals();
        const bool isGradient = c.color.colorType() == vkc::core::kArtColorGradient;
        // A gradient handle is expected just when the colour is a gradient and the registry was
        // there.
        EXPECT_EQ(g.gradient == nullptr, !isGradient || c.detached);
        EXPECT_EQ(p.pattern == nullptr, isGradient || c.color.colorType() != vkc::core::kArtColorPattern || c.detached);
        if (!g.gradient) {
            EXPECT_EQ(g.origin.x, 0);
            EXPECT_EQ(g.angle.radians(), 0);
            EXPECT_EQ(g.length, 0);
            EXPECT_TRUE(g.matrix.isIdentity());
        }
        if (!p.pattern) {
            // An empty style's scale is 0, not 1, so code that scales by it has to look at the
            // handle first.
            EXPECT_EQ(p.scaleX, 0);
            EXPECT_EQ(p.shiftAngle.radians(), 0);
            EXPECT_TRUE(p.matrix.isIdentity());
        }
    }
}

TEST_F(ArtColorTest, CopiesAndAssignmentsAreDeep) {
    ArtColor a = pub(Impl::fromLab(50, 10, -10));
    ArtColor b(a);
    ArtColor c;
    c = a;
    // The original is changed after both copies were made. If copy construction or assignment had
    // shared the host-side object, b or c would turn into a spot colour as well.
    ASSERT_TRUE(a.makeSpot("Deep", 1, 1));
    EXPECT_EQ(b.colorType(), vkc::core::kArtColorLab);
    EXPECT_EQ(c.colorType(), vkc::core::kArtColorLab);
    EXPECT_NE(directImpl(a), directImpl(b));
    // Assigns the colour to itself. An assignment that dropped its old object before copying the
    // source would lose the Lab value here.
    c = std::as_const(c);
    EXPECT_EQ(c.colorType(), vkc::core::kArtColorLab);
    // This local hides the fixture's host for the rest of the test. It starts as none and takes
    // over the spot colour with assign().
    Impl host;
    host.assign(*directImpl(a));
    EXPECT_EQ(host.colorType(), Impl::TypeSpotLab);
}

TEST_F(ArtColorTest, HostSideGradientsAndPatternsAcquireTheirSuitesAndCopyTheirHandle) {
    const HostGradientHandle gradient = hostsim::newGradient(host);
    const HostPatternHandle pattern = hostsim::newPattern(host);
    // The gradient constructor takes the address of a handle, while patterns and symbols take the
    // handle itself.
    const vkc::aip::Gradient g(&gradient);
    const vkc::aip::Pattern p(pattern);
    const vkc::aip::Symbol symbol(pattern);
    struct Suite {
        const char* name;
        int32_t version;
    } const suites[] = {{"AI Gradient Suite", 8}, {"AI Unicode String Suite", 7}, {"AI Pattern Suite", 9},
                        {"AI Entry Suite", 6},    {"AI Art Suite", 16},           {"AI Symbol Suite", 6}};
    // Three objects were made, yet the count for each suite listed is exactly 1: an object that
    // needs a suite already held must not acquire it again.
    for (const Suite& suite : suites)
        EXPECT_EQ(host.acquisitionCount(pluginRef, suite.name, suite.version), 1) << suite.name;
    const std::unique_ptr<vkc::aip::Gradient> gradientCopy(g.clone());
    const std::unique_ptr<vkc::aip::Pattern> patternCopy(p.clone());
    const std::unique_ptr<vkc::aip::Pattern> symbolCopy(symbol.clone());
    EXPECT_EQ(gradientCopy->handle(), gradient);
    EXPECT_EQ(patternCopy->handle(), pattern);
    // The copy is made through a Pattern pointer, so clone() has to be virtual and overridden by
    // Symbol; otherwise the copy would be a plain pattern.
    EXPECT_NE(dynamic_cast<vkc::aip::Symbol*>(symbolCopy.get()), nullptr) << "a symbol's copy is a symbol";
    EXPECT_EQ(vkc::aip::Gradient(nullptr).handle(), nullptr);
}

TEST_F(ArtColorTest, GradientAndPatternHandlesOfOneHostObjectShareOneRecord) {
    const HostGradientHandle g1 = hostsim::newGradient(host), g2 = hostsim::newGradient(host);
    // The public constructor takes the address of the caller's pointer and sets it to null when it
    // has taken over the object or thrown it away as a duplicate. h is a local of the lambda, so
    // the handle value must have been copied: a.handle() is read long after h is gone.
    auto gradientHandle = [](HostGradientHandle h) {
        auto* impl = new vkc::aip::Gradient(&h);
        vkc::core::Gradient handle(&impl);
        EXPECT_EQ(impl, nullptr) << "the handle took or discarded the object";
        return handle;
    };
    vkc::core::Gradient a = gradientHandle(g1);
    vkc::core::Gradient b = gradientHandle(g1);
    const vkc::core::Gradient other = gradientHandle(g2);
    // Three handles but two gradients. The second handle for g1 joined the existing record, and
    // the object brought along for it was discarded.
    EXPECT_EQ(coreGlobals()->gradientRegistry.size(), 2u);
    EXPECT_EQ(a.handle(), g1);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != other);
    // Assignment moves b from the record of g1 to that of g2. Handle a still holds the former, so
    // that record stays.
    b = other;
    EXPECT_EQ(b.handle(), g2);
    EXPECT_EQ(b, other);

    HostGradientHandle null = nullptr;
    // The record is keyed by the host gradient, so an object with a null handle cannot be
    // registered. It is not taken over, the pointer stays set, and the caller has to delete it.
    auto* unkeyed = new vkc::aip::Gradient(&null);
    const vkc::core::Gradient empty(&unkeyed);
    ASSERT_NE(unkeyed, nullptr) << "an object without a host gradient stays the caller's";
    delete unkeyed;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.handle(), nullptr);
    EXPECT_FALSE(empty == a);
    EXPECT_FALSE(a == empty);
    // Two empty handles are equal, while an empty one differs from a filled one in both orders.
    EXPECT_TRUE(empty == vkc::core::Gradient(empty));

    const HostPatternHandle p = hostsim::newPattern(host);
    vkc::aip::Pattern* first = new vkc::aip::Pattern(p);
    // A symbol for the same host pattern joins the record the plain pattern opened: the key is the
    // host handle, whatever class the object has.
    vkc::aip::Pattern* second = new vkc::aip::Symbol(p);
    const vkc::core::Pattern pa(&first);
    const vkc::core::Pattern pb(&second);
    EXPECT_EQ(coreGlobals()->patternRegistry.size(), 1u);
    EXPECT_EQ(pa, pb);
    EXPECT_EQ(pb.handle(), p);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr) << "the duplicate was discarded";
}

} // namespace
