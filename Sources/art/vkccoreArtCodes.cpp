/*
 * Translates the art model's public codes into host numbers and back, mostly through constant pair
 * tables. Flag words are folded bit by bit with bitsToHost, while single values are looked up with
 * valueToHost or valueFromHost. Blend modes are computed instead, and any art, the default
 * placement and one bounds bit are handled outside the tables. Nothing here keeps state, so the
 * calls need no order.
 */
#include "vkccoreArtCodes.h"
#include "vkccore__ArtCodes.h"

#include <cstddef>

namespace vkc::core {

namespace {

// A public code or bit and the host value or bit it stands for.
struct Pair {
    int32_t code;
    int32_t host;
};

constexpr Pair kArtTypes[] = {
    {kArtTypeGroup, 1},           {kArtTypePath, 2},         {kArtTypeCompoundPath, 3}, {kArtTypePlaced, 7},
    {kArtTypeRaster, 9},          {kArtTypePluginGroup, 10}, {kArtTypeMesh, 11},        {kArtTypeTextFrame, 12},
    {kArtTypeSymbolInstance, 13}, {kArtTypeForeign, 14},     {kArtTypeLegacyText, 15},
};

// Same host numbers as kArtTypes, keyed by bit. The row order is the order of the list
// artTypesToHost returns.
constexpr Pair kMatchTypes[] = {
    {kMatchGroup, 1},           {kMatchPath, 2},         {kMatchCompoundPath, 3}, {kMatchPlaced, 7},
    {kMatchRaster, 9},          {kMatchPluginGroup, 10}, {kMatchMesh, 11},        {kMatchTextFrame, 12},
    {kMatchSymbolInstance, 13}, {kMatchForeign, 14},     {kMatchLegacyText, 15},
};

// The layouts differ even in the low bits: public 0x6 becomes host 0x8 | 0x2 = 0xA, so a word must
// not be passed through unconverted.
constexpr Pair kArtAttributes[] = {
    {0x1, 0x1},     {0x2, 0x8},      {0x4, 0x2},     {0x8, 0x4},     {0x10, 0x10},     {0x20, 0x20},
    {0x40, 0x1000}, {0x80, 0x10000}, {0x100, 0x200}, {0x200, 0x400}, {0x400, 0x40000}, {0x800, 0x800},
};

constexpr Pair kMatchOnlyAttributes[] = {
    {0x1000, 0x40},    {0x2000, 0x80},    {0x4000, 0x100},    {0x8000, 0x2000},
    {0x10000, 0x4000}, {0x20000, 0x8000}, {0x40000, 0x20000}, {0x80000, 0x80000},
};

constexpr Pair kPaintOrders[] = {
    {kPaintAbove, 1}, {kPaintBelow, 2}, {kPaintInsideOnTop, 3}, {kPaintInsideAtBottom, 4}, {kPaintBelowAll, 6},
};
// Above all is also where any code the table does not know puts the art.
constexpr int16_t kHostPaintAboveAll = 5;

constexpr Pair kExpandOptions[] = {
    {0x1, 0x1},   {0x2, 0x2},   {0x4, 0x4},     {0x8, 0x8},      {0x10, 0x10},
    {0x20, 0x20}, {0x40, 0x40}, {0x80, 0x4000}, {0x100, 0x8000}, {0x200, 0x10000},
};

constexpr Pair kTransformOptions[] = {
    {0x1, 0x1}, {0x2, 0x2}, {0x4, 0x4}, {0x8, 0x400}, {0x10, 0x8}, {0x20, 0x20}, {0x40, 0x40}, {0x80, 0x80},
};

// The bounds bit 0x10 is missing: it depends on 0x4 and is handled on its own.
constexpr Pair kBoundsOptions[] = {
    {0x2, 0x1}, {0x4, 0x2}, {0x8, 0x4}, {0x20, 0x10}, {0x40, 0x20}, {0x80, 0x40},
};

// Host state 0 is a real state with code 10, which leaves public 0 free to mean unknown.
constexpr Pair kKnockoutStates[] = {{10, 0}, {20, 1}, {100, 2}};

constexpr int32_t kHostBlendModes = 16;

template <size_t N> int32_t bitsToHost(const Pair (&table)[N], int32_t word) {
    int32_t host = 0;
    for (const Pair& bit : table)
        if (word & bit.code)
            host |= bit.host;
    return host;
}

// An empty optional marks an unknown code, since 0 is a valid host value for knockout.
template <size_t N> std::optional<int32_t> valueToHost(const Pair (&table)[N], int32_t code) {
    for (const Pair& v : table)
        if (v.code == code)
            return v.host;
    return std::nullopt;
}

// Returns 0 for an unknown host value, so no table used here may give code 0 to a real one.
template <size_t N> int32_t valueFromHost(const Pair (&table)[N], int32_t host) {
    for (const Pair& v : table)
        if (v.host == host)
            return v.code;
    return 0;
}

} // namespace

ArtType artTypeFromHost(int32_t hostType) {
    return ArtType(valueFromHost(kArtTypes, hostType));
}

std::vector<int16_t> artTypesToHost(MatchArtType types) {
    // Tested first because -1 has every bit set: the loop would list all eleven types instead of
    // the single -1. A word of 0x5 gives {1, 3}.
    if (types == kMatchAnyArt)
        return {-1};
    std::vector<int16_t> host;
    for (const Pair& bit : kMatchTypes)
        if (types & bit.code)
            host.push_back(int16_t(bit.host));
    return host;
}

int32_t artAttributesToHost(ArtAttribute attributes) {
    return bitsToHost(kArtAttributes, attributes);
}

int32_t matchAttributesToHost(ArtAttribute attributes) {
    return bitsToHost(kArtAttributes, attributes) | bitsToHost(kMatchOnlyAttributes, attributes);
}

int16_t placementToHost(PaintOrder order) {
    // kPaintAboveAll (140) has no row and reaches host value 5 through this fallback.
    return int16_t(valueToHost(kPaintOrders, order).value_or(kHostPaintAboveAll));
}

int32_t expandOptionsToHost(ExpandOptions options) {
    return bitsToHost(kExpandOptions, options);
}

BlendMode __blendModeFromHost(int32_t hostMode) {
    // Modes 0 to 15 become 10 to 160; anything else gives 0, which is no public mode.
    if (hostMode < 0 || hostMode >= kHostBlendModes)
        return BlendMode(0);
    return BlendMode((hostMode + 1) * 10);
}

std::optional<int32_t> __blendModeToHost(BlendMode mode) {
    // The remainder test rejects codes between the steps, such as 35; 160 gives 15.
    if (mode < kBlendModeFirst || mode > kBlendModeLast || mode % 10 != 0)
        return std::nullopt;
    return mode / 10 - 1;
}

KnockoutState __knockoutFromHost(int32_t hostState) {
    return KnockoutState(valueFromHost(kKnockoutStates, hostState));
}

std::optional<int32_t> __knockoutToHost(KnockoutState state) {
    return valueToHost(kKnockoutStates, state);
}

int32_t __boundsOptionsToHost(BoundsOptions options) {
    int32_t host = bitsToHost(kBoundsOptions, options);
    // Bit 0x10 counts only without 0x4: 0x90 gives 0x40 | 0x8 = 0x48, but 0x94 gives 0x40 | 0x2 =
    // 0x42.
    if ((options & 0x10) && !(options & 0x4))
        host |= 0x8;
    return host;
}

int32_t __transformOptionsToHost(TransformOptions options) {
    return bitsToHost(kTransformOptions, options);
}

} // namespace vkc::core
