// The art model's public codes and their host values. Clients never see the host's numbers: enumerated codes are
// multiples of 10 (art types from 100), flag words have a bit layout of their own. Every conversion is a pure
// function; a code or bit without a host value converts to the host's neutral value.
#pragma once

#include <cstdint>
#include <vector>

namespace vkc::core {

// What an art object is. Host types without a public code, 0 included, read as kArtTypeNone.
enum ArtType : int32_t {
    kArtTypeNone = 0,
    kArtTypeGroup = 100,
    kArtTypePath = 110,
    kArtTypeCompoundPath = 120,
    kArtTypePlaced = 200,
    kArtTypeRaster = 300,
    kArtTypePluginGroup = 310,
    kArtTypeMesh = 320,
    kArtTypeTextFrame = 330,
    kArtTypeSymbolInstance = 340,
    kArtTypeForeign = 350,
    kArtTypeLegacyText = 360,
};

// Several art types at once, for matching requests: one bit per type; the whole word -1 is any art.
enum MatchArtType : int32_t {
    kMatchGroup = 0x1,
    kMatchPath = 0x2,
    kMatchCompoundPath = 0x4,
    kMatchPlaced = 0x8,
    kMatchRaster = 0x10,
    kMatchPluginGroup = 0x20,
    kMatchMesh = 0x40,
    kMatchTextFrame = 0x80,
    kMatchSymbolInstance = 0x100,
    kMatchForeign = 0x200,
    kMatchLegacyText = 0x400,
    kMatchAnyArt = -1,
};

// Attribute flags of an art object. The twelve bits up to 0x800 are an art's own; matching requests add the eight
// above. Bits the framework gives no meaning to are named after the host bit they carry.
enum ArtAttribute : int32_t {
    kArtSelected = 0x1,
    kArtFullySelected = 0x2,
    kArtLocked = 0x4,
    kArtHidden = 0x8,
    kArtAttributeHost10 = 0x10,
    kArtAttributeHost20 = 0x20,
    kArtAttributeHost1000 = 0x40,
    kArtAttributeHost10000 = 0x80,
    kArtAttributeHost200 = 0x100,
    kArtAttributeHost400 = 0x200,
    kArtAttributeHost40000 = 0x400,
    kArtAttributeHost800 = 0x800,
    kMatchAttributeHost40 = 0x1000,
    kMatchAttributeHost80 = 0x2000,
    kMatchAttributeHost100 = 0x4000,
    kMatchAttributeHost2000 = 0x8000,
    kMatchAttributeHost4000 = 0x10000,
    kMatchAttributeHost8000 = 0x20000,
    kMatchAttributeHost20000 = 0x40000,
    kMatchAttributeHost80000 = 0x80000,
};

constexpr ArtAttribute operator|(ArtAttribute a, ArtAttribute b) {
    return ArtAttribute(int32_t(a) | int32_t(b));
}
constexpr MatchArtType operator|(MatchArtType a, MatchArtType b) {
    return MatchArtType(int32_t(a) | int32_t(b));
}

// Where new, duplicated or moved art goes relative to another art. Any other code is kPaintAboveAll.
enum PaintOrder : int32_t {
    kPaintAbove = 100,
    kPaintBelow = 110,
    kPaintInsideOnTop = 120,
    kPaintInsideAtBottom = 130,
    kPaintAboveAll = 140,
    kPaintBelowAll = 150,
};

// 10, 20, ..., 160 stand for the host's blend modes 0 to 15, in the host's order.
enum BlendMode : int32_t {
    kBlendModeFirst = 10,
    kBlendModeLast = 160,
};

// 10, 20 and 100 stand for the host's knockout states 0, 1 and 2.
enum KnockoutState : int32_t {};

// Option words of bounds requests; an art's plain and visible bounds are these two.
enum BoundsOptions : int32_t {
    kBoundsOfArt = 0x80,
    kVisibleBoundsOfArt = 0x84,
};

// Option words of transforms with options, and of expanding art: bits 0x1 to 0x80, and 0x1 to 0x200.
enum TransformOptions : int32_t {};
enum ExpandOptions : int32_t {};

ArtType artTypeFromHost(int32_t hostType);
// One host type per known bit, lowest bit first; {-1} for any art; empty when no bit is known.
std::vector<int16_t> artTypesToHost(MatchArtType types);
// Bits above 0x800 are dropped.
int32_t artAttributesToHost(ArtAttribute attributes);
// The art's own bits and the matching bits; bits above 0x80000 are dropped.
int32_t matchAttributesToHost(ArtAttribute attributes);
int16_t placementToHost(PaintOrder order);
// Bits above 0x200 are dropped.
int32_t expandOptionsToHost(ExpandOptions options);

} // namespace vkc::core
