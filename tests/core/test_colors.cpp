/*
 * Checks the internal colour, which converts between channels held as doubles and the host's
 * integer, packed and float records, and the public colour built on top of it. Conversions differ
 * in what they do outside 0 to 1: some keep the value, some wrap and some clamp, and the cases pin
 * down which. The public colour owns an implementation object, but its own channels decide: they
 * are copied into the implementation whenever that is asked for. The last tests cover copying and
 * the tolerance of equality.
 */
#include "vkcaipColor.h"
#include "vkccoreColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

using vkc::aip::COLORREF;
using AipColor = vkc::aip::Color;
using CoreColor = vkc::core::Color;

// Channels at this depth are scaled by 255, against 65535 for kDepth16. A record read with depth 0
// is scaled by 255 as well.
constexpr int kDepth8 = 10;

void expectChannels(const AipColor& c, double r, double g, double b, double a) {
    EXPECT_DOUBLE_EQ(c.r, r);
    EXPECT_DOUBLE_EQ(c.g, g);
    EXPECT_DOUBLE_EQ(c.b, b);
    EXPECT_DOUBLE_EQ(c.a, a);
}

// The two colour classes are separate types with the same channel names, so each needs an
// overload. EXPECT_DOUBLE_EQ allows a few units in the last place, which absorbs rounding in the
// conversions.
void expectChannels(const CoreColor& c, double r, double g, double b, double a) {
    EXPECT_DOUBLE_EQ(c.r, r);
    EXPECT_DOUBLE_EQ(c.g, g);
    EXPECT_DOUBLE_EQ(c.b, b);
    EXPECT_DOUBLE_EQ(c.a, a);
}

// The depth alone picks the divisor; the size of the values is not looked at. A full 16-bit 65535
// read at 8 bits gives 65535 / 255 = 257 and is kept. The record has no alpha, so the colour
// becomes opaque.
TEST(HostColor, HostRecordsReadWithTheirDepthAndUnclamped) {
    struct Case {
        HostRGBColor rgb;
        int depth;
        double r, g, b;
    };
    const Case cases[] = {
        {{65535, 0, 32768}, AipColor::kDepth16, 1.0, 0.0, 32768 / 65535.0},
        {{65535, 0, 32768}, kDepth8, 257.0, 0.0, 32768 / 255.0},
        {{255, 128, 0}, 0, 1.0, 128 / 255.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        expectChannels(AipColor(c.rgb, c.depth), c.r, c.g, c.b, 1.0);
    }
}

// The half cases are 0.5 * 65535 = 32767.5, which gives 32768, and 0.5 * 255 = 127.5, which gives
// 128. At 8 bits a channel of 2.0 gives 510, which still fits the 16-bit field and is not held to
// 255.
TEST(HostColor, ToHostRGBRoundsHalfAwayAndWrapsOutOfRange) {
    struct Case {
        double channel;
        int depth;
        uint16_t expected;
    };
    const Case cases[] = {
        {0.5, AipColor::kDepth16, 32768},
        {0.5, kDepth8, 128},
        {1.0, AipColor::kDepth16, 65535},
        {1.0, kDepth8, 255},
        // 65536 keeps its low 16 bits: 0; -1/65535 rounds to -1, whose low 16 bits are 65535.
        {65536 / 65535.0, AipColor::kDepth16, 0},
        {-1 / 65535.0, AipColor::kDepth16, 65535},
        {2.0, kDepth8, 510},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channel << " at depth " << c.depth);
        const HostRGBColor rgb = AipColor(c.channel, 0.25, 0.0, 0.1).toHostRGB(c.depth);
        EXPECT_EQ(rgb.red, c.expected);
        // 0.25 * 65535 = 16383.75 and 0.25 * 255 = 63.75, both rounded up.
        EXPECT_EQ(rgb.green, c.depth == AipColor::kDepth16 ? 16384 : 64);
        EXPECT_EQ(rgb.blue, 0);
    }
}

TEST(HostColor, LayerRecordSurvivesARoundTripAtSixteenBits) {
    for (uint16_t v : {uint16_t(0), uint16_t(1), uint16_t(20303), uint16_t(32768), uint16_t(65534), uint16_t(65535)}) {
        SCOPED_TRACE(v);
        // Green gets the complement of the other two. As 65535 is odd, it never equals v, so
        // channels that were mixed up would show.
        const HostRGBColor back =
            AipColor(HostRGBColor{v, uint16_t(65535 - v), v}, AipColor::kDepth16).toHostRGB(AipColor::kDepth16);
        EXPECT_EQ(back.red, v);
        EXPECT_EQ(back.green, 65535 - v);
        EXPECT_EQ(back.blue, v);
    }
}

// Red sits in the lowest byte, so 0xFF8000 reads as red 0, green 128, blue 255. Writing cuts the
// fraction off: 0.5 * 255 = 127.5 becomes 0x7F, and 0.999 * 255 = 254.745 becomes 0xFE. Without
// the clamp, 1.004 would give 256 and wrap to 0. NaN is written as 0 and alpha is dropped.
TEST(HostColor, COLORREFPacksRedLowTruncatingAndIgnoresTheTopByte) {
    expectChannels(AipColor(COLORREF(0xFF8000)), 0.0, 128 / 255.0, 1.0, 1.0);
    expectChannels(AipColor(COLORREF(0xAB123456)), 0x56 / 255.0, 0x34 / 255.0, 0x12 / 255.0, 1.0);

    struct Case {
        AipColor color;
        COLORREF expected;
    };
    const Case cases[] = {
        {AipColor(1.0, 0.5, 0.0, 0.2), 0x7FFF},
        {AipColor(0.999, 0.0, 1.0, 1.0), 0xFF00FE},
        // Outside 0..1 a channel is held to the nearer end instead of wrapping.
        {AipColor(2.0, 0.0, 0.0, 1.0), 0xFF},
        {AipColor(1.004, -0.2, 0.0, 1.0), 0xFF},
        {AipColor(std::nan(""), 0.0, 0.0, 1.0), 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.color.toCOLORREF(), c.expected);
    }

    // Starts with alpha 0.4 to show that setting a packed value also makes the colour opaque.
    AipColor c(0.3, 0.3, 0.3, 0.4);
    EXPECT_EQ(&c.setCOLORREF(0x00FF00), &c);
    expectChannels(c, 0.0, 1.0, 0.0, 1.0);
}

TEST(HostColor, HostFloatRecordIsAlphaFirst) {
    // Four different values that a float holds exactly, so a misplaced channel cannot go unnoticed
    // and the widening to double adds no error.
    const HostThemeColor rec{0.5f, 0.25f, 0.75f, 0.125f};
    expectChannels(AipColor(rec), 0.25, 0.75, 0.125, 0.5);

    AipColor c;
    EXPECT_EQ(&c.setHostFloat(rec), &c);
    expectChannels(c, 0.25, 0.75, 0.125, 0.5);

    const HostThemeColor out = AipColor(0.1, 0.2, 0.3, 0.4).toHostFloat();
    EXPECT_EQ(out.alpha, 0.4f);
    EXPECT_EQ(out.red, 0.1f);
    EXPECT_EQ(out.green, 0.2f);
    EXPECT_EQ(out.blue, 0.3f);
}

TEST(HostColor, NamedColoursAndDefault) {
    expectChannels(AipColor(), 0, 0, 0, 1);
    expectChannels(AipColor::black(), 0, 0, 0, 1);
    expectChannels(AipColor::darkGray(), 0.25, 0.25, 0.25, 1);
    expectChannels(AipColor::red(), 1, 0, 0, 1);
    expectChannels(AipColor(1.5, -0.5, 2.0, 3.0), 1.5, -0.5, 2.0, 3.0);
}

// Lighten scales the colour channels by 1 + factor and caps them at 1; darken scales by 1 - factor
// and stops at 0. Neither guards the other side: lightening 0.5 by -2 gives -0.5, and darkening
// 0.8 by -1 gives 1.6. Black stays black and alpha is untouched. The public colour has to match
// the internal one in each case.
TEST(Colors, LightenAndDarkenClampOnOneSideOnly) {
    struct Case {
        const char* name;
        double factor;
        bool lighten;
        AipColor in;
        AipColor out;
    };
    const Case cases[] = {
        {"lighten half", 0.5, true, {0.8, 0.4, 0.0, 0.3}, {1.0, 0.6, 0.0, 0.3}},
        {"darken half", 0.5, false, {0.8, 0.4, 0.0, 0.3}, {0.4, 0.2, 0.0, 0.3}},
        {"darken twice", 2.0, false, {0.5, 0.5, 0.5, 1.0}, {0.0, 0.0, 0.0, 1.0}},
        {"lighten negative", -2.0, true, {0.5, 0.5, 0.5, 1.0}, {-0.5, -0.5, -0.5, 1.0}},
        {"darken keeps above one", -1.0, false, {0.8, 0.8, 0.8, 1.0}, {1.6, 1.6, 1.6, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AipColor host = c.in;
        c.lighten ? host.lighten(c.factor) : host.darken(c.factor);
        expectChannels(host, c.out.r, c.out.g, c.out.b, c.out.a);

        CoreColor pub = vkc::core::wrapColor(c.in);
        c.lighten ? pub.lighten(c.factor) : pub.darken(c.factor);
        expectChannels(pub, c.out.r, c.out.g, c.out.b, c.out.a);
    }
}

TEST(Colors, PublicChannelsAreAuthoritative) {
    CoreColor pub;
    expectChannels(pub, 0, 0, 0, 1);
    expectChannels(CoreColor::black(), 0, 0, 0, 1);
    expectChannels(CoreColor::red(), 1, 0, 0, 1);

    // Channels written directly reach the implementation the next time it is asked for, and lighten starts from them.
    pub.r = 0.2;
    pub.g = 0.4;
    pub.b = 0.6;
    pub.a = 0.5;
    expectChannels(vkc::core::colorImpl(pub), 0.2, 0.4, 0.6, 0.5);
    pub.r = 0.1;
    pub.lighten(1.0);
    // Doubled from 0.1, 0.4 and 0.6, with the last capped at 1. A red of 0.4 would mean that the
    // older 0.2 in the implementation had been used.
    expectChannels(pub, 0.2, 0.8, 1.0, 0.5);

    // A change made through the implementation is not the colour's until it is read back in.
    vkc::core::colorImpl(pub).r = 0.9;
    EXPECT_DOUBLE_EQ(pub.r, 0.2);
    // Asking again copies the public channels in once more, which overwrites the 0.9.
    EXPECT_DOUBLE_EQ(vkc::core::colorImpl(pub).r, 0.2);
}

TEST(Colors, AssignmentAndCopiesKeepTheirOwnImplementation) {
    CoreColor first = vkc::core::wrapColor(AipColor(0.1, 0.2, 0.3, 0.4));
    CoreColor second;
    AipColor* firstImpl = &vkc::core::colorImpl(first);
    AipColor* secondImpl = &vkc::core::colorImpl(second);

    // Assignment copies the channel values into the existing implementation and does not swap it,
    // so a reference obtained earlier stays valid.
    second = first;
    expectChannels(second, 0.1, 0.2, 0.3, 0.4);
    EXPECT_EQ(&vkc::core::colorImpl(second), secondImpl);
    EXPECT_EQ(&vkc::core::colorImpl(first), firstImpl);
    // Self-assignment has to leave the channels as they are.
    second = std::as_const(second);
    expectChannels(second, 0.1, 0.2, 0.3, 0.4);

    CoreColor copy(first);
    EXPECT_NE(&vkc::core::colorImpl(copy), firstImpl);
    // Darkening by 1 turns the copy black; had the two shared an implementation, the original
    // would change with it.
    copy.darken(1.0);
    expectChannels(first, 0.1, 0.2, 0.3, 0.4);
    expectChannels(vkc::core::colorImpl(first), 0.1, 0.2, 0.3, 0.4);
}

// The tolerance lies between 1e-15 and 1e-14 of the values compared. Being relative, it gives no
// slack at zero, so 1e-300 differs from 0, whereas at 1e10 a gap of 1e-6 still counts as equal.
// NaN equals nothing, itself included.
TEST(Colors, EqualityUsesARelativeToleranceInEveryChannel) {
    struct Case {
        CoreColor left;
        CoreColor right;
        bool equal;
    };
    auto c = [](double r, double g, double b, double a) { return vkc::core::wrapColor(AipColor(r, g, b, a)); };
    const Case cases[] = {
        {c(1, 1, 1, 1), c(1 + 1e-15, 1, 1, 1), true},
        {c(1, 1, 1, 1), c(1 + 1e-14, 1, 1, 1), false},
        {c(0, 0, 0, 1), c(1e-300, 0, 0, 1), false},
        {c(0, 0, 0, 1), c(0, 0, 0, 1), true},
        {c(0.5, 0.5, 0.5, 1), c(0.5, 0.5, 0.5, 0.5), false},
        {c(0.5, 0.5, 0.5, 1), c(0.5, 0.5, 0.25, 1), false},
        {c(std::nan(""), 0, 0, 1), c(std::nan(""), 0, 0, 1), false},
        {c(-1e10, 0, 0, 1), c(-1e10 - 1e-6, 0, 0, 1), true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].left == cases[i].right, cases[i].equal);
        // Compared both ways round, as a tolerance taken from one operand alone could make the
        // answer depend on the order.
        EXPECT_EQ(cases[i].right == cases[i].left, cases[i].equal);
        EXPECT_EQ(cases[i].left != cases[i].right, !cases[i].equal);
    }
}

} // namespace
