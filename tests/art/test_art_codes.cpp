// The art model's public codes against the host's values, row by row.
#include "vkccoreArtCodes.h"
#include "vkccore__ArtCodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

using namespace vkc::core;

// One input and its expected result. The direction depends on the test: some tables go from host
// value to public code, others back.
struct Case {
    int32_t in;
    int32_t out;
};

TEST(ArtCodes, ArtTypesFromTheHostAndUnknownTypesReadAsNone) {
    // The host numbers 4, 5, 6 and 8 lie inside the range but have no code, so they give 0 like
    // those outside it.
    const Case cases[] = {
        {1, 100},  {2, 110},  {3, 120}, {7, 200}, {9, 300}, {10, 310}, {11, 320}, {12, 330}, {13, 340},
        {14, 350}, {15, 360}, {0, 0},   {4, 0},   {5, 0},   {6, 0},    {8, 0},    {16, 0},   {-1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(artTypeFromHost(c.in), c.out);
    }
}

TEST(ArtCodes, MatchedTypesBecomeHostTypesLowestBitFirst) {
    struct TypesCase {
        int32_t word;
        std::vector<int16_t> host;
    };
    // Each bit stands for one host type, but not by its position: 0x120 has bits 5 and 8 and gives
    // 10 and 13. The word -1 is a special case that gives the single value -1, while -2 is read
    // bit by bit. Bit 11 has no type, so 0x801 gives only 1.
    const TypesCase cases[] = {
        {0x801, {1}},
        {-1, {-1}},
        {0x6, {2, 3}},
        {0x120, {10, 13}},
        {-2, {2, 3, 7, 9, 10, 11, 12, 13, 14, 15}},
        {0x7FF, {1, 2, 3, 7, 9, 10, 11, 12, 13, 14, 15}},
        {0x800, {}},
        {0, {}},
    };
    for (const TypesCase& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(artTypesToHost(MatchArtType(c.word)), c.host);
    }
    EXPECT_EQ(artTypesToHost(kMatchPath | kMatchSymbolInstance), (std::vector<int16_t>{2, 13}));
}

TEST(ArtCodes, AttributeBitsMoveToTheHostsPositions) {
    // Bits change places: 0x2 becomes 0x8 and 0x4 becomes 0x2, so 0x6 gives 0xA. Bits above 0xFFF
    // are dropped.
    const Case art[] = {
        {0x1, 0x1},      {0x2, 0x8},       {0x4, 0x2},  {0x8, 0x4},       {0x6, 0xA},    {0x40, 0x1000},
        {0x80, 0x10000}, {0x400, 0x40000}, {0x1000, 0}, {0xFFF, 0x51E3F}, {-1, 0x51E3F}, {0, 0},
    };
    for (const Case& c : art) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(artAttributesToHost(ArtAttribute(c.in)), c.out);
    }
    // Matching also accepts the eight bits from 0x1000 to 0x80000. They give 0xAE1C0, which
    // together with the 0x51E3F of the lower twelve fills 0xFFFFF.
    const Case match[] = {
        {0x1000, 0x40}, {0xFF000, 0xAE1C0}, {0x80000, 0x80000}, {0x100000, 0}, {0x6, 0xA}, {-1, 0xFFFFF},
    };
    for (const Case& c : match) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(matchAttributesToHost(ArtAttribute(c.in)), c.out);
    }
    EXPECT_EQ(artAttributesToHost(kArtLocked | kArtFullySelected), 0xA);
}

TEST(ArtCodes, PaintOrdersAndAnyUnknownOneGoAboveAll) {
    // Codes must match exactly: 105 is not taken for 100 or 110 but falls back to 5, the value of
    // 140.
    const Case cases[] = {
        {100, 1}, {110, 2}, {120, 3}, {130, 4}, {150, 6}, {140, 5}, {0, 5}, {999, 5}, {105, 5}, {-100, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(placementToHost(PaintOrder(c.in)), c.out);
    }
}

TEST(ArtCodes, OptionWordsKeepOnlyTheBitsTheHostHas) {
    // Bounds bits depend on each other: 0x10 alone gives 0x8, but with 0x4 beside it the result is
    // 0x2 without 0x8.
    const Case bounds[] = {
        {0x14, 0x2}, {0x10, 0x8}, {0x84, 0x42}, {0x80, 0x40}, {0xFE, 0x77}, {0x1, 0}, {0x100, 0}, {0xFA, 0x7D},
    };
    for (const Case& c : bounds) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(__boundsOptionsToHost(BoundsOptions(c.in)), c.out);
    }
    EXPECT_EQ(__boundsOptionsToHost(kBoundsOfArt), 0x40);
    EXPECT_EQ(__boundsOptionsToHost(kVisibleBoundsOfArt), 0x42);

    const Case transform[] = {{0xFF, 0x4EF}, {0x8, 0x400}, {0x10, 0x8}, {0x100, 0}, {0, 0}};
    for (const Case& c : transform) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(__transformOptionsToHost(TransformOptions(c.in)), c.out);
    }

    // The low seven bits keep their places and the next three move up to 0x4000, 0x8000 and
    // 0x10000.
    const Case expand[] = {{0x3FF, 0x1C07F}, {0x400, 0}, {0x7F, 0x7F}, {0x80, 0x4000}, {0x200, 0x10000}};
    for (const Case& c : expand) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(expandOptionsToHost(ExpandOptions(c.in)), c.out);
    }
}

TEST(ArtCodes, BlendModesAreTheHostsSixteenAndOthersAreNotSet) {
    // Host mode n reads as (n + 1) * 10, so 15 gives 160; anything outside 0 to 15 gives 0.
    const Case read[] = {{0, 10}, {1, 20}, {15, 160}, {16, 0}, {-1, 0}};
    for (const Case& c : read) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(__blendModeFromHost(c.in), c.out);
    }
    struct SetCase {
        int32_t code;
        // The result is optional because 0 is a real host mode, the one for code 10, and so cannot
        // also mean "not set".
        std::optional<int32_t> host;
    };
    const SetCase set[] = {
        {10, 0}, {90, 8}, {160, 15}, {165, std::nullopt}, {0, std::nullopt}, {170, std::nullopt}, {-10, std::nullopt},
    };
    for (const SetCase& c : set) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(__blendModeToHost(BlendMode(c.code)), c.host);
    }
}

TEST(ArtCodes, KnockoutStatesAreTheHostsThreeAndOthersAreNotSet) {
    // The third state is 100, not 30, so the tens rule of the blend modes does not hold here.
    const Case read[] = {{0, 10}, {1, 20}, {2, 100}, {3, 0}, {-1, 0}};
    for (const Case& c : read) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(__knockoutFromHost(c.in), c.out);
    }
    struct SetCase {
        int32_t code;
        std::optional<int32_t> host;
    };
    // Code 30 is listed to show that continuing the series 10, 20 gives no state.
    const SetCase set[] = {{10, 0}, {20, 1}, {100, 2}, {30, std::nullopt}, {0, std::nullopt}};
    for (const SetCase& c : set) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(__knockoutToHost(KnockoutState(c.code)), c.host);
    }
}

} // namespace
