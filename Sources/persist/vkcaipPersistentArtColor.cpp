/*
 * Converts an art colour to and from nine flat JSON members. Writing resets the members to their
 * defaults, then stores the kind and the channels that kind uses; reading switches on the stored
 * kind to rebuild the colour. A text snapshot of the members is kept beside the cached colour and
 * decides whether a read may reuse it.
 */
#include "vkcaipPersistentArtColor.h"

#include "vkcaipArtColor.h"

#include <array>
#include <utility>

namespace vkc::aip {

namespace {

// Indexes into kMembers, so both lists must keep the same order; the assertion below catches a
// differing count but not two swapped entries. C1 to C4 must also stay consecutive, because
// setValue reaches the channels as C1 + i.
enum : size_t { C1, C2, C3, C4, Type, CustomFlags, CustomName, CustomTint, CustomType, MemberCount };

constexpr __MemberSpec kMembers[] = {
    {"__c1", __MemberSpec::Real, 0.0},
    {"__c2", __MemberSpec::Real, 0.0},
    {"__c3", __MemberSpec::Real, 0.0},
    {"__c4", __MemberSpec::Real, 0.0},
    {"__type", __MemberSpec::Integer, kHostNoColor},
    {"__customFlags", __MemberSpec::Integer, 1.0},
    {"__customName", __MemberSpec::Text},
    {"__customTint", __MemberSpec::Real, 1.0},
    {"__customType", __MemberSpec::Integer, kHostCustomFourColor},
};
static_assert(std::size(kMembers) == MemberCount);

// The two models the host record lacks get codes of their own.
constexpr int64_t kLabType = 0xFAD9;
constexpr int64_t kHSBType = 0xFAE7;

} // namespace

PersistentArtColor::PersistentArtColor(json::Node* node)
    : PersistentData(node, ArtColorType), members_(node, kMembers) {}

PersistentArtColor::PersistentArtColor(const ArtColor& value, const std::string& key)
    : PersistentArtColor(json::newNode(json::ObjectType, key)) {
    setValue(value);
}

PersistentArtColor::~PersistentArtColor() = default;

ArtColor PersistentArtColor::value() const {
    std::string members = members_.snapshot();
    // The pointer is tested first because cachedFrom_ means nothing until a colour has been built
    // or after setValue has dropped it.
    if (cache_ && members == cachedFrom_) {
        return *cache_;
    }
    auto c = [&](size_t index) { return members_.real(index); };
    ArtColor colour;
    // A kind without a case leaves the default-constructed colour. Channels the kind does not use
    // are ignored, so gray reads "__c1" alone.
    switch (members_.integer(Type)) {
    case kHostGrayColor:
        colour = ArtColor(c(C1));
        break;
    case kHostFourColor:
        colour = ArtColor(c(C1), c(C2), c(C3), c(C4));
        break;
    case kHostThreeColor:
        colour = ArtColor::fromRGB(c(C1), c(C2), c(C3));
        break;
    case kLabType:
        colour = ArtColor::fromLab(c(C1), c(C2), c(C3));
        break;
    case kHSBType:
        colour = ArtColor::fromHSB(c(C1), c(C2), c(C3));
        break;
    case kHostCustomColor: {
        // Stays true only for the three custom kinds handled here; another one skips makeSpot and
        // yields the default colour.
        bool known = true;
        switch (members_.integer(CustomType)) {
        case kHostCustomFourColor:
            colour = ArtColor(c(C1), c(C2), c(C3), c(C4));
            break;
        case kHostCustomThreeColor:
            colour = ArtColor::fromRGB(c(C1), c(C2), c(C3));
            break;
        case kHostCustomLabColor:
            colour = ArtColor::fromLab(c(C1), c(C2), c(C3));
            break;
        default:
            known = false;
            break;
        }
        if (known) {
            // Runs after the channels are in place and adds the spot data to that colour. The mask
            // keeps the low 16 bits, the width setValue stores: 65537 would read as 1.
            colour.makeSpot(members_.text(CustomName), c(CustomTint),
                            static_cast<int32_t>(members_.integer(CustomFlags) & 0xFFFF));
        }
        break;
    }
    default:
        break;
    }
    // The allocation comes before either field changes, so if it throws, the old cache and its
    // snapshot still match.
    cache_ = std::make_unique<ArtColor>(colour);
    cachedFrom_ = std::move(members);
    return colour;
}

bool PersistentArtColor::setValue(const ArtColor& value) {
    // Whether the last write of each member reached the object.
    std::array<bool, MemberCount> landed{};
    auto real = [&](size_t index, double v) { landed[index] = members_.setReal(index, v); };
    auto integer = [&](size_t index, int64_t v) { landed[index] = members_.setInteger(index, v); };
    // The array's size sets how many channels are written: three values fill "__c1" to "__c3" and
    // leave "__c4" at its reset value.
    auto channels = [&](const auto& values) {
        for (size_t i = 0; i < values.size(); ++i) {
            real(C1 + i, values[i]);
        }
    };

    // Resetting first clears what the new kind does not use: going from CMYK to gray leaves "__c2"
    // to "__c4" at 0. It also gives each slot of `landed` a result; a slot left untouched would
    // stay false and fail the final check.
    for (size_t index : {C1, C2, C3, C4}) {
        real(index, 0.0);
    }
    integer(Type, kHostNoColor);
    integer(CustomFlags, 1);
    landed[CustomName] = members_.setText(CustomName, "");
    real(CustomTint, 1.0);
    integer(CustomType, kHostCustomFourColor);

    const HostColor host = value.hostColor();
    // Stands for gray, RGB, CMYK and spot colours; the Lab and HSB cases overwrite it with the
    // codes value() looks for.
    integer(Type, host.kind);
    switch (value.colorType()) {
    case ArtColor::TypeGray:
        real(C1, host.gray.gray);
        break;
    case ArtColor::TypeRGB:
        channels(std::array<float, 3>{host.rgb.red, host.rgb.green, host.rgb.blue});
        break;
    case ArtColor::TypeCMYK:
        channels(std::array<float, 4>{host.cmyk.cyan, host.cmyk.magenta, host.cmyk.yellow, host.cmyk.black});
        break;
    case ArtColor::TypeLab:
        integer(Type, kLabType);
        channels(value.labValues());
        break;
    case ArtColor::TypeHSB:
        integer(Type, kHSBType);
        channels(value.hsbValues());
        break;
    case ArtColor::TypeSpotRGB:
    case ArtColor::TypeSpotCMYK:
    case ArtColor::TypeSpotLab: {
        integer(CustomFlags, static_cast<uint16_t>(value.spotKindFlags()));
        landed[CustomName] = members_.setText(CustomName, value.spotName());
        real(CustomTint, host.custom.tint);
        // The channels come from the colour's own values in the spot's base model, and the custom
        // kind stored with them tells value() how to read them back.
        if (value.colorType() == ArtColor::TypeSpotRGB) {
            integer(CustomType, kHostCustomThreeColor);
            channels(value.rgbValues());
        } else if (value.colorType() == ArtColor::TypeSpotCMYK) {
            integer(CustomType, kHostCustomFourColor);
            channels(value.cmykValues());
        } else {
            integer(CustomType, kHostCustomLabColor);
            channels(value.labValues());
        }
        break;
    }
    default:
        break;
    }
    // Dropped even when a write failed, so that the next value() reports what the members really
    // hold rather than an earlier colour.
    cache_.reset();
    for (bool ok : landed) {
        if (!ok) {
            return false;
        }
    }
    return true;
}

} // namespace vkc::aip
