#include "vkcaipArtStyle.h"

#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"

namespace vkc::aip {

namespace {

// The framework's bit for each host bit of the style flag word; the host's other bits are not passed on.
struct FlagBit {
    int32_t host;
    int32_t framework;
};
constexpr FlagBit kStyleFlagBits[] = {
    {0x1, 0x1},    {0x2, 0x2},    {0x4, 0x4},    {0x8, 0x8},    {0x10, 0x10},     {0x20, 0x20},
    {0x100, 0x40}, {0x200, 0x80}, {0x40, 0x100}, {0x80, 0x200}, {0x10000, 0x400}, {0x20000, 0x800},
};

// The framework's style kind for each host kind; any other host kind is 0.
struct KindCode {
    int16_t host;
    int32_t framework;
};
constexpr KindCode kStyleKinds[] = {{1, 10}, {2, 20}};

} // namespace

ArtStyle::ArtStyle(HostArtStyleHandle style) : style_(style) {
    acquireSuite(sAIArtStyle);
    acquireSuite(sAIUnicodeString);
}

ArtStyle::~ArtStyle() = default;

HostArtStyleHandle ArtStyle::handle() const {
    return style_;
}

bool ArtStyle::isValid() {
    if (!valid_)
        return false;
    valid_ = sAIArtStyle && sAIArtStyle->isArtStyleValid(style_) != 0;
    return valid_;
}

std::string ArtStyle::name() const {
    if (!valid_ || !sAIArtStyle)
        return std::string();
    const ai::UnicodeString text = utf8ToUnicodeString(std::string());
    HostUnicodeStringRef ref = text.ref();
    // Still set after the call, a failed one included: the host generated the name, and it is nobody's.
    HostBool isDefault = 1;
    sAIArtStyle->getArtStyleName(style_, &ref, &isDefault);
    if (isDefault)
        return std::string();
    return unicodeStringToUtf8(text);
}

void ArtStyle::setName(const std::string& name) {
    if (!valid_ || !sAIArtStyle)
        return;
    const ai::UnicodeString text = utf8ToUnicodeString(name);
    sAIArtStyle->setArtStyleName(style_, text.ref());
}

int32_t ArtStyle::styleKind() const {
    if (!valid_ || !sAIArtStyle)
        return 0;
    int16_t kind = 0;
    sAIArtStyle->getArtStyleType(style_, &kind);
    for (const KindCode& code : kStyleKinds)
        if (code.host == kind)
            return code.framework;
    return 0;
}

int32_t ArtStyle::styleFlags() const {
    if (!valid_ || !sAIArtStyle)
        return 0;
    const int32_t host = sAIArtStyle->getArtStyleFlags(style_, -1);
    int32_t flags = 0;
    for (const FlagBit& bit : kStyleFlagBits)
        if (host & bit.host)
            flags |= bit.framework;
    return flags;
}

} // namespace vkc::aip
